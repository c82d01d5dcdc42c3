#pragma once
// The text fields of a data-entry window hold what the user types, while the
// database keeps its texts in code page 1250: a Cyrillic, Chinese or emoji
// character would reach the server and fail there. Before a window stores or
// searches what was typed, it checks all its fields at once here.

class QWidget;

namespace wx {

// Runs EnsureFitsCodePage1250 on every editable text field of the window (line
// edits, plain and rich text edits; not read-only ones, hidden ones or those
// inside spin boxes), in tab order. The field's caption is the text of the label
// whose buddy it is or that a form layout puts beside it, else its accessible
// name; a masked field's characters are not repeated in the message.
void EnsureFieldsFitCodePage1250(QWidget &window);

} // namespace wx
