/*
 * Shows a modal wait window for a running QProcess and reports how the wait ended. Wait returns at
 * once when the process is not running. Otherwise it starts a one-shot timer for the deadline and
 * runs the dialog. The process's finished signal, the timer and the cancel path each set m_end
 * before closing the window, and Wait returns that value. InstallProcessWaitWindow registers a
 * waiter that hides a visible information window during the wait and shows it again afterwards.
 */
#include "src/core/helpers/ui/ProcessWaitForm.h"

#include "src/core/helpers/ui/BusyWaitLayout.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/mainwindow/ui/TNewInfoForm.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace wx::core {

ProcessWaitForm::ProcessWaitForm(QProcess &process, const QString &text, const QDeadlineTimer &deadline,
                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_process(process),
      m_deadline(deadline),
      m_text(new QLabel(text, this)),
      m_btnCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("ProcessWaitForm"));
    setWindowTitle(QStringLiteral("Proszę czekać"));
    setModal(true);
    LayOutBusyWait(*this, m_text, m_btnCancel, 380);

    connect(m_btnCancel, &QPushButton::clicked, this, &ProcessWaitForm::reject);
    connect(&m_process, &QProcess::finished, this, [this] {
        m_end = ProcessEnd::Finished;
        accept();
    });
}

void ProcessWaitForm::reject()
{
    // Escape also reaches reject, so it counts as cancelling, the same as the button.
    m_end = ProcessEnd::Cancelled;
    QDialog::reject();
}

ProcessEnd ProcessWaitForm::Wait()
{
    // A process that has already ended, or was never started, counts as finished and no window is
    // shown; its finished signal would not come again to close the dialog.
    if (m_process.state() == QProcess::NotRunning)
        return ProcessEnd::Finished;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [this] {
        m_end = ProcessEnd::TimedOut;
        accept();
    });
    if (!m_deadline.isForever())
        limit.start(int(qMax<qint64>(0, m_deadline.remainingTime())));
    exec();
    return m_end;
}

void InstallProcessWaitWindow()
{
    SetProcessWaiter([](QProcess &process, const QString &text, const QDeadlineTimer &deadline) {
        TNewInfoForm *info = InfoWindow();
        const bool infoShown = info && info->isVisible();
        if (infoShown)
            info->hide();
        QWidget *parent = QApplication::activeWindow();
        // The information window has just been hidden, so it must not be the parent; the form then
        // gets no parent.
        if (parent == info)
            parent = nullptr;
        ProcessWaitForm form(process, text, deadline, parent);
        const ProcessEnd end = form.Wait();
        if (infoShown)
            info->show();
        return end;
    });
}

} // namespace wx::core
