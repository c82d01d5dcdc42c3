#pragma once
// Cutting long texts into lines of a printout, and joining a text's lines into one.

#include <QString>
#include <QStringList>

namespace wx::core {

// Within the first `maxLength` characters (the whole text when `maxLength` is 0 or
// less), the 1-based position of the last character that is one of `breakChars`;
// -1 when there is none.
int LastBreakPos(const QString &text, const QString &breakChars, int maxLength);

// Every double blank replaced by one (one pass), then cut into pieces of at most
// `width` characters, each after its last " ", "." or "," (which stays at the end of
// the piece) or hard at the width when it has none. The pieces and then the rest
// are appended to the list. A width below 1 cuts nothing: the text goes whole.
void WrapTextToList(const QString &text, QStringList &list, int width);
// The same cutting for every line of `source`, without the blank collapsing, the
// pieces appended to `target`.
void WrapLinesToList(const QStringList &source, QStringList &target, int width);

// Every CR LF replaced by ", ": a multi-line name on one line.
QString JoinLines(const QString &text);

} // namespace wx::core
