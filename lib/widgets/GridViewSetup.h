#pragma once
// The common set-up of the program's grids (table views over a model), so that
// every list looks and answers the keyboard alike.

#include <QString>

class QHeaderView;
class QTableView;

namespace wx {

// What an empty grid shows in place of rows.
inline const QString kEmptyGridText = QStringLiteral("<brak danych do wyświetlenia>");

// Every column is at least as wide as its caption. With autoWidth the columns share
// the view's width: each gets its caption's width and the rest goes to the texts
// that want more (again whenever the view or its rows change); without it the
// columns keep the widths the window gives them. A window opening narrower than its
// grid's captions widens to show them, as far as the screen allows. Rows keep one line's height: a
// longer text is cut short with "…" and shown whole in the cell's hint. Cells are
// edited by typing or double click unless readOnly; Enter moves to the next cell
// when enterToNextCell is set; typing jumps to the matching row when
// incrementalSearch is set (otherwise typed keys go on to the window); Tab leaves
// the grid instead of moving between cells; the selection stays visible when the
// grid loses the focus; an empty grid shows kEmptyGridText. Safe to call again.
void SetupGridView(QTableView &view, bool autoWidth, bool readOnly, bool enterToNextCell, bool incrementalSearch);

// The banded views of the design are table views here; their set-up is the same
// (BandedHeaderView draws the bands over the column captions).
void SetupBandedGridView(QTableView &view, bool autoWidth, bool readOnly, bool enterToNextCell,
                         bool incrementalSearch);

// Replaces what the grid, once set up, shows while it is empty (kEmptyGridText
// until then); some lists name their emptiness in words of their own.
void SetGridEmptyText(QTableView &view, const QString &text);
// The text the set-up grid shows while empty; empty for a grid not set up.
QString GridEmptyText(const QTableView &view);

// Widens every column narrower than its caption to the caption's width; a column
// that shares the view's width is left to the view.
void WidenColumnsToCaptions(QHeaderView &header);

} // namespace wx
