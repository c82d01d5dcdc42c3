/*
 * Fixed-width padding. Each routine cuts an over-long text, returns an exact fit unchanged, and
 * otherwise builds a width-sized string of fill characters and copies the text into it.
 */
#include "lib/base/StrPadding.h"

#include <algorithm>

namespace wx {

QString StrOfChar(QChar c, int count)
{
    return count > 0 ? QString(count, c) : QString();
}

QString StrPadRight(const QString &text, int width, QChar c)
{
    // A negative width is always exceeded, so qMax turns it into an empty result.
    if (text.size() > width)
        return text.left(qMax(width, 0));
    if (text.size() == width)
        return text;
    QString padded(width, c);
    std::copy(text.cbegin(), text.cend(), padded.begin());
    return padded;
}

QString StrPadLeft(const QString &text, int width, QChar c)
{
    if (text.size() > width)
        return text.left(qMax(width, 0));
    if (text.size() == width)
        return text;
    QString padded(width, c);
    std::copy(text.cbegin(), text.cend(), padded.begin() + (width - text.size()));
    return padded;
}

QString StrCenter(const QString &text, int width, QChar c)
{
    const int length = int(text.size());
    if (length > width)
        return text.left(qMax(width, 0));
    // Example: "ab" at width 7 is first padded right to 5/2 + 2 = 4 characters, then left to 7,
    // giving 3 fill characters in front and 2 behind.
    return StrPadLeft(StrPadRight(text, (width - length) / 2 + length, c), width, c);
}

} // namespace wx
