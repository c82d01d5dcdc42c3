#pragma once
// Small text routines of the utility group: a one-pass replace, fills, padding
// that never cuts the text, and the command-line switch test.

#include <QChar>
#include <QString>
#include <QStringList>

namespace wx {

// The program's command-line arguments without the program name; empty when no
// application object exists yet.
QStringList commandLineArguments();

// Every occurrence of `oldText` replaced by `newText` in one left-to-right pass,
// case-sensitive; the inserted text is never searched again. An empty `oldText`
// leaves the text unchanged.
QString StrReplaceAll(const QString &text, const QString &oldText, const QString &newText);

// The lines of a text broken by CR LF, LF or CR alike (a memo stores LF alone,
// older records CR LF). A break at the very end leaves no empty line behind it;
// an empty text is one empty line.
QStringList SplitAtLineBreaks(const QString &text);

// `c` repeated `count` times; empty for a count of 0 or less.
QString StrFill(QChar c, int count);

// Fill characters in front of (LPad) or behind (RPad) the text up to `width`;
// a text of the width or longer stays whole.
QString LPad(QChar c, const QString &text, int width);
QString RPad(QChar c, const QString &text, int width);
QString LPadSpaces(const QString &text, int width);
QString RPadSpaces(const QString &text, int width);

// A text shorter than the width gets width/2 - length/2 blanks in front and blanks
// behind up to the width; a text of the width or longer stays whole.
QString CenterSpaces(const QString &text, int width);

// True when an argument starts with one of `switchChars` (any first character when
// `switchChars` is empty), is longer than one character and its rest equals `name`
// (ignoring letter case when asked).
bool HasCmdLineSwitch(const QString &name, const QString &switchChars, bool ignoreCase,
                      const QStringList &arguments = commandLineArguments());

// Whether `argument` names the switch `name` by the rule above.
bool namesSwitch(const QString &argument, const QString &name, const QString &switchChars,
                 Qt::CaseSensitivity sensitivity);

} // namespace wx
