/*
 * Creates the save and cancel buttons in a right-aligned row, which the caller still has to place
 * in the dialog's layout. Save calls the given function through guardedCall and accepts the dialog
 * only when that function returns true; cancel rejects it.
 */
#include "src/core/options/ui/SettingsDialogButtons.h"

#include "lib/base/ExceptionGuard.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace wx::core {

SettingsDialogButtons AddSettingsButtons(QDialog &dialog, const QString &saveCaption, const QString &cancelCaption,
                                         std::function<bool()> save)
{
    auto *row = new QHBoxLayout;
    auto *saveButton = new QPushButton(saveCaption, &dialog);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto *cancelButton = new QPushButton(cancelCaption, &dialog);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    row->addStretch();
    row->addWidget(saveButton);
    row->addWidget(cancelButton);
    QObject::connect(saveButton, &QPushButton::clicked, &dialog, [&dialog, save = std::move(save)] {
        guardedCall(QStringLiteral("btnSave"), [&] {
            // False leaves the window open with what was typed.
            if (save())
                dialog.accept();
        });
    });
    QObject::connect(cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {saveButton, cancelButton, row};
}

} // namespace wx::core
