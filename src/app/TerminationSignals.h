#pragma once
// SIGTERM, SIGINT and SIGHUP (a service manager or the desktop session stopping
// the program, Ctrl+C in its terminal) become the Qt signal Received on the
// main thread: the handler only writes the signal's number into a pipe, which a
// socket notifier reads in the event loop, where the program closes as it
// pleases.
//
// The database client library puts handlers of its own in place for SIGTERM
// and SIGINT at its first call; they would cut every connection under the
// program's feet. The program therefore lets the library make that call
// before the first Install() (db::LetClientLibrarySetItsSignalHandlers), and
// calls Install() again once connected, so that the program's handlers are
// the ones that run.
//
// One watcher at a time per process; main thread only.

#include <QObject>

#include <signal.h>

#include <array>

class QSocketNotifier;

namespace wx::app {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // The signals watched.
    static constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

    explicit TerminationSignals(QObject *parent = nullptr);
    // Puts back the handlers found by the first Install.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // (Re)installs the handlers; false (logged) when the pipe could not be made.
    bool Install();

signals:
    void Received(int signalNumber);

private:
    void readPipe();

    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_installed = false;
    std::array<struct sigaction, kSignals.size()> m_previous{};
};

} // namespace wx::app
