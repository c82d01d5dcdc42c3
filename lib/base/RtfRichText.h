#pragma once
// The GDPR clause is kept as RTF ("rodo.rtf"), which Qt cannot read. Such a
// clause uses a plain subset: paragraphs, line breaks, bold and italic, letters
// written as \'xx in code page 1250 or as \uN escapes. This turns that subset
// into Qt rich text (a text that is not RTF at all gives one paragraph per
// line); everything else (font and colour tables, pictures, other
// destinations and unknown control words) is skipped.
//
// A clause whose braces do not pair up (one lost, doubled or turned around)
// would lose its text into a table that never closes, or print the RTF as
// words. Such a clause is read for its text: control words are never printed,
// and text in a table (fonts, colours, styles) counts as the table's only up
// to an entry's ";"; what runs on past it to a paragraph's end or to the
// table's closing brace is the clause's (what runs on to the end of the text
// is a table cut short).

#include <QString>

namespace wx {

struct RtfReading {
    QString html;   // the clause as HTML paragraphs; empty when nothing printable
    QString damage; // why the RTF was read for its text only (Polish); empty when sound
};

// The RTF text as read from the file (in code page 1250, or in the encoding its
// byte-order mark names; a mark still in front is skipped).
RtfReading ReadRtfText(const QString &rtf);
// The same, its HTML only.
QString RtfToRichText(const QString &rtf);

} // namespace wx
