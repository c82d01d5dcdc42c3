/*
 * Puts an existing line edit and a new "..." button into one horizontal layout. The button's
 * handler opens a file dialog and writes the choice back into the edit.
 */
#include "src/trading/rates/boards/ui/FileChooserRow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace wx::trading {

QHBoxLayout *FileChooserRow(QLineEdit *edit, QWidget *owner, const QString &startFolder, const QString &filter,
                            ChosenPath keep)
{
    auto *browse = new QToolButton(owner);
    browse->setText(QStringLiteral("..."));
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(browse);
    // The handler is connected with owner as its context, so it is dropped when owner is
    // destroyed.
    QObject::connect(browse, &QToolButton::clicked, owner, [=] {
        const QString start = startFolder.isEmpty() ? edit->text() : startFolder;
        const QString chosen = QFileDialog::getOpenFileName(owner, owner->windowTitle(), start, filter);
        // A cancelled dialog returns an empty string, which leaves the edit's text unchanged.
        if (!chosen.isEmpty())
            edit->setText(keep == ChosenPath::FileNameOnly ? QFileInfo(chosen).fileName() : chosen);
    });
    return row;
}

} // namespace wx::trading
