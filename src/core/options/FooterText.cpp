/*
 * Converts between the stored footer text and its lines and measures it against kFooterLimit; the
 * counter, the fit test and the stored text all come from FooterSettingText.
 */
#include "src/core/options/FooterText.h"

#include "lib/base/StrUtils.h"

namespace wx::core {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
} // namespace

QStringList FooterLines(const QString &stored)
{
    return stored.isEmpty() ? QStringList() : SplitAtLineBreaks(stored);
}

QStringList EditorLines(const QString &editorText)
{
    return FooterLines(editorText);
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
    // Each line counts its CR LF as two characters: lines "ab" and "c" are stored as 7 characters
    // and leave 505.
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
