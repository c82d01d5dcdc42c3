#include "lib/base/TPackedLog.h"

#include "lib/base/AppDefaults.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"
#include "lib/base/FileAppend.h"
#include "lib/base/FileErrorText.h"
#include "lib/base/IniFile.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/SevenZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSet>

#include <utility>

namespace wx {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString headerLine(const QString &label, const QString &value)
{
    // Labels are 13 characters wide: the name padded to 11, then ": ".
    return label.leftJustified(11, QLatin1Char(' ')) + QStringLiteral(": ") + value + kCrLf;
}

QString folderOrDefault(const QString &folder, const QString &fallback)
{
    return QDir::cleanPath(folder.isEmpty() ? fallback : folder);
}

} // namespace

TPackedLog::TPackedLog(const QString &logFolder, const QString &baseName, const QString &archiveFolder,
                       LogEnvironment environment)
    : m_environment(std::move(environment)), m_baseName(baseName), m_noticeContext(std::make_unique<QObject>())
{
    m_logFolder = folderOrDefault(logFolder, QCoreApplication::applicationDirPath() + QStringLiteral("/logs"));
    m_archiveFolder = folderOrDefault(archiveFolder, m_logFolder + QStringLiteral("/arch"));
    // A folder that cannot be made shows up as lines that cannot be written, which
    // the log never lets break the program.
    QDir().mkpath(m_logFolder);
    QDir().mkpath(m_archiveFolder);
    m_fileDate = now().date();
    m_logName = dayFilePath(m_fileDate);
    LoadSettings();
}

TPackedLog::~TPackedLog() = default;

QDateTime TPackedLog::now() const
{
    return m_environment.clock ? m_environment.clock() : QDateTime::currentDateTime();
}

QString TPackedLog::dayFilePath(QDate day) const
{
    return m_logFolder + QLatin1Char('/') + m_baseName + QLatin1Char('_') + day.toString(QStringLiteral("yyyyMMdd"))
           + QStringLiteral(".log");
}

void TPackedLog::LoadSettings()
{
    const IniFile settings(m_logFolder + QStringLiteral("/log.settings"));
    SetSkipDuplicated(settings.readBool(m_baseName, QStringLiteral("skipduplicates"), false));
    SetLogLevel(settings.readInteger(m_baseName, QStringLiteral("loglevel"), 0));
    SetKeepDays(settings.readInteger(m_baseName, QStringLiteral("keepdays"), 7));
}

bool TPackedLog::passesLevelFilter(int level) const
{
    if (m_logAll)
        return true;
    return !(m_logLevel < 3 && level > m_logLevel && level != kMessageLevel);
}

void TPackedLog::Log(const QString &text, int level)
{
    LogLines({text}, level);
}

void TPackedLog::LogLines(const QStringList &texts, int level)
{
    QString notice;
    {
        const std::lock_guard guard(m_lock);
        if (!passesLevelFilter(level))
            return;
        const QDateTime when = now();
        if (when.date() != m_fileDate) {
            PackCurrentFile(when);
            m_fileDate = when.date();
            m_logName = dayFilePath(m_fileDate);
        }
        QStringList written;
        QString previous = m_lastText;
        for (const QString &text : texts) {
            if (m_skipDuplicated && text == previous)
                continue;
            written << text;
            previous = text;
        }
        if (!written.isEmpty())
            AppendLines(written, level, when);
        notice = std::exchange(m_notice, QString());
    }
    // Told outside the lock: the message may itself write to the log.
    if (!notice.isEmpty())
        tellFailure(notice);
}

void TPackedLog::LogValue(const QString &name, const QVariant &value)
{
    LogMsg(value.isNull() ? name + QStringLiteral("=null") : name + QLatin1Char('=') + value.toString());
}

void TPackedLog::LogException(const QObject *sender, const std::exception &e, const QString &info)
{
    LogException(sender, exceptionClassName(e), exceptionMessage(e), info);
}

void TPackedLog::LogException(const QObject *sender, const QString &kind, const QString &message, const QString &info)
{
    // One record, added whole or not at all: a full disk never leaves its
    // header without the message.
    QStringList lines{QStringLiteral("[EXCEPTION]")};
    if (sender)
        lines << QStringLiteral("  component:") + QString::fromLatin1(sender->metaObject()->className());
    lines << QStringLiteral("  kind     :") + kind << QStringLiteral("  message  :") + message
          << QStringLiteral("  info     :") + info;
    LogLines(lines, kMessageLevel);
}

QString TPackedLog::headerBlock(const QDateTime &when) const
{
    const HostIdentity &host = m_environment.host ? *m_environment.host : HostIdentity::current();
    return headerLine(QStringLiteral("File"), QCoreApplication::applicationFilePath())
           + headerLine(QStringLiteral("Version"), GetAppFileVersion())
           + headerLine(QStringLiteral("Computer"), host.computer) + headerLine(QStringLiteral("IP"), host.ip)
           + headerLine(QStringLiteral("Local user"), host.user) + headerLine(QStringLiteral("Domain"), host.domain)
           + headerLine(QStringLiteral("Created"), when.toString(m_environment.shortDateFormat) + QLatin1Char(' ')
                                                      + when.toString(m_environment.longTimeFormat))
           + QString(56, QLatin1Char('*')) + kCrLf;
}

