#pragma once
// The GDPR clause is kept as RTF ("rodo.rtf"), which Qt cannot read. Such a
// clause uses a plain subset: paragraphs, line breaks, bold and italic, letters
// written as \'xx in code page 1250 or as \uN escapes. This turns that subset
// into Qt rich text (a text that is not RTF at all gives one paragraph per
// line); everything else (font and colour tables, pictures, other
// destinations and unknown control words) is skipped.

#include <QString>

namespace wx {

// The RTF text (as read from the file in code page 1250) as HTML paragraphs;
// empty when the text holds nothing printable.
QString RtfToRichText(const QString &rtf);

} // namespace wx
