/*
 * Builds the path of the codes folder and tells a bare file name from a path. It also turns a file
 * picked in the dialog into the bare name that setting 107 stores, refusing files outside that
 * folder.
 */
#include "src/printing/PrinterCodesFileName.h"

#include <QDir>
#include <QFileInfo>

namespace wx::printing {

QString printerCodesFolder(const QString &resourceFolder)
{
    return QDir(resourceFolder).filePath(QStringLiteral("drv"));
}

bool isBareCodesFileName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QStringLiteral(".")
           && name != QStringLiteral("..");
}

CodesFileChoice codesFileChoice(const QString &chosenPath, const QString &resourceFolder)
{
    const QFileInfo chosen(chosenPath);
    const QString folder = printerCodesFolder(resourceFolder);
    // This is empty when the folder does not exist, so a missing drv folder refuses every choice.
    // Comparing with the file's direct parent also refuses files in subfolders of drv.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    // Canonical paths: a link or "x/../drv" must not lead out of the folder.
    if (!chosen.isFile() || canonicalFolder.isEmpty()
        || QFileInfo(chosen.canonicalFilePath()).path() != canonicalFolder)
        return {{}, QStringLiteral("Plik kodów sterujących musi leżeć w folderze ") + folder + QStringLiteral(".")};
    return {chosen.fileName(), {}};
}

} // namespace wx::printing