QString TPackedLog::lineText(const QString &text, int level, const QDateTime &when) const
{
    const QDate d = when.date();
    const QTime t = when.time();
    const QString &ds = m_environment.dateSeparator;
    const QString &ts = m_environment.timeSeparator;
    const QString stamp = twoDigits(d.year() % 100) + ds + twoDigits(d.month()) + ds + twoDigits(d.day())
                          + QLatin1Char(' ') + twoDigits(t.hour()) + ts + twoDigits(t.minute()) + ts
                          + twoDigits(t.second()) + QLatin1Char(' ')
                          + QString::number(t.msec()).rightJustified(3, QLatin1Char('0'));
    return stamp + QString::number(level).rightJustified(4, QLatin1Char(' ')) + QStringLiteral(" > ") + text + kCrLf;
}

bool TPackedLog::AppendLine(const QString &text, int level, const QDateTime &when)
{
    return AppendLines({text}, level, when);
}

bool TPackedLog::AppendLines(const QStringList &texts, int level, const QDateTime &when)
{
    const bool isNewFile = !QFileInfo::exists(m_logName);
    QString block = isNewFile ? headerBlock(when) : QString();
    for (const QString &text : texts)
        block += lineText(text, level, when);
    const QString failure = appendToFile(m_logName, toCp1250(block));
    if (!failure.isEmpty()) {
        // Told once in the program's run: the lines after it go the same way.
        if (!m_failureTold) {
            m_failureTold = true;
            m_notice = QStringLiteral("Nie można zapisać dziennika programu w pliku %1: %2.\nProgram pracuje dalej, "
                                      "ale dopóki przyczyna nie zostanie usunięta, dziennik nie jest prowadzony.")
                           .arg(QDir::toNativeSeparators(m_logName), polishFileError(failure));
        }
        return false;
    }
    m_lastText = texts.last();
    return true;
}

void TPackedLog::tellFailure(const QString &notice)
{
    // Windows belong to the main thread, and the line that failed may have
    // been written from the middle of anything: the notice waits for the event
    // loop of the thread that made the log, and goes with the log.
    QMetaObject::invokeMethod(
        m_noticeContext.get(), [notice] { MsgDlgSimple(notice, MsgDlgType::Warning, MsgDlgBtn::OK); },
        Qt::QueuedConnection);
}

void TPackedLog::PackCurrentFile(const QDateTime &when)
{
    AppendLine(QStringLiteral("File will be moved\\packed into archive -> ") + m_archiveFolder, kMessageLevel, when);
    PackFile(m_logName, when);
}

QString TPackedLog::freeArchivePath(const QString &dayFileName) const
{
    // A day packed before (the program restarted and packed it again) keeps its
    // earlier archive: the later one gets a numbered name beside it.
    const QString stem = m_archiveFolder + QLatin1Char('/') + QFileInfo(dayFileName).completeBaseName();
    QString path = stem + QStringLiteral(".7z");
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".7z");
    return path;
}

void TPackedLog::PackFile(const QString &filePath, const QDateTime &when)
{
    try {
        const QString entryName = QFileInfo(filePath).fileName();
        QDir().mkpath(m_archiveFolder);
        packFileTo7z(filePath, freeArchivePath(entryName), entryName);
        if (!QFile::remove(filePath))
            throw InOutError(QStringLiteral("Cannot delete %1").arg(filePath));
    } catch (const std::exception &e) {
        AppendLine(QStringLiteral("PackFile ") + exceptionClassName(e) + QStringLiteral(" > ") + exceptionMessage(e),
                   kPackErrorLevel, when);
    }
}

void TPackedLog::cleanUp()
{
    const QDate today = now().date();
    QSet<QString> keep;
    for (int d = 0; d <= m_keepDays; ++d)
        keep.insert(QFileInfo(dayFilePath(today.addDays(-d))).fileName().toUpper());

    const QDir folder(m_logFolder);
    const QStringList found = folder.entryList({m_baseName + QStringLiteral("_*.log")}, QDir::Files, QDir::Name);
    for (const QString &name : found)
        if (!keep.contains(name.toUpper()))
            PackFile(folder.filePath(name), now());
}

QString TPackedLog::LogName() const
{
    const std::lock_guard guard(m_lock);
    return m_logName;
}

QDate TPackedLog::FileDate() const
{
    const std::lock_guard guard(m_lock);
    return m_fileDate;
}

QString TPackedLog::LastText() const
{
    const std::lock_guard guard(m_lock);
    return m_lastText;
}

bool TPackedLog::LogAll() const
{
    const std::lock_guard guard(m_lock);
    return m_logAll;
}

void TPackedLog::SetLogAll(bool on)
{
    const std::lock_guard guard(m_lock);
    m_logAll = on;
}

int TPackedLog::LogLevel() const
{
    const std::lock_guard guard(m_lock);
    return m_logLevel;
}

void TPackedLog::SetLogLevel(int level)
{
    const std::lock_guard guard(m_lock);
    m_logLevel = level;
}

bool TPackedLog::SkipDuplicated() const
{
    const std::lock_guard guard(m_lock);
    return m_skipDuplicated;
}

void TPackedLog::SetSkipDuplicated(bool on)
{
    const std::lock_guard guard(m_lock);
    m_skipDuplicated = on;
}

int TPackedLog::KeepDays() const
{
    const std::lock_guard guard(m_lock);
    return m_keepDays;
}

void TPackedLog::SetKeepDays(int days)
{
    const std::lock_guard guard(m_lock);
    m_keepDays = days;
    cleanUp();
}

} // namespace wx
