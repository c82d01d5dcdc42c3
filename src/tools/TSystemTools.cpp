/*
 * Carries out the system tools: removing the last working day, backing the database up to a folder
 * or sending a copy to a server, moving this workstation to another desk number, and clearing
 * orphaned settlements. Database work goes through a SystemToolsDb built on first use. Windows,
 * the clock, disk space and the program's connection come in through Hooks, and the constructor
 * fills in defaults for the clock, disk space and the information window. BackupDatabase picks
 * either sendToServer or backupToFolder, and both run the backup tool inside withConnectionClosed.
 * Results reach the user through message boxes and the log, while the returned booleans only say
 * whether the work was done.
 */
#include "src/tools/TSystemTools.h"

#include "lib/base/AppLog.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/OvMsgBox.h"
#include "platform/db/DbError.h"
#include "src/core/helpers/OperationChecks.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/TTerminaleDb.h"
#include "src/tools/BackupFileName.h"
#include "src/tools/DatabaseLocation.h"
#include "src/tools/SystemToolsDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace wx::tools {

namespace {

// The right that ClearBankSettlements demands; whether it is held is decided by the hasRight hook.
constexpr int kRightSystemTools = 7;

// User-facing texts; the failure texts can have the tool's own reason appended by withReason.
const QString kToolMissing = QStringLiteral("Nie znaleziono aplikacji do przesyłania danych na serwer.");
const QString kTransferFailed = QStringLiteral("Wysłanie bazy na serwer się nie powiodło.");
const QString kBackupFailed = QStringLiteral("Archiwzacja zakończyła się niepowodzeniem!");
const QString kBackupCancelled = QStringLiteral("Archiwizację przerwano - kopia bazy danych nie została zapisana.");
const QString kTransferCancelled = QStringLiteral("Wysyłanie bazy na serwer przerwano.");

// Below this a disk is full whatever the backup needs.
constexpr qint64 kNearlyFullBytes = 1024 * 1024;

// The failure as the task words it, then the tool's own reason.
QString withReason(const QString &failure, const QString &reason)
{
    // An empty reason leaves the failure text unchanged; otherwise a blank line separates them,
    // e.g. kTransferFailed, two newlines, then the tool's reason.
    return reason.isEmpty() ? failure : failure + QStringLiteral("\n\n") + reason;
}

QString sizeText(qint64 bytes)
{
    // Below 1024 bytes the size is shown in whole bytes, e.g. 512 gives "512 B". Larger sizes use
    // Polish formatting with one decimal and 1024-based units, so 1536 gives about "1,5 KB".
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    return QLocale(QLocale::Polish).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

std::optional<TSystemTools::DiskSpace> storageOf(const QString &folder)
{
    const QStorageInfo storage(folder);
    // An invalid path or a drive that is not ready gives no value, which callers read as "cannot
    // tell" and so skip their space checks.
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return TSystemTools::DiskSpace{storage.bytesAvailable(), storage.bytesTotal(), storage.rootPath()};
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // A path that is not a directory is refused even if writable, and so is a directory without
    // write permission.
    return info.isDir() && info.isWritable();
}

} // namespace

TSystemTools::TSystemTools(core::IDatabase &database, core::TAppParams &params, Setup setup, Hooks hooks)
    : m_database(database), m_params(params), m_setup(std::move(setup)), m_hooks(std::move(hooks))
{
    // Missing hooks get defaults, so later code can call now, diskSpace, showInfo and hideInfo
    // without testing them. The other hooks may stay empty, and every caller tests those before
    // use.
    if (!m_hooks.now)
        m_hooks.now = &QDateTime::currentDateTime;
    if (!m_hooks.diskSpace)
        m_hooks.diskSpace = &storageOf;
    if (!m_hooks.showInfo)
        m_hooks.showInfo = [](const QString &) {};
    if (!m_hooks.hideInfo)
        m_hooks.hideInfo = [] {};
}

TSystemTools::~TSystemTools() = default;

SystemToolsDb &TSystemTools::db()
{
    // Created once and kept for the object's lifetime, so every operation shares the same
    // SystemToolsDb over m_database.
    if (!m_db)
        m_db = std::make_unique<SystemToolsDb>(m_database);
    return *m_db;
}

void TSystemTools::RemoveLastDay()
{
    // An invalid date means there is no working day at all, so nothing is attempted.
    const QDate day = db().LastDay();
    if (!day.isValid()) {
        ShowErrorMsg(QStringLiteral("Brak dnia roboczego do usunięcia."));
        return;
    }
    // The desks working on that day would go on booking into rows that are gone.
    const QList<int> open = db().OtherDesksOpenOn(day, m_params.Login().DeskNo());
    // Desk numbers are joined in the order returned, e.g. desks 2 and 5 give "kasy: 2, 5".
    if (!open.isEmpty()) {
        QStringList numbers;
        for (int desk : open)
            numbers << QString::number(desk);
        ShowErrorMsg(QStringLiteral("Dzień %1 jest otwarty na innych stanowiskach (kasy: %2) - nie można go usunąć.")
                         .arg(day.toString(QStringLiteral("yyyy-MM-dd")), numbers.join(QStringLiteral(", "))));
        return;
    }
    // A removal refused because the day is not empty arrives as a DbError whose message contains
    // DAY_NOT_EMPTY and gets its own text; any other DbError shows its raw message. Exceptions of
    // other types are not caught here.
    try {
        db().RemoveLastDay();
    } catch (const db::DbError &e) {
        LogException(nullptr, e, QStringLiteral("RemoveLastDay"));
        if (e.message().contains(QStringLiteral("DAY_NOT_EMPTY")))
            ShowErrorMsg(QStringLiteral("Ostatni dzień roboczy zawiera transakcje, dokumenty kasowe lub transfery - "
                                        "nie można go usunąć."));
        else
            ShowErrorMsg(QStringLiteral("Nie udało się usunąć ostatniego dnia roboczego.\r\n") + e.message());
        return;
    }
    // After a successful removal the program must be restarted. The quit hook is optional: without
    // it the message still appears, but the program keeps running.
    MsgDlg(QStringLiteral("Operacja została wykonana proprawnie.\r\nProgram zostanie zamknięty.\r\nUruchom go ponownie."),
           MsgDlgType::Information, MsgDlgBtn::OK, 0);
    if (m_hooks.quitApplication)
        m_hooks.quitApplication();
}

bool TSystemTools::BackupDatabase(bool reconnectAfterwards)
{
    const QString backupComputer = m_params.Param(core::param::kArchiveComputerName).GetAsString().trimmed();
    // When an archive computer is named, only that computer backs up; the name is trimmed and
    // compared without regard to case. An empty name lets any workstation go on. Returning false
    // here shows no message.
    if (!backupComputer.isEmpty() && backupComputer.compare(m_setup.computerName, Qt::CaseInsensitive) != 0)
        return false;
    // With transfer enabled the copy goes to the server instead of a folder, so only one of the
    // two is done on each call.
    if (m_params.Param(core::param::kDatabaseTransferEnabled).GetAsBoolean())
        return sendToServer(reconnectAfterwards);
    return backupToFolder(reconnectAfterwards);
}

std::optional<GbakTool> TSystemTools::FindBackupTool() const
{
    // Paths are tried in order, the main one before the alternative; an empty path is skipped.
    for (const QString &path : {m_setup.backupTool, m_setup.backupToolAlternative}) {
        GbakTool tool(path);
        if (!path.isEmpty() && tool.IsInstalled())
            return tool;
    }
    return std::nullopt;
}

qint64 TSystemTools::databaseBytes()
{
    // Any std::exception is logged and read as size 0. fullDiskNote then compares the free space
    // only against kNearlyFullBytes, and its note leaves the database size out.
    try {
        return db().DatabaseBytes();
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("DatabaseBytes"));
        return 0;
    }
}

