#include "lib/CodePage1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace wx {

QByteArray toCp1250(const QString &text)
{
    QStringEncoder encoder("windows-1250");
    Q_ASSERT(encoder.isValid());
    return encoder.encode(text);
}

QString fromCp1250(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1250");
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

} // namespace wx
