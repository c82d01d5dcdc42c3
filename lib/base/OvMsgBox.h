#pragma once
// The message routines every window calls. Each builds a MessageRequest and hands it
// to the current message presenter (MessagePresenter.h), which shows the real window
// or, in tests, answers from a script.

#include "lib/base/MessageTypes.h"

#include <QString>

class QWidget;

namespace wx {

// Shows the message dialog at x and/or y (each when 0 or more; centred when both are
// negative), with the button of `defaultResult` focused (none when -1). Returns the
// result of the button pressed.
int MsgDlgPosHelp(const QString &text, MsgDlgType type, MsgDlgButtons buttons, int helpContext, int x, int y,
                  const QString &helpFile, int defaultResult);
// The dialog centred, without a help file.
int MsgDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons, int helpContext, int defaultResult = -1);
int MsgDlgSimple(const QString &text, MsgDlgType type, MsgDlgButtons buttons);
// Information with the button OK, OK focused.
void ShowInfoMsg(const QString &text);
// Error whose only button is "Anuluj".
void ShowErrorMsg(const QString &text);

// The platform's error notice titled "Błąd" with the single button Cancel.
void ErrorBox(const QString &text);
// ErrorBox of the text made from a Qt format ("%1", "%2", ...) and its arguments.
template <typename... Args>
void ErrorBoxFmt(const QString &format, const Args &...args)
{
    ErrorBox(format.arg(args...));
}

// The error window with the HTML text, owned by `owner` (or the application when
// none). Returns its result (2).
int ShowErrorMessageForm(QWidget *owner, const QString &html);
// The error window, then the silent abort of the current operation.
[[noreturn]] void ShowErrorFormAndAbort(QWidget *owner, const QString &html);

} // namespace wx
