#pragma once
// The window shown while a call to the database server gets no answer, or a
// call on a local database waits on another program that uses it: what is
// happening, a busy bar and "Rezygnacja". It closes by itself once the call
// ends; "Rezygnacja" (or Escape, or the program stopped by a signal) gives the
// call up, which closes the connection on this side, and the program closes
// without questions: nothing more can be stored without the database. What the
// server held uncommitted it keeps, locks and all, until it notices the
// connection gone, and then drops. A commit may have reached the database
// although its answer did not come: the window then names the operation that
// may have been saved, and giving up keeps a note of it for the next login. A
// local database's window says that it waits on another program and what
// lets the database go.

#include "src/core/connection/UncertainSave.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace wx::core {

class ServerWaitForm : public QDialog {
    Q_OBJECT
public:
    // `database` as opened; `uncertain`: the save whose commit waits, when
    // the call is a commit.
    ServerWaitForm(const QString &database, std::function<bool()> finished,
                   const std::optional<UncertainSave> &uncertain, QWidget *parent = nullptr);

    // Shows the window until the call ends (true) or the user gives it up (false).
    bool Wait();

    QLabel *lblText() const { return m_text; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    std::function<bool()> m_finished;
    QLabel *m_text;
    QPushButton *m_btnCancel;
    QTimer *m_poll;
};

struct ServerWaitSetup {
    // The desk the program works as; 0 while not known.
    std::function<int()> desk;
    // Where the note of a save given up is kept (UncertainSaveNote).
    QString notePath;
    // Closes the program once the user gave up a call on `database`.
    std::function<void(const QString &database)> giveUp;
};

// Makes every call to a database that gets no answer show this window.
void InstallServerWaitWindow(ServerWaitSetup setup);

} // namespace wx::core
