/*
 * A modal wait window that closes itself. The constructor sets a close timer for the whole wait
 * and a step timer at a quarter of it. showEvent starts both; each step adds 25 to the bar, and
 * the close timer accepts the dialog. InstallDeadlockWaitWindow registers a handler that runs one
 * such window for LockWaitTime().
 */
#include "src/core/sql/ui/TDeadlockWaitForm.h"

#include "src/core/sql/LockRetry.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace wx::core {

TDeadlockWaitForm::TDeadlockWaitForm(int waitMilliseconds, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_waitMilliseconds(waitMilliseconds),
      m_bar(new QProgressBar(this)),
      m_closeTimer(new QTimer(this)),
      m_stepTimer(new QTimer(this))
{
    const QString caption = QStringLiteral("Oczekiwanie na dostęp do danych ...");
    setWindowTitle(caption);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(caption, this));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);
    setMinimumWidth(360);

    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(qMax(0, waitMilliseconds));
    // For 2000 ms, a step comes every 500 ms. qMax(1, …) keeps waits under 4 ms from getting a
    // zero interval, which would fire on every event loop pass.
    m_stepTimer->setInterval(qMax(1, waitMilliseconds / 4));
    connect(m_closeTimer, &QTimer::timeout, this, &QDialog::accept);
    // Capped at 100 in case steps outrun the close.
    connect(m_stepTimer, &QTimer::timeout, this, [this] { m_bar->setValue(qMin(100, m_bar->value() + 25)); });
}

int TDeadlockWaitForm::exec()
{
    // A waiting time of zero or less would leave a window without a close button
    // open for good: there is nothing to wait for, so it closes at once.
    if (m_waitMilliseconds <= 0)
        return QDialog::Accepted;
    return QDialog::exec();
}

int TDeadlockWaitForm::progress() const
{
    return m_bar->value();
}

void TDeadlockWaitForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Repeated show events do not restart the timers.
    if (!m_closeTimer->isActive()) {
        m_closeTimer->start();
        m_stepTimer->start();
    }
}

void InstallDeadlockWaitWindow()
{
    SetDeadlockWaitHandler([] {
        // The form lives on the stack for exactly one exec.
        TDeadlockWaitForm form(LockWaitTime());
        form.exec();
    });
}

} // namespace wx::core
