/*
 * Gives the dialog a vertical layout that holds the window's content with a right-aligned row of
 * save and cancel buttons beneath it. Save calls the given function through guardedCall and
 * accepts the dialog only when that function returns true; cancel rejects it.
 */
#include "src/core/options/ui/SettingsDialogLayout.h"

#include "lib/base/ExceptionGuard.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::core {

SettingsDialogButtons LayOutSettingsDialog(QDialog &dialog, QLayout *content, const QString &saveCaption,
                                           const QString &cancelCaption, std::function<bool()> save)
{
    // The layout is set on the dialog, which takes it together with the content layout added to
    // it.
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(content);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    auto *saveButton = new QPushButton(saveCaption, &dialog);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto *cancelButton = new QPushButton(cancelCaption, &dialog);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    row->addStretch();
    row->addWidget(saveButton);
    row->addWidget(cancelButton);
    QObject::connect(saveButton, &QPushButton::clicked, &dialog, [&dialog, save = std::move(save)] {
        guardedCall(QStringLiteral("btnSave"), [&] {
            if (save())
                dialog.accept();
        });
    });
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {saveButton, cancelButton};
}

} // namespace wx::core
