#pragma once
// The window shown while a call to the database takes longer than a moment:
// what is happening, a busy bar and "Rezygnacja". A long operation (a year's
// report, an update of the data over many days, a year change) looks the same
// as a database that does not answer, so the window first says that the
// operation is still running and the program waits for it. Only once the
// wait is longer than what a program killed while it used a local database
// holds it (kKilledProgramReleaseMs) does it say that the database (the
// server) does not answer and, for a local one, that another program that
// stopped working holds it until all programs using it are closed. It closes
// by itself once the call ends; "Rezygnacja" (or Escape, or the program
// stopped by a signal) gives the call up, which closes the connection on this
// side, and the program closes without questions: nothing more can be stored
// without the database. What the server held uncommitted it keeps, locks and
// all, until it notices the connection gone, and then drops. A commit may
// have reached the database although its answer did not come: the window then
// names the operation that may have been saved, and giving up keeps a note of
// it for the next login.

#include "platform/db/ServerWait.h"
#include "src/core/connection/UncertainSave.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace wx::core {

// How long after it shows (the call having waited its quiet moment before)
// the window says that the database does not answer.
constexpr int kSaysNotAnsweringAfterMs = db::kKilledProgramReleaseMs - db::kQuietServerWaitMs;

class ServerWaitForm : public QDialog {
    Q_OBJECT
public:
    // `database` as opened; `uncertain`: the save whose commit waits, when
    // the call is a commit; `notAnsweringAfterMs`: how long after it shows the
    // window says that the database does not answer.
    ServerWaitForm(const QString &database, std::function<bool()> finished,
                   const std::optional<UncertainSave> &uncertain, int notAnsweringAfterMs = kSaysNotAnsweringAfterMs,
                   QWidget *parent = nullptr);

    // Shows the window until the call ends (true) or the user gives it up (false).
    bool Wait();

    QLabel *lblText() const { return m_text; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    std::function<bool()> m_finished;
    QString m_notAnsweringText;
    QLabel *m_text;
    QPushButton *m_btnCancel;
    QTimer *m_poll;
    QTimer *m_notAnswering;
};

struct ServerWaitSetup {
    // The desk the program works as; 0 while not known.
    std::function<int()> desk;
    // Where the note of a save given up is kept (UncertainSaveNote).
    QString notePath;
    // Closes the program once the user gave up a call on `database`.
    std::function<void(const QString &database)> giveUp;
    // How long after it shows the window says that the database does not answer.
    int notAnsweringAfterMs = kSaysNotAnsweringAfterMs;
};

// Makes every call to a database that gets no answer show this window.
void InstallServerWaitWindow(ServerWaitSetup setup);

} // namespace wx::core
