#include "lib/base/TextFileReading.h"

#include "lib/base/CodePage1250.h"

#include <QStringDecoder>

namespace wx {

QString decodeTextFile(const QByteArray &bytes)
{
    struct Mark {
        QByteArray bytes;
        QStringDecoder::Encoding encoding;
    };
    const Mark marks[] = {
        {QByteArrayLiteral("\xEF\xBB\xBF"), QStringDecoder::Utf8},
        {QByteArrayLiteral("\xFF\xFE"), QStringDecoder::Utf16LE},
        {QByteArrayLiteral("\xFE\xFF"), QStringDecoder::Utf16BE},
    };
    for (const Mark &mark : marks) {
        if (bytes.startsWith(mark.bytes)) {
            QStringDecoder decoder(mark.encoding);
            return decoder.decode(bytes.mid(mark.bytes.size()));
        }
    }
    return fromCp1250(bytes);
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace wx
