#include "lib/base/TextFileReading.h"

#include "lib/base/CodePage1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace wx {

namespace {

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

struct Mark {
    QByteArray bytes;
    TextFileEncoding encoding;
    QStringConverter::Encoding converter;
};

const Mark kMarks[] = {
    {kUtf8Mark, TextFileEncoding::Utf8WithMark, QStringConverter::Utf8},
    {QByteArrayLiteral("\xFF\xFE"), TextFileEncoding::Utf16LeWithMark, QStringConverter::Utf16LE},
    {QByteArrayLiteral("\xFE\xFF"), TextFileEncoding::Utf16BeWithMark, QStringConverter::Utf16BE},
};

} // namespace

TextFileEncoding textFileEncoding(const QByteArray &bytes)
{
    for (const Mark &mark : kMarks)
        if (bytes.startsWith(mark.bytes))
            return mark.encoding;
    return TextFileEncoding::CodePage1250;
}

QString decodeTextFile(const QByteArray &bytes)
{
    for (const Mark &mark : kMarks) {
        if (bytes.startsWith(mark.bytes)) {
            QStringDecoder decoder(mark.converter);
            return decoder.decode(bytes.mid(mark.bytes.size()));
        }
    }
    return fromCp1250(bytes);
}

QByteArray encodeTextFile(const QString &text, TextFileEncoding encoding)
{
    for (const Mark &mark : kMarks) {
        if (mark.encoding == encoding) {
            QStringEncoder encoder(mark.converter);
            return mark.bytes + QByteArray(encoder.encode(text));
        }
    }
    return toCp1250(text);
}

QByteArray withoutUtf8Mark(const QByteArray &bytes)
{
    return bytes.startsWith(kUtf8Mark) ? bytes.mid(kUtf8Mark.size()) : bytes;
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
