#pragma once
// How a window is known on disk: its name in the window state store and the name
// of its own ini file in the `local` folder beside the executable.

#include <QString>

class QWidget;

namespace wx {

// The window's object name; a window without one is named after its class, without
// namespace and without the leading "T" (TTransferForm -> "TransferForm").
QString FormName(const QWidget &form);

// `<exe folder>local/<form name>.ini`, or `<form name>_<tag>.ini` when the tag is
// not 0, so that one window class used for several purposes keeps separate files.
QString FormIniFileName(const QWidget &form, int tag);

} // namespace wx
