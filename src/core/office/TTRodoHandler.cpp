#include "src/core/office/TTRodoHandler.h"

#include "lib/base/AppLog.h"
#include "lib/base/DamagedFileNotice.h"
#include "lib/base/InputFile.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/RtfRichText.h"
#include "lib/base/TextFileReading.h"

#include <QDir>

namespace wx::core {

namespace {

// No clause, not even a plain text one saved under the RTF name, holds a zero
// byte; one that gives nothing printable is cut short or not RTF at all.
bool damagedRtf(const QString &text)
{
    return !text.trimmed().isEmpty() && (text.contains(QChar(0)) || RtfToRichText(text).isEmpty());
}

} // namespace

TTRodoHandler::TTRodoHandler(QString clientFolder) : m_clientFolder(std::move(clientFolder))
{
}

std::optional<QString> TTRodoHandler::readText(bool rtf) const
{
    const QString path = filePath(rtf);
    const InputFile file = readInputFile(path);
    if (file.outcome == InputFile::Missing)
        return std::nullopt;
    QString problem = file.problem;
    std::optional<QString> text;
    if (file.isRead()) {
        text = decodeTextFile(file.bytes);
        if (rtf && damagedRtf(*text)) {
            problem = QStringLiteral("Nie można odczytać pliku %1: plik jest uszkodzony, nie zawiera tekstu klauzuli")
                          .arg(QDir::toNativeSeparators(path));
            text.reset();
        }
    }
    if (text) {
        m_told.remove(path);
        const QString damage = rtf ? ReadRtfText(*text).damage : QString();
        if (damage.isEmpty())
            forgetFileNotices(path);
        else
            tellDamagedFileOnce(path, QStringLiteral("podziału tekstu RTF na grupy (%1)").arg(damage),
                                QStringLiteral("Klauzula RODO jest drukowana z tekstu, który udało się odczytać; "
                                               "sprawdź ją na wydruku i popraw plik."));
        return text;
    }
    // A file refused as too large is in the log already.
    if (file.outcome != InputFile::TooLarge)
        LogMsg(problem);
    // Told once: documents read the clause again for every print.
    if (!m_told.contains(path)) {
        m_told.insert(path);
        ShowErrorMsg(problem + QStringLiteral(".\r\nDokumenty będą drukowane bez klauzuli RODO."));
    }
    return std::nullopt;
}

QString TTRodoHandler::GetRodoText(bool rtf) const
{
    return readText(rtf).value_or(QString());
}

void TTRodoHandler::LoadRodoText(QStringList &lines, bool rtf) const
{
    const std::optional<QString> text = readText(rtf);
    if (!text)
        return;
    QString normalised = *text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = normalised.split(QLatin1Char('\n'));
    // A final line break ends the last line; it starts no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

QString TTRodoHandler::filePath(bool rtf) const
{
    return QDir(m_clientFolder).filePath(rtf ? QStringLiteral("rodo.rtf") : QStringLiteral("rodo.txt"));
}

} // namespace wx::core
