#include "src/core/office/TTRodoHandler.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/InputFile.h"

#include <QDir>

#include <optional>

namespace wx::core {

namespace {

// The file's text; nothing when it does not exist, cannot be read or is refused.
std::optional<QString> readText(const QString &path)
{
    const InputFile file = readInputFile(path);
    if (!file.isRead())
        return std::nullopt;
    return fromCp1250(file.bytes);
}

} // namespace

TTRodoHandler::TTRodoHandler(QString clientFolder) : m_clientFolder(std::move(clientFolder))
{
}

QString TTRodoHandler::GetRodoText(bool rtf) const
{
    return readText(filePath(rtf)).value_or(QString());
}

void TTRodoHandler::LoadRodoText(QStringList &lines, bool rtf) const
{
    const std::optional<QString> text = readText(filePath(rtf));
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
