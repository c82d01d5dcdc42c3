/*
 * Shows a modal wait dialog with no buttons while a print waits on the scheduler.
 * InstallPrintWaitWindow registers a handler that builds one dialog per wait. Wait then polls the
 * given finished check every 50 ms from the dialog's own event loop and accepts the dialog once
 * the check holds.
 */
#include "src/printing/ui/PrintWaitForm.h"

#include "src/core/helpers/ui/BusyWaitLayout.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/mainwindow/ui/TNewInfoForm.h"
#include "src/printing/CupsConnection.h"
#include "src/printing/SchedulerWait.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace wx::printing {

namespace {

// How often the window looks whether the scheduler has answered.
constexpr int kPollMs = 50;

} // namespace

PrintWaitForm::PrintWaitForm(const QString &doing, std::function<bool()> finished, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_finished(std::move(finished)),
      m_text(new QLabel(this)),
      m_poll(new QTimer(this))
{
    setObjectName(QStringLiteral("PrintWaitForm"));
    setWindowTitle(QStringLiteral("Drukowanie"));
    setModal(true);
    // The limit is counted in milliseconds and shown in seconds, so a limit of 15000 reads as
    // "15".
    m_text->setText(QStringLiteral("%1 ...\n\nTrwa oczekiwanie na system drukowania, najdłużej %2 s na każdą "
                                   "jego odpowiedź.")
                        .arg(doing)
                        .arg(core::CupsExchangeLimit() / 1000.0));
    core::LayOutBusyWait(*this, m_text, nullptr, 420);

    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (m_finished())
            accept();
    });
}

void PrintWaitForm::Wait()
{
    // A wait that is already over shows no window at all.
    if (m_finished())
        return;
    m_poll->start();
    // This returns only when the timer's check accepts the dialog, because reject does nothing.
    exec();
    m_poll->stop();
}

void InstallPrintWaitWindow()
{
    core::SetSchedulerWaitHandler([](const QString &doing, const std::function<bool()> &finished) {
        // The information window steps aside for a modal window: it is no parent.
        QWidget *parent = QApplication::activeWindow();
        if (parent && parent == core::InfoWindow())
            parent = nullptr;
        // The dialog lives on the stack for this one wait only.
        PrintWaitForm form(doing, finished, parent);
        form.Wait();
    });
}

} // namespace wx::printing
