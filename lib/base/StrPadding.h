#pragma once
// Padding routines of the text documents and text reports. A text longer than the
// width is cut to its first `width` characters.

#include <QChar>
#include <QString>

namespace wx {

// `c` repeated `count` times; empty for a count of 0 or less.
QString StrOfChar(QChar c, int count);
// The text followed by fill characters up to the width.
QString StrPadRight(const QString &text, int width, QChar c);
// Fill characters in front of the text up to the width.
QString StrPadLeft(const QString &text, int width, QChar c);
// (width - length) div 2 fill characters behind the text and the rest in front,
// so an odd extra character goes in front.
QString StrCenter(const QString &text, int width, QChar c);

} // namespace wx
