#include "src/app/ClosingWithoutQuestions.h"

#include "lib/base/AppLog.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace wx::app {

ClosingWithoutQuestions::ClosingWithoutQuestions() : m_previous(setMessagePresenter(this)) {}

ClosingWithoutQuestions::~ClosingWithoutQuestions()
{
    setMessagePresenter(m_previous);
}

int ClosingWithoutQuestions::present(const MessageRequest &request)
{
    LogMsg(QStringLiteral("Zamykanie: komunikat pominięty: ") + request.text);
    return request.kind == MessageKind::Dialog ? dismissResultOf(request.buttons) : kMrCancel;
}

void ClosingWithoutQuestions::DismissOpenWindows()
{
    // A window that does not go away when dismissed is not tried again.
    QList<QPointer<QWidget>> tried;
    for (;;) {
        QWidget *window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        if (!window || tried.contains(window))
            return;
        tried.append(window);
        // done() and not close(): a close may ask first.
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->done(QDialog::Rejected);
        else
            window->hide();
    }
}

} // namespace wx::app
