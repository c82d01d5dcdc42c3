/*
 * Shows a message request modally and returns the result code of the window chosen by the
 * request's kind. The window is the program's own message dialog, a standard critical message box,
 * or the error window. Each show function creates its window locally and destroys it once exec
 * returns.
 */
#include "lib/widgets/WindowMessagePresenter.h"

#include "lib/base/OvMsgBox.h"
#include "lib/widgets/TErrorMessageForm.h"
#include "lib/widgets/TOvMessageForm.h"

#include <QMessageBox>
#include <QPushButton>

namespace wx {

int WindowMessagePresenter::present(const MessageRequest &request)
{
    switch (request.kind) {
    case MessageKind::Dialog: return showDialog(request);
    case MessageKind::ErrorBox: return showErrorBox(request);
    case MessageKind::ErrorWindow: return showErrorWindow(request);
    }
    // A kind outside the enumeration is answered as cancelled, without showing anything.
    return kMrCancel;
}

int WindowMessagePresenter::showDialog(const MessageRequest &request)
{
    const std::unique_ptr<TOvMessageForm> form = CreateMsgDlg(request.text, request.type, request.buttons);
    form->setHelp(request.helpContext, request.helpFile);
    // A negative coordinate keeps the centred position from build on that axis; each axis is moved
    // separately.
    if (request.x >= 0)
        form->move(request.x, form->y());
    if (request.y >= 0)
        form->move(form->x(), request.y);
    // -1 means no preferred button. When no button has the result, the focus stays wherever Qt
    // puts it.
    if (request.defaultResult != -1)
        form->focusButtonWithResult(request.defaultResult);
    return form->exec();
}

int WindowMessagePresenter::showErrorBox(const MessageRequest &request)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Błąd"), request.text, QMessageBox::Cancel, request.owner);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    box.exec();
    // The box offers only Cancel, so its exec result is ignored and kMrCancel is always returned.
    return kMrCancel;
}

int WindowMessagePresenter::showErrorWindow(const MessageRequest &request)
{
    TErrorMessageForm form(request.owner);
    form.setErrorText(request.text);
    return form.exec();
}

} // namespace wx
