#include "lib/base/StrPadding.h"

namespace wx {

QString StrOfChar(QChar c, int count)
{
    return count > 0 ? QString(count, c) : QString();
}

QString StrPadRight(const QString &text, int width, QChar c)
{
    if (text.size() > width)
        return text.left(qMax(width, 0));
    return text + StrOfChar(c, width - int(text.size()));
}

QString StrPadLeft(const QString &text, int width, QChar c)
{
    if (text.size() > width)
        return text.left(qMax(width, 0));
    return StrOfChar(c, width - int(text.size())) + text;
}

QString StrCenter(const QString &text, int width, QChar c)
{
    const int length = int(text.size());
    if (length > width)
        return text.left(qMax(width, 0));
    return StrPadLeft(StrPadRight(text, (width - length) / 2 + length, c), width, c);
}

} // namespace wx
