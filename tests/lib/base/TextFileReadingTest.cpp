/*
 * Checks how a file's bytes become text and lines. A byte order mark selects UTF-8 or UTF-16 in
 * either byte order. Bytes with no mark are read as code page 1250. Splitting treats CRLF, LF and
 * CR alike.
 */
#include "lib/base/TextFileReading.h"

#include "support/QtPrinters.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using wx::decodeTextFile;
using wx::splitTextLines;

TEST(TextFileReading, TheByteOrderMarkChoosesTheEncodingElseCodePage1250)
{
    const QString text = QStringLiteral("Sprzedaż złotych\r\nŁódź");
    // Each encoder writes the same text with its mark, so one expected string serves every case.
    const auto encoded = [&](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8 with mark", encoded(QStringConverter::Utf8)},
        {"UTF-16 little-endian", encoded(QStringConverter::Utf16LE)},
        {"UTF-16 big-endian", encoded(QStringConverter::Utf16BE)},
        {"code page 1250", QByteArray("Sprzeda\xbf z\xb3otych\r\n\xa3\xf3" "d\x9f")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeTextFile(c.bytes), text) << c.name;
}

TEST(TextFileReading, UTF8WithoutAMarkIsReadAsCodePage1250)
{
    // As Windows reads such a file: every byte one character.
    EXPECT_EQ(decodeTextFile(QByteArray("\xc5\xbc")), QStringLiteral("ĹĽ"));
}

TEST(TextFileReading, SplitsAtEveryKindOfLineBreak)
{
    struct Case {
        const char *text;
        QStringList lines;
    };
    // One break at the end adds no empty last line, but an empty line before it still counts: a
    // followed by two LFs gives a and one empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\n", {"a", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitTextLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}
