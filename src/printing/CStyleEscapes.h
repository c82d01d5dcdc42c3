#pragma once
// Values of the printer control codes file are written with C-style escapes so
// that control bytes (ESC, GS, ...) fit in a text line.

#include <QByteArray>

namespace wx::printing {

// \a \b \f \n \r \t \v \\ \" \' \?, \ with up to three octal digits and \x with
// hexadecimal digits become their bytes; a backslash before any other character
// stays as it is.
QByteArray decodeCStyleEscapes(const QByteArray &text);

} // namespace wx::printing