QString TSystemTools::fullDiskNote(const QString &folder, qint64 databaseBytes) const
{
    // The tool removes what it wrote when it gives up, so the disk has its room
    // back by now: it was full if it cannot take the database.
    const std::optional<DiskSpace> space = m_hooks.diskSpace(folder);
    // Example: 500 MB free with a 2 GB database gives a note; 3 GB free gives none; 512 KB free is
    // always reported as full. Unknown space gives no note.
    if (!space || (space->available >= kNearlyFullBytes && space->available >= databaseBytes))
        return {};
    QString note = QStringLiteral("Brak miejsca na dysku %1 (folder %2): wolne %3")
                       .arg(space->root, QDir::toNativeSeparators(folder), sizeText(space->available));
    if (databaseBytes > 0)
        note += QStringLiteral(", a baza danych zajmuje %1").arg(sizeText(databaseBytes));
    return note + QLatin1Char('.');
}

bool TSystemTools::withConnectionClosed(bool reconnectAfterwards, const std::function<bool()> &work)
{
    // The hook is told whether a reopen will follow, and it runs before the information window
    // appears.
    if (m_hooks.closeConnection)
        m_hooks.closeConnection(reconnectAfterwards);
    m_hooks.showInfo(QStringLiteral("Archiwizacja bazy ..."));
    bool done = false;
    // The catch-all does the same steps as the normal ending, reopening the connection and hiding
    // the window, before the exception goes on to the caller.
    try {
        done = work();
    } catch (...) {
        if (reconnectAfterwards && m_hooks.openConnection)
            m_hooks.openConnection();
        m_hooks.hideInfo();
        throw;
    }
    if (reconnectAfterwards && m_hooks.openConnection)
        m_hooks.openConnection();
    m_hooks.hideInfo();
    return done;
}

