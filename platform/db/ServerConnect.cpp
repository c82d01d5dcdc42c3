#include "platform/db/ServerConnect.h"

namespace wx::db {

bool IsOnServer(const QString &database)
{
    const QString text = database.trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return !text.startsWith(QLatin1Char('/')) && colon > 0;
}

} // namespace wx::db
