/*
 * Decodes C-style escapes byte by byte and copies every other byte unchanged.
 */
#include "src/printing/CStyleEscapes.h"

#include <charconv>

namespace wx::printing {

namespace {

// The value of a hexadecimal digit, -1 for any other character.
int hexDigit(char c)
{
    int value = -1;
    // from_chars leaves value at -1 when c is not a hex digit, and it takes both cases: 'F' and
    // 'f' both give 15.
    std::from_chars(&c, &c + 1, value, 16);
    return value;
}

char simpleEscape(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '\\': return '\\';
    case '"': return '"';
    case '\'': return '\'';
    case '?': return '?';
    // 0 means "not a simple escape"; a zero byte comes only from octal, as in "\0".
    default: return 0;
    }
}

} // namespace

QByteArray decodeCStyleEscapes(const QByteArray &text)
{
    QByteArray out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = text.at(i++);
        // A lone backslash at the end of the text is kept as it is.
        if (c != '\\' || i >= n) {
            out.append(c);
            continue;
        }
        const char e = text.at(i);
        if (const char simple = simpleEscape(e)) {
            out.append(simple);
            ++i;
        } else if (e >= '0' && e <= '7') {
            int value = 0;
            // Reads at most three octal digits: "\1234" gives byte 0123 (83) followed by '4';
            // "\777" keeps only the low eight bits, 0xFF.
            for (int digits = 0; digits < 3 && i < n && text.at(i) >= '0' && text.at(i) <= '7'; ++digits)
                value = value * 8 + (text.at(i++) - '0');
            out.append(static_cast<char>(value & 0xFF));
        } else if (e == 'x' && i + 1 < n && hexDigit(text.at(i + 1)) >= 0) {
            ++i;
            int value = 0;
            while (i < n && hexDigit(text.at(i)) >= 0)
                value = (value * 16 + hexDigit(text.at(i++))) & 0xFF;
            out.append(static_cast<char>(value));
        } else {
            // Only the backslash is appended here; the next turn of the loop copies the character
            // after it.
            out.append('\\');
        }
    }
    return out;
}

} // namespace wx::printing
