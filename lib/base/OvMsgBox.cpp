/*
 * Builds a MessageRequest for each kind of message and hands it to messagePresenter().present(),
 * returning the presenter's result wherever the routine returns one. MsgDlgSimple and MsgDlg
 * narrow down to MsgDlgPosHelp by filling in help context 0, position -1/-1 and an empty help
 * file. ErrorBox and the error window set their own kind instead of Dialog. ShowErrorFormAndAbort
 * shows the error window and then throws SilentAbort, so no code after its call runs.
 */
#include "lib/base/OvMsgBox.h"

#include "lib/base/Exceptions.h"
#include "lib/base/MessagePresenter.h"

namespace wx {

int MsgDlgPosHelp(const QString &text, MsgDlgType type, MsgDlgButtons buttons, int helpContext, int x, int y,
                  const QString &helpFile, int defaultResult)
{
    MessageRequest request;
    request.kind = MessageKind::Dialog;
    request.text = text;
    request.type = type;
    request.buttons = buttons;
    request.defaultResult = defaultResult;
    request.helpContext = helpContext;
    request.helpFile = helpFile;
    request.x = x;
    request.y = y;
    return messagePresenter().present(request);
}

int MsgDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons, int helpContext, int defaultResult)
{
    // Both coordinates at -1 leave the dialog centred, by the header's rule for two negative
    // values.
    return MsgDlgPosHelp(text, type, buttons, helpContext, -1, -1, QString(), defaultResult);
}

int MsgDlgSimple(const QString &text, MsgDlgType type, MsgDlgButtons buttons)
{
    return MsgDlg(text, type, buttons, 0, -1);
}

void ShowInfoMsg(const QString &text)
{
    MsgDlg(text, MsgDlgType::Information, MsgDlgBtn::OK, 0, kMrOk);
}

void ShowErrorMsg(const QString &text)
{
    MsgDlg(text, MsgDlgType::Error, MsgDlgBtn::Cancel, 0, -1);
}

void ErrorBox(const QString &text)
{
    MessageRequest request;
    request.kind = MessageKind::ErrorBox;
    request.text = text;
    request.type = MsgDlgType::Error;
    request.buttons = MsgDlgBtn::Cancel;
    messagePresenter().present(request);
}

int ShowErrorMessageForm(QWidget *owner, const QString &html)
{
    MessageRequest request;
    request.kind = MessageKind::ErrorWindow;
    request.text = html;
    request.type = MsgDlgType::Error;
    request.buttons = MsgDlgBtn::Cancel;
    request.owner = owner;
    return messagePresenter().present(request);
}

void ShowErrorFormAndAbort(QWidget *owner, const QString &html)
{
    // The throw comes only after present() has returned, so the user sees the error window before
    // the operation is abandoned.
    ShowErrorMessageForm(owner, html);
    throw SilentAbort();
}

} // namespace wx
