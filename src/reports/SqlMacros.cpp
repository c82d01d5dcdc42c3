/*
 * Expands "@@name%default@" macros in stored query text. ExpandSqlMacros copies the text between
 * matches and splices in each macro's value, or its default. IsLauncherCondition accepts a
 * condition only when every line matches one of the fixed term shapes.
 */
#include "src/reports/SqlMacros.h"

#include <QRegularExpression>

namespace wx::reports {

QString ExpandSqlMacros(const QString &text, const QHash<QString, QString> &values)
{
    // The name is made of word characters, and the default runs up to the next '@', so a default
    // cannot contain '@'.
    static const QRegularExpression macro(QStringLiteral("@@(\\w+)%([^@]*)@"));
    QString result;
    qsizetype from = 0;
    for (auto it = macro.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        // The name is lowercased before lookup, so the keys in `values` must be lowercase.
        const QString value = values.value(match.captured(1).toLower());
        result += value.isEmpty() ? match.captured(2) : value;
        from = match.capturedEnd();
    }
    return result + text.mid(from);
}

bool IsLauncherCondition(const QString &condition)
{
    static const QRegularExpression term(QStringLiteral(
        "^(?:1=1|A\\.NRKASY=\\d{1,9}|a\\.status=0|b\\.przelew=0"
        "|\\(A\\.WALUTA='[A-Z0-9]{3}'(?: or A\\.WALUTA='[A-Z0-9]{3}')*\\)"
        "|\\(A\\.RODZAJ=\\d(?: or A\\.RODZAJ=\\d)*\\))$"));
    // The first line must be a bare term; every later line must start with "and ", which is
    // removed before matching.
    const QStringList lines = condition.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (i > 0) {
            if (!line.startsWith(QStringLiteral("and ")))
                return false;
            line = line.mid(4);
        }
        if (!term.match(line).hasMatch())
            return false;
    }
    return true;
}

} // namespace wx::reports
