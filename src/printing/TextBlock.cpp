/*
 * Holds a list of owned text lines that all take the block's width. It gives them out as CR LF
 * text, either whole or trimmed. `PasteInto` copies the trimmed lines into another block from a
 * 1-based column and row.
 */
#include "src/printing/TextBlock.h"

#include <stdexcept>

namespace wx::core {

TTextLine &TTextBlock::AddLine()
{
    auto line = std::make_unique<TTextLine>();
    // A new line takes the block's current width.
    line->SetWidth(m_width);
    m_lines.push_back(std::move(line));
    return *m_lines.back();
}

TTextLine &TTextBlock::GetLine(int index) const
{
    // Indexes run from 0; the message gives the bad index and the count.
    if (index < 0 || index >= Count())
        throw std::out_of_range(QStringLiteral("TextBlock.Get index out of range %1 / %2")
                                    .arg(index)
                                    .arg(Count())
                                    .toStdString());
    return *m_lines[std::size_t(index)];
}

QString TTextBlock::AsText() const
{
    QString text;
    for (const auto &line : m_lines)
        text += line->AsText() + QStringLiteral("\r\n");
    return text;
}

QString TTextBlock::AsTrimText() const
{
    QString text;
    for (const auto &line : m_lines)
        text += line->AsTrimText() + QStringLiteral("\r\n");
    return text;
}

void TTextBlock::PasteInto(int column, int row, bool grow, TTextBlock &target) const
{
    if (!grow && row >= target.Count())
        return;
    int r = row;
    for (const auto &line : m_lines) {
        // Rows are 1-based. A row exactly one past the target's end adds a line, so each further
        // source line extends the target by one.
        TTextLine &into = r == target.Count() + 1 ? target.AddLine() : target.GetLine(r - 1);
        // The text is written from `column` and cut to the rest of the line: in an 80-wide line,
        // column 11 leaves 70 characters.
        into.WriteAt(column, line->AsTrimText(), into.Width() - column + 1);
        ++r;
    }
}

} // namespace wx::core