bool TSystemTools::sendToServer(bool reconnectAfterwards)
{
    const std::optional<GbakTool> tool = FindBackupTool();
    if (!tool) {
        ShowErrorMsg(kToolMissing);
        return false;
    }
    // TransferTarget is parsed into host and folder. With no folder there is nowhere to restore,
    // so the transfer fails before the connection is touched.
    const DatabaseLocation target = DatabaseLocation::Parse(m_setup.transferTarget);
    if (target.path.isEmpty()) {
        LogMsg(QStringLiteral("Transfer bazy danych: brak miejsca docelowego (TransferTarget w registry.ini)"));
        ShowErrorMsg(kTransferFailed);
        return false;
    }
    // The backup file exists only in this temporary directory, which is removed when the function
    // returns, after the server restore has read it.
    QTemporaryDir work;
    if (!work.isValid()) {
        ShowErrorMsg(kTransferFailed);
        return false;
    }
    const QDateTime now = m_hooks.now();
    const QString backupFile = QDir(work.path()).filePath(BackupFileName(now));
    db::ConnectionParams restored;
    // The restored database is named from the same timestamp as the backup file and placed in the
    // target folder on the target host.
    restored.database = DatabaseLocation{target.host, target.path + QLatin1Char('/') + RestoredDatabaseName(now)}
                            .ConnectString();
    // The credentials go together: with no server user set, both user and password are the
    // connection's, so a server password on its own is ignored.
    restored.user = m_setup.serverUser.isEmpty() ? m_setup.connection.user : m_setup.serverUser;
    restored.password = m_setup.serverUser.isEmpty() ? m_setup.connection.password : m_setup.serverPassword;

    bool cancelled = false;
    QString reason;
    // The backup reads through the program's connection parameters while its own connection is
    // closed. A failed backup skips the restore, and either failure records whether the user
    // cancelled and the tool's reason.
    const bool sent = withConnectionClosed(reconnectAfterwards, [&] {
        const GbakTool::Result backup = tool->Backup(m_setup.connection, backupFile);
        if (!backup.succeeded) {
            cancelled = backup.cancelled;
            reason = backup.reason;
            LogMsg(QStringLiteral("Kopia bazy do wysłania nie powiodła się: ") + backup.errors);
            return false;
        }
        // A new name every time: a database already on the server is never replaced.
        const GbakTool::Result restore = tool->Restore(backupFile, restored);
        if (!restore.succeeded) {
            cancelled = restore.cancelled;
            reason = restore.reason;
            LogMsg(QStringLiteral("Odtworzenie bazy na serwerze nie powiodło się: ") + restore.errors);
            return false;
        }
        LogMsg(QStringLiteral("Baza wysłana na serwer: ") + restored.database);
        return true;
    });
    // A cancellation is reported as information, not as an error, and never carries the reason.
    if (sent)
        MsgDlg(QStringLiteral("Baza danych została wysłana na serwer:\r\n") + restored.database,
               MsgDlgType::Information, MsgDlgBtn::OK, 0);
    else if (cancelled)
        MsgDlg(kTransferCancelled, MsgDlgType::Information, MsgDlgBtn::OK, 0);
    else
        ShowErrorMsg(withReason(kTransferFailed, reason));
    return sent;
}

bool TSystemTools::chooseBackupFolder(QString &folder)
{
    // An absent folder dialog, or one the user cancels, stops the backup before any question is
    // asked.
    if (!m_hooks.chooseFolder || !m_hooks.chooseFolder(folder))
        return false;
    const int answer = MsgDlg(QStringLiteral("Czy zapamiętać wybrane ustawienia ?"), MsgDlgType::Confirmation,
                              MsgDlgBtn::Yes | MsgDlgBtn::No | MsgDlgBtn::Cancel, 0);
    // Yes stores the folder and saves only that parameter. No uses the folder for this backup
    // only. Cancel, or any other answer, stops the backup.
    if (answer == kMrYes) {
        m_params.SetBackupFolder(folder);
        m_params.SaveByCode(core::param::kBackupTargetFolder);
        return true;
    }
    return answer == kMrNo;
}

