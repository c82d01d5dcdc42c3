/*
 * Splits a connect string into host and path, and joins them back.
 */
#include "src/tools/DatabaseLocation.h"

namespace wx::tools {

DatabaseLocation DatabaseLocation::Parse(const QString &connectString)
{
    const QString text = connectString.trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // A leading slash, or no colon past the first character, means a local path kept whole:
    // "/data/x.fdb" stays local.
    if (text.startsWith(QLatin1Char('/')) || colon <= 0)
        return {QString(), text};
    // Only the first colon splits: "db1:/srv/a.fdb" gives host "db1" and path "/srv/a.fdb".
    return {text.left(colon), text.mid(colon + 1)};
}

QString DatabaseLocation::ConnectString() const
{
    // Joined with one colon, the form Parse splits at the first colon.
    return IsLocal() ? path : host + QLatin1Char(':') + path;
}

} // namespace wx::tools
