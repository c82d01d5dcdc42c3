/*
 * Both wrapping entry points feed cutIntoList. It repeatedly takes off the longest head that ends
 * at a blank, full stop or comma within the width, or the first `width` characters when there is
 * none. Each piece is appended, and then the remainder.
 */
#include "src/printing/TextWrap.h"

#include "lib/base/StrUtils.h"

#include <algorithm>

namespace wx::core {

namespace {

const QString kBreakChars = QStringLiteral(" .,");

void cutIntoList(QString rest, QStringList &list, int width)
{
    // Without a positive width no piece could ever be taken off.
    while (width > 0 && rest.size() > width) {
        const int breakPos = LastBreakPos(rest, kBreakChars, width);
        // breakPos is 1-based and includes the break character, so it is the piece length. For
        // example, with width 10, "ala ma kota i psa" has its last break within 10 at index 6,
        // giving a cut of 7: "ala ma " is taken and "kota i psa" is left.
        const int cut = breakPos > 0 ? breakPos : width;
        list << rest.left(cut);
        rest.remove(0, cut);
    }
    // The rest is appended even when it is empty, so an empty text adds one empty line.
    list << rest;
}

} // namespace

int LastBreakPos(const QString &text, const QString &breakChars, int maxLength)
{
    const int length = maxLength > 0 ? std::min<int>(maxLength, text.size()) : int(text.size());
    for (int i = length - 1; i >= 0; --i) {
        if (breakChars.contains(text.at(i)))
            return i + 1;
    }
    return -1;
}

void WrapTextToList(const QString &text, QStringList &list, int width)
{
    cutIntoList(StrReplaceAll(text, QStringLiteral("  "), QStringLiteral(" ")), list, width);
}

void WrapLinesToList(const QStringList &source, QStringList &target, int width)
{
    for (const QString &line : source)
        cutIntoList(line, target, width);
}

QString JoinLines(const QString &text)
{
    return StrReplaceAll(text, QStringLiteral("\r\n"), QStringLiteral(", "));
}

} // namespace wx::core
