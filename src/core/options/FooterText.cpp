#include "src/core/options/FooterText.h"

namespace wx::core {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

QStringList splitLines(QString text, const QString &separator)
{
    if (text.isEmpty())
        return {};
    if (text.endsWith(separator))
        text.chop(separator.size());
    return text.split(separator);
}
} // namespace

QStringList FooterLines(const QString &stored)
{
    return splitLines(stored, kLineEnd);
}

QStringList EditorLines(const QString &editorText)
{
    return splitLines(editorText, QStringLiteral("\n"));
}

QString FooterSettingText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kLineEnd;
    return text;
}

int FooterCharactersLeft(const QStringList &lines)
{
    return kFooterLimit - int(FooterSettingText(lines).size());
}

QString FooterCounterText(const QStringList &lines)
{
    return QStringLiteral("Pozostało ") + QString::number(FooterCharactersLeft(lines)) + QStringLiteral(" znaków");
}

bool FooterFits(const QStringList &lines)
{
    return FooterCharactersLeft(lines) > 0;
}

} // namespace wx::core
