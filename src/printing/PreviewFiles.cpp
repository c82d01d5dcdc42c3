/*
 * Saves preview text and loads it back. Saving ends every line with CR LF and uses code page 1250
 * unless some character falls outside it, in which case the file is UTF-8 with a byte-order mark.
 * Loading decodes the file and joins its lines with "\n". Both report failures with ErrorBox.
 */
#include "src/printing/PreviewFiles.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"
#include "lib/base/InputFile.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/TextFileReading.h"

#include <QStringList>

namespace wx::printing {

QByteArray PreviewFileBytes(const QString &text)
{
    QString lines;
    // Every line, the last one included, gets its CR LF.
    for (const QString &line : splitTextLines(text))
        lines += line + QStringLiteral("\r\n");
    // One character outside code page 1250 is enough to switch the whole file to UTF-8.
    if (charactersOutsideCp1250(lines).isEmpty())
        return toCp1250(lines);
    return QByteArray("\xEF\xBB\xBF") + lines.toUtf8();
}

bool SavePreviewText(const QString &path, const QString &text)
{
    try {
        // A printout may name customers: the file is its owner's only.
        writeFileAtomically(path, PreviewFileBytes(text), FileReaders::OwnerOnly);
        return true;
    } catch (const InOutError &e) {
        ErrorBox(exceptionMessage(e));
        return false;
    }
}

std::optional<QString> LoadPreviewText(const QString &path)
{
    const InputFile file = readInputFile(path);
    if (!file.isRead()) {
        // The problem text comes from readInputFile, which names the file.
        ErrorBox(file.problem);
        return std::nullopt;
    }
    return splitTextLines(decodeTextFile(file.bytes)).join(u'\n');
}

} // namespace wx::printing
