#include "src/core/login/HashPassword.h"

#include "lib/base/CodePage1250.h"

#include <QCryptographicHash>

#include <algorithm>

namespace wx::core {

namespace {

QString reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

} // namespace

QString HashPassword(const QString &password)
{
    const QByteArray digest =
        QCryptographicHash::hash(toCp1250(password + reversed(password)), QCryptographicHash::Sha1);
    return reversed(QString::fromLatin1(digest.toHex().toUpper()));
}

} // namespace wx::core
