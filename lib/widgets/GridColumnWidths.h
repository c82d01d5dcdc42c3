#pragma once
// How the columns of a grid share the view's width (SetupGridView's auto width).

#include <QList>

namespace wx {

// The widths of columns that share `available` pixels, given what each caption
// needs and what each column's texts want: every column gets its caption's width,
// and what is left goes to the columns in proportion to the room their texts want
// beyond it; when all texts fit, the rest is shared in proportion to the wishes.
// The widths add up to `available` unless the captions alone need more, when each
// column gets its caption's width.
QList<int> SharedColumnWidths(const QList<int> &captions, const QList<int> &texts, int available);

} // namespace wx
