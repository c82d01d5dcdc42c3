#pragma once
// The receipt footer (setting 22) as the headers window edits it: lines, each
// stored followed by CR LF, shorter than 512 characters in all.

#include <QString>
#include <QStringList>

namespace wx::core {

inline constexpr int kFooterLimit = 512;

// The footer's lines, broken at CR LF, LF or CR alike (a footer stored
// elsewhere may break its lines another way); a final break starts no empty
// line, and the empty text has none. The documents and receipts take their
// footer lines from here.
QStringList FooterLines(const QString &stored);
// The lines of an editor's text ("\n" between lines; a final line break ends
// the last line rather than starting an empty one).
QStringList EditorLines(const QString &editorText);
// Every line followed by CR LF.
QString FooterSettingText(const QStringList &lines);
// kFooterLimit less the stored text's length; the counter shows it.
int FooterCharactersLeft(const QStringList &lines);
// "Pozostało N znaków".
QString FooterCounterText(const QStringList &lines);
bool FooterFits(const QStringList &lines);

} // namespace wx::core
