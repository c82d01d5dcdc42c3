#pragma once
// The one seam every modal question and notice of the program passes through.
// The message routines (MsgDlg, ShowInfoMsg, ErrorBox, ShowErrorMessageForm, ...)
// only build a MessageRequest and hand it to the current presenter; the standard
// presenter (lib/widgets) shows the real windows, a test installs one that answers from a script.

#include "lib/base/MessageTypes.h"

namespace wx {

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the message modally and returns its result.
    virtual int present(const MessageRequest &request) = 0;
};

// The presenter in use: the one installed last, else the standard presenter, else
// (a program without windows) one that shows nothing, writes the text as a warning
// and answers as if the message were dismissed.
MessagePresenter &messagePresenter();
// Installs `presenter` (not owned); nullptr goes back to the standard presenter.
// Returns the presenter installed before (nullptr for the standard presenter).
MessagePresenter *setMessagePresenter(MessagePresenter *presenter);
// Sets the standard presenter (not owned). The windowed application sets its window
// presenter here when it starts; this library knows no windows.
void setStandardMessagePresenter(MessagePresenter *presenter);

} // namespace wx
