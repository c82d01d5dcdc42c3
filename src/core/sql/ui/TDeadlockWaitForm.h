#pragma once
// The window shown while another workstation holds the rows an operation needs:
// a progress bar that fills in four steps and closes itself after the waiting time.

#include <QDialog>

class QProgressBar;
class QTimer;

namespace wx::core {

class TDeadlockWaitForm : public QDialog {
    Q_OBJECT
public:
    explicit TDeadlockWaitForm(int waitMilliseconds, QWidget *parent = nullptr);

    int exec() override;
    int progress() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_waitMilliseconds;
    QProgressBar *m_bar;
    QTimer *m_closeTimer;
    QTimer *m_stepTimer;
};

// Makes the lock-conflict wait (ShowDeadlockWait) show this window for the
// waiting time.
void InstallDeadlockWaitWindow();

} // namespace wx::core
