#pragma once
// The upload to the office's host: "host.ini" beside the executable names the
// host exchange program, which the program starts with "/L" in the program's own
// folder and waits for in the waiting window (RunAndWait): "Anuluj" stops it,
// and so does its time limit, and the user is told the data may not have been
// sent.
//
//   [default]
//   id=<the office's identifier at the host>
//   [import]
//   folder=<an import folder>
//   [export]
//   cmd=<full path of the host exchange program>
//
// The program is started directly with an argument list, never through a shell.
// Owned by the main window.

#include "src/core/helpers/WaitForProcess.h"

#include <QString>

namespace wx::core {

// How long the host exchange program may run: it sends one upload.
inline constexpr int kHostUploadLimitMs = 10 * 60 * 1000;

class THostDataManager {
public:
    static constexpr auto kHostIniName = "host.ini";
    static constexpr auto kUploadArgument = "/L";

    // Reads "host.ini" in the folder; a missing file leaves the upload disabled.
    explicit THostDataManager(const QString &exeFolder);

    // The upload is enabled when the "cmd" program exists.
    bool IsUploadEnabled() const { return m_uploadEnabled; }
    const QString &HostId() const { return m_hostId; }
    const QString &ImportFolder() const { return m_importFolder; }
    const QString &ExportCommand() const { return m_exportCommand; }

    // When enabled, runs the host exchange program to its end, then shows
    // "Dane zostały wysłane." when it could be started, or "Wystąpił błąd podczas
    // przesyłania danych." when it could not; one stopped at its limit or by
    // "Anuluj" is told as such. Does nothing when disabled.
    void Upload();

private:
    // Returns once the program has ended or been stopped; each failure logged.
    ProcessEnd runExportCommand() const;

    QString m_hostId;
    QString m_importFolder;
    QString m_exportCommand;
    bool m_uploadEnabled = false;
};

} // namespace wx::core
