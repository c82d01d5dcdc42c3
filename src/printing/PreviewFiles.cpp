#include "src/printing/PreviewFiles.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/Exceptions.h"
#include "lib/base/InputFile.h"
#include "lib/base/OvMsgBox.h"

namespace wx::printing {

bool SavePreviewText(const QString &path, const QString &text)
{
    try {
        // A printout may name customers: the file is its owner's only.
        writeFileAtomically(path, text.toUtf8(), FileReaders::OwnerOnly);
        return true;
    } catch (const InOutError &) {
        ErrorBox(QStringLiteral("Nie mogę zapisać pliku ") + path);
        return false;
    }
}

std::optional<QString> LoadPreviewText(const QString &path)
{
    const InputFile file = readInputFile(path);
    if (!file.isRead()) {
        ErrorBox(file.problem);
        return std::nullopt;
    }
    return QString::fromUtf8(file.bytes);
}

} // namespace wx::printing
