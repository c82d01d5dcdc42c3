#pragma once
// Lines of fixed width stacked into a block, which can be pasted into another
// block at a column and row: side-by-side boxes of text reports.

#include "src/printing/TextLine.h"

#include <QString>

#include <memory>
#include <vector>

namespace wx::core {

class TTextBlock {
public:
    int Count() const { return int(m_lines.size()); }
    int Width() const { return m_width; }
    // For lines added afterwards; the lines already there keep theirs.
    void SetWidth(int value) { m_width = value; }

    // A new line of the block's width, all fill characters.
    TTextLine &AddLine();
    // 0-based; std::out_of_range "TextBlock.Get index out of range <index> / <count>"
    // for an index not below the count.
    TTextLine &GetLine(int index) const;

    // Each line followed by CR LF; the trim form without trailing blanks.
    QString AsText() const;
    QString AsTrimText() const;

    // Writes this block's lines, without trailing blanks, into `target` from the
    // 1-based row at the column; the row just past the target's end appends a line.
    // Without `grow` a row not above the target's count does nothing.
    void PasteInto(int column, int row, bool grow, TTextBlock &target) const;

private:
    std::vector<std::unique_ptr<TTextLine>> m_lines;
    int m_width = 0;
};

} // namespace wx::core
