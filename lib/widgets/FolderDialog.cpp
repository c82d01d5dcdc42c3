/*
 * Runs Qt's own folder-only file dialog modally, with a fixed label for the name field, starting
 * in the given folder.
 */
#include "lib/widgets/FolderDialog.h"

#include <QFileDialog>

namespace wx {

bool SelectFolder(QString &folder, QWidget *parent, const QString &caption)
{
    QFileDialog dialog(parent);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog, because a native one ignores the field label.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Wybrany folder:"));
    dialog.setDirectory(folder);
    // A cancelled dialog, or one accepted with nothing selected, leaves `folder` unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace wx
