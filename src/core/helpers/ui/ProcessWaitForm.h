#pragma once
// The window shown while an outside program works for the program (the NBP
// downloader, the database backup): what is being done, a busy bar and
// "Anuluj", which stops the program. It closes itself when the program ends or
// its time limit passes; while it is up, the other windows take no input.

#include "src/core/helpers/WaitForProcess.h"

#include <QDialog>

class QLabel;
class QProcess;
class QPushButton;

namespace wx::core {

class ProcessWaitForm : public QDialog {
    Q_OBJECT
public:
    ProcessWaitForm(QProcess &process, const QString &text, const QDeadlineTimer &deadline, QWidget *parent = nullptr);

    // Shows the window until the process ends, the deadline passes or the user
    // cancels; returns which of them came first.
    ProcessEnd Wait();

    QLabel *lblText() const { return m_text; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void reject() override;

private:
    QProcess &m_process;
    QDeadlineTimer m_deadline;
    QLabel *m_text;
    QPushButton *m_btnCancel;
    ProcessEnd m_end = ProcessEnd::Finished;
};

// Makes every RunAndWait show this window (the information window, when it is
// up, steps aside meanwhile).
void InstallProcessWaitWindow();

} // namespace wx::core
