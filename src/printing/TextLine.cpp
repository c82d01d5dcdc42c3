/*
 * The line's text always holds exactly `m_width` characters. SetWidth refills it, and every Put
 * and WriteAt goes through writeFrom, which overwrites in place with a replacement of equal
 * length, so the size never changes. The alignment variants differ only in the start index they
 * pass.
 */
#include "src/printing/TextLine.h"

#include "lib/base/StrPadding.h"

#include <algorithm>

namespace wx::core {

namespace {

QString cut(const QString &text, int maxLen)
{
    return maxLen > 0 ? text.left(maxLen) : text;
}

} // namespace

void TTextLine::SetWidth(int value)
{
    m_width = std::max(value, 0);
    m_text = StrOfChar(m_spaceChar, m_width);
}

void TTextLine::SetSpaceChar(QChar value)
{
    if (value == m_spaceChar)
        return;
    // Every character equal to the old fill changes, including such characters inside text already
    // written.
    m_text.replace(m_spaceChar, value);
    m_spaceChar = value;
}

void TTextLine::writeFrom(int index, const QString &text, int maxLen)
{
    // The piece is cut to what remains from `index` to the end, which keeps the length; e.g. width
    // 10, index 7 and text "ABCDE" write only "ABC".
    const QString piece = cut(text, maxLen).left(std::max(m_width - index, 0));
    if (index >= 0)
        m_text.replace(index, piece.size(), piece);
}

void TTextLine::PutLeft(const QString &text, int maxLen)
{
    writeFrom(0, text, maxLen);
}

void TTextLine::PutRight(const QString &text, int maxLen)
{
    // Capping at the width means a text longer than the line keeps its first `m_width` characters
    // and starts at index 0.
    const int n = std::min(m_width, int(cut(text, maxLen).size()));
    writeFrom(m_width - n, cut(text, maxLen).left(n), 0);
}

void TTextLine::PutCentered(const QString &text, int maxLen)
{
    const int n = std::min(m_width, int(cut(text, maxLen).size()));
    // The left margin rounds down: width 10 and a text of 3 start at (10-3)/2 = 3, leaving 3 fill
    // characters on the left and 4 on the right.
    writeFrom((m_width - n) / 2, cut(text, maxLen).left(n), 0);
}

void TTextLine::WriteAt(int column, const QString &text, int maxLen)
{
    if (column >= 1 && column <= m_width)
        writeFrom(column - 1, text, maxLen);
}

QString TTextLine::AsTrimText() const
{
    qsizetype end = m_text.size();
    // Only blanks count as trailing, not the fill character when it is another one.
    while (end > 0 && m_text.at(end - 1) == u' ')
        --end;
    return m_text.left(end);
}

} // namespace wx::core
