#include "platform/db/SqlIdentifier.h"

#include "platform/db/DbError.h"

namespace wx::db {

namespace {

constexpr qsizetype kMaxIdentifierLength = 31;

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool isPlainIdentifier(QStringView name)
{
    if (name.isEmpty() || name.size() > kMaxIdentifierLength || !isAsciiLetter(name[0]))
        return false;
    for (QChar c : name) {
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$')
            return false;
    }
    return true;
}

QString checkedIdentifier(QStringView name, const QString &what)
{
    if (!isPlainIdentifier(name))
        throw DbError(QStringLiteral("\"%1\" is not a valid %2 name").arg(name, what));
    return name.toString().toUpper();
}

} // namespace wx::db