bool TSystemTools::backupToFolder(bool reconnectAfterwards)
{
    QString folder = m_params.BackupFolder().trimmed();
    // The saved folder is created if missing. The user is asked for a folder only when it is empty
    // or is still not a directory after that.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (!chooseBackupFolder(folder))
            return false;
        QDir().mkpath(folder);
    }
    // Refused while the connection is still open, so a refusal changes nothing.
    if (!isWritableFolder(folder)) {
        MsgDlg(QStringLiteral("Nie można zapisać kopii w katalogu ") + folder, MsgDlgType::Error, MsgDlgBtn::OK, 0);
        return false;
    }
    const std::optional<GbakTool> tool = FindBackupTool();
    if (!tool) {
        LogMsg(QStringLiteral("Brak programu gbak: ") + m_setup.backupTool);
        MsgDlg(kBackupFailed, MsgDlgType::Error, MsgDlgBtn::OK, 0);
        return false;
    }
    const DatabaseLocation source = DatabaseLocation::Parse(m_setup.connection.database);
    // The space check needs the size of the database file itself, so it runs only for a local
    // database on a drive whose space can be told.
    if (const std::optional<DiskSpace> space = m_hooks.diskSpace(folder); space && source.IsLocal()) {
        const qint64 needed = QFileInfo(source.path).size();
        if (space->available < needed) {
            MsgDlg(QStringLiteral("Brak miejsca na dysku ") + space->root, MsgDlgType::Error, MsgDlgBtn::OK, 0);
            return false;
        }
        // Below 2% free this only warns and the backup goes on, e.g. 1.5 GB free of 100 GB gives
        // 75 < 100. A zero total skips the warning.
        if (space->total > 0 && space->available * 50 < space->total)
            MsgDlg(QStringLiteral("Kończy się miejsce na dysku ") + space->root, MsgDlgType::Information, MsgDlgBtn::OK,
                   0);
    }
    const QString target = QDir(folder).filePath(BackupFileName(m_hooks.now()));
    // Read while the connection is open, for the note on a full disk.
    const qint64 sourceBytes = databaseBytes();
    bool cancelled = false;
    QString reason;
    const bool made = withConnectionClosed(reconnectAfterwards, [&] {
        // Written whole under a temporary name, then renamed: a broken backup
        // never passes for one.
        const GbakTool::Result result = tool->Backup(m_setup.connection, target);
        if (!result.succeeded) {
            cancelled = result.cancelled;
            reason = result.reason;
            // Only a write failure gets the disk note, placed before the tool's reason. On a disk
            // with room the note is empty and the reason stays as it was.
            if (const QString note = result.writeFailed ? fullDiskNote(folder, sourceBytes) : QString();
                !note.isEmpty())
                reason = withReason(note, reason);
            LogMsg(QStringLiteral("Kopia bazy nie powiodła się: ") + result.errors);
            return false;
        }
        LogMsg(QStringLiteral("Kopia bazy: ") + target);
        return true;
    });
    if (made)
        MsgDlg(QStringLiteral("Kopia bazy danych została zapisana w pliku:\r\n") + QDir::toNativeSeparators(target),
               MsgDlgType::Information, MsgDlgBtn::OK, 0);
    else if (cancelled)
        MsgDlg(kBackupCancelled, MsgDlgType::Information, MsgDlgBtn::OK, 0);
    else
        MsgDlg(withReason(kBackupFailed, reason), MsgDlgType::Error, MsgDlgBtn::OK, 0);
    return made;
}

