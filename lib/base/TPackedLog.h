#pragma once
// The application's diagnostic log: one text file per calendar day in the log folder,
// named <BaseName>_<YYYYMMDD>.log, opened, appended and closed for every line, with a
// header block at the top of each new file. Older day files are packed into 7z
// archives in the archive folder. Writing never throws: a line that cannot be written
// is lost and the operation that logged goes on. The first line lost in the log's
// life (a full disk) is told through the message seam, in Polish with the reason,
// once the program is back in its event loop; an exception record is added whole
// or not at all.
//
// Each line: "YY/MM/DD HH:MM:SS ZZZ" (with the regional date and time separators), the
// level right-aligned in 4 characters, " > ", the text, CR LF; code page 1250.
// "log.settings" in the log folder (section BaseName) sets "skipduplicates",
// "loglevel" and "keepdays" at construction.

#include "lib/base/HostIdentity.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QObject;

namespace wx {

// What the log takes from its surroundings. The defaults read the real ones;
// tests give a clock of their own to pass midnight.
struct LogEnvironment {
    std::function<QDateTime()> clock;          // empty: the local time
    QString dateSeparator = QStringLiteral("/"); // regional date separator of the timestamp
    QString timeSeparator = QStringLiteral(":"); // regional time separator of the timestamp
    QString shortDateFormat = QStringLiteral("yyyy-MM-dd"); // "Created" line, Qt date format
    QString longTimeFormat = QStringLiteral("HH:mm:ss");    // "Created" line, Qt time format
    std::optional<HostIdentity> host;          // empty: HostIdentity::current()
};

class TPackedLog {
public:
    // The ordinary message level; LogMsg, LogText, LogValue and LogException use it.
    static constexpr int kMessageLevel = 255;
    // Level of the log's own packing errors.
    static constexpr int kPackErrorLevel = 0;

    // An empty log folder is <exe dir>logs, an empty archive folder <logFolder>/arch;
    // both are created. Reads "log.settings" and packs day files older than KeepDays.
    TPackedLog(const QString &logFolder, const QString &baseName, const QString &archiveFolder = {},
               LogEnvironment environment = {});
    ~TPackedLog();
    TPackedLog(const TPackedLog &) = delete;
    TPackedLog &operator=(const TPackedLog &) = delete;

    // Writes one line at the level (0..255).
    void Log(const QString &text, int level);
    // Writes the lines as one block, all of them or none; the one entry point
    // of every line.
    void LogLines(const QStringList &texts, int level);
    void LogMsg(const QString &text) { Log(text, kMessageLevel); }
    void LogText(const QString &text) { Log(text, kMessageLevel); }
    // "name=value", or "name=null" for a null value.
    void LogValue(const QString &name, const QVariant &value);
    // "[EXCEPTION]", "  component:" (only with a sender), "  kind     :",
    // "  message  :", "  info     :".
    void LogException(const QObject *sender, const std::exception &e, const QString &info);
    void LogException(const QObject *sender, const QString &kind, const QString &message, const QString &info);

    // Re-reads "log.settings"; setting KeepDays runs the clean-up.
    void LoadSettings();

    const QString &LogFolder() const { return m_logFolder; }
    const QString &ArchiveFolder() const { return m_archiveFolder; }
    const QString &BaseName() const { return m_baseName; }
    QString LogName() const;
    QDate FileDate() const;
    QString LastText() const;

    bool LogAll() const;
    void SetLogAll(bool on);
    int LogLevel() const;
    void SetLogLevel(int level);
    bool SkipDuplicated() const;
    void SetSkipDuplicated(bool on);
    int KeepDays() const;
    // Stores the number of past days whose files stay unpacked and packs every other
    // day file (a negative number packs them all, today's too).
    void SetKeepDays(int days);

    // <LogFolder>/<BaseName>_<YYYYMMDD>.log
    QString dayFilePath(QDate day) const;

private:
    QDateTime now() const;
    bool passesLevelFilter(int level) const;
    QString headerBlock(const QDateTime &when) const;
    QString lineText(const QString &text, int level, const QDateTime &when) const;

    // These run with m_lock held (or inside the constructor).
    bool AppendLine(const QString &text, int level, const QDateTime &when);
    bool AppendLines(const QStringList &texts, int level, const QDateTime &when);
    void PackCurrentFile(const QDateTime &when);
    void PackFile(const QString &filePath, const QDateTime &when);
    void cleanUp();
    QString freeArchivePath(const QString &dayFileName) const;
    void tellFailure(const QString &notice);

    const LogEnvironment m_environment;
    const QString m_baseName;
    const std::unique_ptr<QObject> m_noticeContext; // a notice queued to it goes with the log
    QString m_logFolder;
    QString m_archiveFolder;

    mutable std::mutex m_lock; // guards everything below
    QString m_logName;
    QDate m_fileDate;
    QString m_lastText;
    bool m_logAll = true;
    int m_logLevel = 1;
    bool m_skipDuplicated = true;
    int m_keepDays = 7;
    bool m_failureTold = false; // a lost line was told about
    QString m_notice;           // to tell once the lock is left
};

} // namespace wx
