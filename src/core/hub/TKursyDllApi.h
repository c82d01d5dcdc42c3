#pragma once
// The rates client: the outside program that publishes the office's rates, named
// by its path. The hub makes one on first use (TAppCenter::GetRateLink). The
// program is started without arguments (never through a shell); its output
// lines go to the log. It runs in the waiting window (RunAndWait), whose
// "Anuluj" stops it, and one still running after its time limit is stopped;
// either way the user is told the rates may not have been sent.

#include <QString>

namespace wx::core {

// How long the rates client may run: it sends one table over the network.
inline constexpr int kRateClientLimitMs = 120000;

class TKursyDllApi {
public:
    // Logs the file name followed by " exists" or " not found".
    TKursyDllApi(QString fileName, bool clientFlag, int limitMs = kRateClientLimitMs);

    const QString &FileName() const { return m_fileName; }
    // The program was there when this was made.
    bool Exists() const { return m_exists; }
    bool ClientFlag() const { return m_clientFlag; }
    void SetClientFlag(bool flag) { m_clientFlag = flag; }

    // Runs the program and waits for it; its exit code, or -1 when the program
    // was missing at creation, could not be started or crashed (each logged),
    // or was stopped at its limit or by "Anuluj" (logged and told).
    int SendRatesToServer();

private:
    QString m_fileName;
    bool m_exists;
    bool m_clientFlag;
    int m_limitMs;
};

} // namespace wx::core
