/*
 * Text helpers of TStringClass for parsing delimited text, fixed-width padding, repeated
 * replacement, a hex-encoded XOR over code page 1250 bytes, and reading switch values from the
 * command line. The methods keep no state. Split builds on Trim and the file's blank test. Fill,
 * PadRight and PadLeft forward to the StrPadding routines, while Center computes its own split.
 * ReplaceString and GetSwitchValue reuse StrReplaceAll and namesSwitch from StrUtils. A blank is
 * any character whose code is at or below the space, so tabs and line breaks count as blanks.
 */
#include "lib/base/StringClass.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/StrPadding.h"

namespace wx {

namespace {

// Blanks and control characters, as the delimited-text and trimming rules see them.
bool isBlank(QChar c)
{
    return c.unicode() <= ' ';
}

// Only the letters a-z are upper-cased.
QString upperAsciiLetters(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        // Accented and other non-ASCII letters keep their case, so a case-insensitive ReplaceAll
        // folds only ASCII letters.
        if (c >= QChar('a') && c <= QChar('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return result;
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// XOR of byte i with the key's byte i mod key length; the plain byte for no key.
char xorWithKey(char byte, const QByteArray &key, qsizetype i)
{
    // The key cycles. With a 3-byte key, byte 4 uses key byte 4 mod 3 = 1.
    return key.isEmpty() ? byte : char(byte ^ key[i % key.size()]);
}

} // namespace

bool TStringClass::EndsWith(const QString &text, const QString &suffix, bool ignoreCase) const
{
    if (text.size() < suffix.size())
        return false;
    const QString tail = text.right(suffix.size());
    // toUpper also folds non-ASCII letters, unlike the case folding that ReplaceAll uses.
    return ignoreCase ? tail.toUpper() == suffix.toUpper() : tail == suffix;
}

void TStringClass::Split(const QString &text, QChar delimiter, QStringList &list) const
{
    list.clear();
    // Trimming first means outer blanks never produce an item. Dropping one trailing delimiter
    // makes "a,b," give two items.
    QString s = Trim(text);
    if (s.endsWith(delimiter))
        s.chop(1);

    const qsizetype n = s.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < n && isBlank(s[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        QString item;
        if (s[p] == QChar('"')) {
            ++p;
            while (p < n) {
                if (s[p] == QChar('"')) {
                    // A doubled quote inside quotes adds one quote and stays inside the item. For
                    // example, "a""b" gives a"b.
                    if (p + 1 < n && s[p + 1] == QChar('"')) {
                        item += QChar('"');
                        p += 2;
                        continue;
                    }
                    // After the closing quote, characters that are neither blanks nor the
                    // delimiter start a new item instead of joining this one.
                    ++p;
                    break;
                }
                item += s[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < n && !isBlank(s[p]) && s[p] != delimiter)
                ++p;
            // An unquoted item ends at the delimiter immediately, so two delimiters in a row yield
            // an empty item here.
            item = s.mid(start, p - start);
        }
        list.append(item);
        skipBlanks();
        if (p < n && s[p] == delimiter) {
            // This is reached only when a delimiter is still last after the chop. For example,
            // "a,," becomes "a," and gives "a" and an empty item.
            if (p + 1 == n)
                list.append(QString());
            ++p;
            skipBlanks();
        }
    }
}

QString TStringClass::Fill(QChar c, int count) const
{
    return StrOfChar(c, count);
}

QString TStringClass::PadRight(const QString &text, QChar c, int width) const
{
    return StrPadRight(text, width, c);
}

QString TStringClass::PadLeft(const QString &text, QChar c, int width) const
{
    return StrPadLeft(text, width, c);
}

QString TStringClass::Center(const QString &text, QChar c, int width) const
{
    const int length = int(text.size());
    // A text exactly as long as the width is returned whole. A longer text is cut, and a negative
    // width gives an empty string.
    if (length >= width)
        return text.left(qMax(width, 0));
    // Example: "ab" at width 7 gets 5/2 = 2 fill characters in front and 3 behind, the reverse of
    // StrCenter.
    const int front = (width - length) / 2;
    return Fill(c, front) + text + Fill(c, width - length - front);
}

QString TStringClass::ReplaceAll(const QString &pattern, const QString &text, bool caseSensitive,
                                 const QString &replacement) const
{
    if (pattern.isEmpty())
        return text;
    const auto comparable = [caseSensitive](const QString &s) {
        return caseSensitive ? s : upperAsciiLetters(s);
    };
    const QString key = comparable(pattern);
    const bool replacementHoldsPattern = comparable(replacement).contains(key);

    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = comparable(result).indexOf(key, from);
        if (at < 0)
            return result;
        // The index found in the compared copy is also valid in result, because folding a-z keeps
        // every character in place and the length unchanged.
        result.replace(at, pattern.size(), replacement);
        // Everything before `at` held no occurrence, so a new one can only start
        // within the pattern's length before the inserted text.
        from = replacementHoldsPattern ? at + replacement.size()
                                       : qMax<qsizetype>(0, at - pattern.size() + 1);
    }
}

QString TStringClass::ReplaceString(const QString &text, const QString &oldText, const QString &newText) const
{
    return StrReplaceAll(text, oldText, newText);
}

QString TStringClass::Trim(const QString &text) const
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString TStringClass::RemoveChar(const QString &text, QChar c) const
{
    QString result = text;
    return result.remove(c);
}

QString TStringClass::XorHexEncode(const QString &key, const QString &text) const
{
    // The XOR works on the bytes produced by toCp1250, not on UTF-16 units.
    const QByteArray keyBytes = toCp1250(key);
    QByteArray bytes = toCp1250(text);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = xorWithKey(bytes[i], keyBytes, i);
    // toHex writes two lower-case digits per byte.
    return QString::fromLatin1(bytes.toHex());
}

QString TStringClass::XorHexDecode(const QString &key, const QString &hexText) const
{
    const QByteArray keyBytes = toCp1250(key);
    QByteArray bytes;
    // The loop runs only while a full pair remains, so a hex text of 5 digits yields 2 bytes.
    for (qsizetype i = 0; 2 * i + 1 < hexText.size(); ++i) {
        const int high = hexDigitValue(hexText[2 * i]);
        const int low = hexDigitValue(hexText[2 * i + 1]);
        const char value = (high < 0 || low < 0) ? char(32) : char(high * 16 + low);
        // The key byte is chosen by the pair index, which equals the byte index the encoder used,
        // so each byte is XORed with the same key byte again.
        bytes.append(xorWithKey(value, keyBytes, i));
    }
    return fromCp1250(bytes);
}

QString TStringClass::GetSwitchValue(const QString &name, const QString &switchChars,
                                     const QStringList &arguments) const
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // Letter case is always ignored here, unlike HasCmdLineSwitch, where the caller chooses.
        // Only the first argument that names the switch counts.
        if (namesSwitch(arguments[i], name, switchChars, Qt::CaseInsensitive))
            return i + 1 < arguments.size() ? arguments[i + 1] : QString();
    }
    return {};
}

} // namespace wx
