#pragma once
// A line of fixed width that texts are written into by alignment or at a column;
// what does not fit is cut, never wrapped.

#include <QChar>
#include <QString>

namespace wx::core {

class TTextLine {
public:
    int Width() const { return m_width; }
    // The line becomes `value` fill characters; what it held is lost.
    void SetWidth(int value);
    QChar SpaceChar() const { return m_spaceChar; }
    // The fill characters already in the line change to the new one.
    void SetSpaceChar(QChar value);

    // `maxLen` above 0 cuts the text first. Only what fits the width is written;
    // the rest of the line keeps its content.
    void PutLeft(const QString &text, int maxLen = 0);
    void PutRight(const QString &text, int maxLen = 0);
    void PutCentered(const QString &text, int maxLen = 0);
    // From the 1-based column, never past the end of the line.
    void WriteAt(int column, const QString &text, int maxLen = 0);

    QString AsText() const { return m_text; }
    QString AsTrimText() const;

private:
    void writeFrom(int index, const QString &text, int maxLen);

    QString m_text;
    int m_width = 0;
    QChar m_spaceChar = u' ';
};

} // namespace wx::core