bool TSystemTools::SetTerminalNumber(int deskNo)
{
    core::TTerminaleDb terminals(m_database);
    std::optional<core::TTerminal> terminal = terminals.GetTerminal(m_setup.computerName);
    // When this computer has no terminal record, or the number is unchanged, the call succeeds
    // without changing anything.
    if (!terminal || terminal->NRKASY == deskNo)
        return true;
    // A number held by another computer is refused; an empty holder name means the number is free.
    const QString holder = db().OtherHolderOfDesk(deskNo, m_setup.computerName);
    if (!holder.isEmpty()) {
        ShowErrorMsg(QStringLiteral("Numer kasy %1 ma już stanowisko %2.").arg(deskNo).arg(holder));
        return false;
    }
    // The drawer goes with the workstation: its earlier days go on under the
    // new number through the recorded renumbering. The working day's desk
    // rows move to the new number while no operation of the desk is stored
    // that day; once one is, the number waits for the next working day. A
    // working day another desk has closed is refused as any save on it.
    const QDate workDate = m_params.Login().WorkDate();
    const auto refuseClosedDay = [&](const core::ClosedWorkDay &closed) {
        ShowErrorMsg(core::ClosedWorkDayRefusal(closed));
        return false;
    };
    const auto refuseOperations = [&] {
        ShowErrorMsg(QStringLiteral("Kasa %1 ma już operacje w otwartym dniu %2 - numer kasy można zmienić w "
                                    "następnym dniu roboczym, przed pierwszą operacją.")
                         .arg(terminal->NRKASY)
                         .arg(formatShortDate(workDate)));
        return false;
    };
    const auto refuseNewNumbersDay = [&] {
        ShowErrorMsg(QStringLiteral("Kasa %1 ma już zapisany dzień %2.").arg(deskNo).arg(formatShortDate(workDate)));
        return false;
    };
    bool moveDay = false;
    // Without a valid working date no day checks run and moveDay stays false.
    if (workDate.isValid()) {
        if (const auto closed = core::ClosedWorkDayGuard(m_database, workDate).Look())
            return refuseClosedDay(*closed);
        const SystemToolsDb::DeskDay day = db().DeskDayOn(terminal->NRKASY, workDate);
        if (day.open && day.hasOperations)
            return refuseOperations();
        // A day the new number already has on the working day is another
        // drawer's: this desk would book into it.
        if (db().DeskHasRowsOn(deskNo, workDate))
            return refuseNewNumbersDay();
        // The day's rows move only when they exist and hold no operations. A day that is not open
        // but has operations passes the checks above, yet its rows stay under the old number.
        moveDay = day.exists && !day.hasOperations;
    }
    SystemToolsDb::RenumberOutcome outcome = SystemToolsDb::RenumberOutcome::Renumbered;
    try {
        // Another desk's save holding either desk's rows for a moment: the
        // whole renumbering again at once, as a save runs again.
        outcome = core::SaveRetryingAnotherDesksWork(
            [&] { return db().RenumberDesk(terminal->NAZWA, terminal->NRKASY, deskNo, workDate, moveDay); });
    } catch (const std::exception &e) {
        // Only the failure where another desk's work holds the rows becomes a message; any other
        // exception goes on to the caller unchanged.
        if (!core::IsAnotherDesksWork(e))
            throw;
        LogException(nullptr, e, QStringLiteral("TSystemTools.SetTerminalNumber"));
        core::ShowDeadlockWait();
        ShowErrorMsg(QStringLiteral("Numeru kasy nie zmieniono: dane kasy zmienia w tej chwili inne stanowisko. "
                                    "Spróbuj ponownie."));
        return false;
    }
    // These outcomes repeat the earlier checks from inside the renumbering, so a day that changed
    // meanwhile gets the same refusal messages.
    if (outcome == SystemToolsDb::RenumberOutcome::WorkDayClosed)
        return refuseClosedDay(*db().ClosedDay());
    if (outcome == SystemToolsDb::RenumberOutcome::OperationsStored)
        return refuseOperations();
    if (outcome == SystemToolsDb::RenumberOutcome::NewNumberHasDay)
        return refuseNewNumbersDay();
    // The login's desk number and station name change only after a Renumbered outcome, so every
    // refusal leaves the session as it was.
    m_params.Login().SetDeskNo(deskNo);
    m_params.Login().SetStationName(terminal->NAZWA);
    return true;
}

void TSystemTools::ClearBankSettlements()
{
    // Without a hasRight hook the right counts as missing; what a missing right does is up to
    // RequireRight.
    core::RequireRight([this](int right) { return m_hooks.hasRight && m_hooks.hasRight(right); }, kRightSystemTools);
    if (MsgDlg(QStringLiteral("Zostaną usunięte rozliczenia transakcji, których już nie ma w bazie.\r\n"
                              "Czy na pewno usunąć zbędne rozliczenia ?"),
               MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    // The number removed is only logged; the user gets no result message.
    const int removed = db().ClearOrphanedSettlements();
    LogMsg(QStringLiteral("Usunięte zbędne rozliczenia: %1").arg(removed));
}

} // namespace wx::tools
