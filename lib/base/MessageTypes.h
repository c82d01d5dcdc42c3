#pragma once
// The vocabulary of the program's questions and notices: dialog types, the button
// set, the results, and the request that every message goes out as.

#include <QFlags>
#include <QString>

class QWidget;

namespace wx {

// Dialog types; the value order is part of the contract.
enum class MsgDlgType { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// Buttons in their fixed order: bit i is the i-th button.
enum class MsgDlgBtn : unsigned {
    Yes = 1u << 0,
    No = 1u << 1,
    OK = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Help = 1u << 10,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

inline constexpr int kMsgDlgButtonCount = 11;

// Dialog results.
inline constexpr int kMrNone = 0;
inline constexpr int kMrOk = 1;
inline constexpr int kMrCancel = 2;
inline constexpr int kMrAbort = 3;
inline constexpr int kMrRetry = 4;
inline constexpr int kMrIgnore = 5;
inline constexpr int kMrYes = 6;
inline constexpr int kMrNo = 7;
inline constexpr int kMrAll = 8;
inline constexpr int kMrNoToAll = 9;
inline constexpr int kMrYesToAll = 10;

// The button of bit `index` (0..10).
MsgDlgBtn msgDlgButtonAt(int index);
// "Yes", "No", "OK", ... : the object name of the button in the dialog.
QString msgDlgButtonName(MsgDlgBtn button);
// "&Tak", "&Nie", "OK", "Anuluj", ...
QString msgDlgButtonCaption(MsgDlgBtn button);
// The result the button closes the dialog with (Help: 0, it does not close).
int msgDlgButtonResult(MsgDlgBtn button);

// The button that Escape presses: Cancel when the set has it, else No, else OK;
// none (0) when the set has none of them.
MsgDlgBtn cancelButtonOf(MsgDlgButtons buttons);
// What the dialog gives when the user dismisses it: the cancel button's result,
// or 2 (the close box) when there is no cancel button.
int dismissResultOf(MsgDlgButtons buttons);

// The three kinds of modal message windows.
enum class MessageKind {
    Dialog,      // the message dialog with a type and a button set
    ErrorBox,    // the platform's error notice titled "Błąd" with the button Cancel
    ErrorWindow, // the error window with an HTML text and the button "Zamknij"
};

// One modal question or notice as the code asks for it.
struct MessageRequest {
    MessageKind kind = MessageKind::Dialog;
    QString text;
    MsgDlgType type = MsgDlgType::Information;
    MsgDlgButtons buttons;
    int defaultResult = -1; // result of the button focused first; -1 for none
    int helpContext = 0;
    QString helpFile;
    int x = -1; // position; centred on the screen when both are negative
    int y = -1;
    QWidget *owner = nullptr; // owner of the error window; none: the application
};

} // namespace wx
