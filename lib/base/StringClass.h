#pragma once
// TStringClass: text helpers for fixed-width printouts, parsing and the command
// line. It holds no data; the program uses the one instance `StringClass`.
//
// Unlike the padding routines of StrPadding.h, Center puts an odd extra fill
// character behind the text; every Pad/Center variant here cuts a text longer
// than the width to its first `width` characters.

#include <QChar>
#include <QString>
#include <QStringList>

#include "lib/base/StrUtils.h"

namespace wx {

class TStringClass {
public:
    // True when `text` ends with `suffix`; with `ignoreCase` both are compared
    // upper-cased. A text shorter than the suffix gives false.
    bool EndsWith(const QString &text, const QString &suffix, bool ignoreCase) const;

    // Clears `list` and fills it with the items of `text` split by the delimited-text
    // rules: the text is trimmed and one trailing delimiter dropped; an item in double
    // quotes may hold blanks and delimiters ("" inside stands for one quote); any other
    // item ends at a blank, a control character or the delimiter; two delimiters in a
    // row give an empty item.
    void Split(const QString &text, QChar delimiter, QStringList &list) const;

    QString Fill(QChar c, int count) const;
    QString PadRight(const QString &text, QChar c, int width) const;
    QString PadLeft(const QString &text, QChar c, int width) const;
    // (width - length) div 2 fill characters in front, the rest behind.
    QString Center(const QString &text, QChar c, int width) const;
    QString PadRightTo(const QString &text, int width, QChar c) const { return PadRight(text, c, width); }
    QString PadLeftTo(const QString &text, int width, QChar c) const { return PadLeft(text, c, width); }
    QString CenterTo(const QString &text, int width, QChar c) const { return Center(text, c, width); }

    // Replaces the first occurrence of `pattern` and searches again from the start
    // until none is left, so that occurrences formed by a replacement are replaced
    // too ("aaaa", "aa" -> "a" gives "a"). Without case sensitivity A-Z compare
    // equal to a-z. When the replacement itself contains the pattern, searching from
    // the start would never end; the search then goes on after the inserted text.
    // An empty pattern leaves the text unchanged.
    QString ReplaceAll(const QString &pattern, const QString &text, bool caseSensitive,
                       const QString &replacement) const;
    // Case-sensitive replacement in one left-to-right pass; the inserted text is
    // never searched again. An empty `oldText` leaves the text unchanged.
    QString ReplaceString(const QString &text, const QString &oldText, const QString &newText) const;

    // Without leading and trailing blanks and control characters.
    QString Trim(const QString &text) const;
    QString RemoveChar(const QString &text, QChar c) const;

    // Each code page 1250 byte of `text` XOR the key's byte (cycling; the plain byte
    // for an empty key), as two lower-case hexadecimal digits.
    QString XorHexEncode(const QString &key, const QString &text) const;
    // The reverse: each pair of hexadecimal digits (a pair that is not hexadecimal
    // counts as 32, a last odd digit is ignored) XOR the key's byte, read as code
    // page 1250.
    QString XorHexDecode(const QString &key, const QString &hexText) const;

    // The argument after the first one that names the switch (see HasCmdLineSwitch,
    // letter case ignored); empty when the switch is absent or the last argument.
    QString GetSwitchValue(const QString &name, const QString &switchChars,
                           const QStringList &arguments = commandLineArguments()) const;
};

inline constexpr TStringClass StringClass{};

} // namespace wx
