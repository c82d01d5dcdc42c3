/*
 * Builds the export paths from the application folder or a caller's path and writes every file
 * through writeFileAtomically, encoded in code page 1250. The day export first settles a folder in
 * ChooseExportFolder: the fixed target folder when automatic saving is on, otherwise whatever the
 * chooser callback returns, preset to the last folder. It then collects every row of the day's
 * query into one text, writes it, and only after that records the folder through
 * ExportFolderWritten. The clock and the folder chooser are callbacks held in members, so callers
 * can replace both.
 */
#include "src/trading/exports/TExportHandler.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/CodePage1250.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/trading/exports/DayTransactionsExport.h"
#include "src/core/connection/IDatabase.h"
#include "src/trading/rates/RatesJson.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/TSqlDataHelper.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>

namespace wx::core {

// The default chooser returns false and leaves the folder untouched, so until SetFolderChooser is
// called, a day export with automatic saving off ends inside ChooseExportFolder.
TExportHandler::TExportHandler(TAppParams &params, QString checksumPrefix)
    : m_params(params), m_checksumPrefix(std::move(checksumPrefix)),
      m_clock([] { return QDateTime::currentDateTime(); }), m_chooseFolder([](QString &) { return false; })
{
}

QString TExportHandler::RatesJsonPath() const
{
    return m_params.Folders().AppFolder() + QString::fromLatin1(kRatesJsonFileName);
}

QString TExportHandler::ChangeFlagPath(const QString &path) const
{
    // The folder part reaches up to the last separator, "\" as written on Windows
    // or "/".
    const qsizetype separator = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    // Without a folder part the flag would land in whatever the working folder is.
    const QString folder = separator < 0 ? m_params.Folders().AppFolder() : path.left(separator + 1);
    // For "C:\kursy\plik.txt" the last "\" is at index 8, giving "C:\kursy\w2019-changed.flg"; a
    // mixed path such as "a/b\c" cuts at the later separator, index 3, giving "a/b\".
    return folder + QString::fromLatin1(kChangeFlagFileName);
}

void TExportHandler::ExportRatesJson(const db::RowSet &rates)
{
    // The timestamp is taken from m_clock, so a clock set through SetClock makes the file's
    // content repeatable.
    const QString text = RatesJsonText(rates, RatesJsonTimestamp(m_clock()), m_checksumPrefix);
    writeFileAtomically(RatesJsonPath(), toCp1250(text));
}

void TExportHandler::WriteChangeFlag(const QString &path)
{
    const QDateTime now = m_clock();
    // Date and time come from one clock reading, so both parts belong to the same instant; the
    // line ends with CR LF.
    const QString line = formatShortDate(now.date()) + u' ' + formatLongTime(now.time()) + QStringLiteral("\r\n");
    writeFileAtomically(ChangeFlagPath(path), toCp1250(line));
}

std::optional<QString> TExportHandler::ChooseExportFolder()
{
    // With automatic saving on, the folder comes only from the target folder setting and the
    // chooser is never called.
    if (m_params.Param(param::kExportAutoSave).GetAsBoolean()) {
        const QString folder = m_params.Param(param::kExportTargetFolder).GetAsString();
        // An empty setting names no folder; it must not become the working folder.
        if (folder.isEmpty() || !QDir(folder).exists()) {
            const int answer = MsgDlg(
                QStringLiteral("Katalog do eksportu danych \r\n%1\r\nnie istnieje !!!\r\n\r\nCzy chcesz go utworzyć ?")
                    .arg(folder),
                MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::Cancel, 0);
            if (answer != kMrYes)
                return std::nullopt;
            // An empty name is refused even after Yes, since there is no folder to create; mkpath
            // also creates any missing parent folders.
            if (folder.isEmpty() || !QDir().mkpath(folder)) {
                ShowErrorMsg(QStringLiteral("Nie udało się utworzyć katalogu: %1 !!!").arg(folder));
                return std::nullopt;
            }
        }
        // A folder created here is returned like an existing one; ExportFolderWritten will not
        // store it, because automatic saving is on.
        return folder;
    }

    // The chooser may change `folder` in place; the change is used only when it returns true.
    QString folder = m_params.Param(param::kLastExportFolder).GetAsString();
    if (!m_chooseFolder(folder))
        return std::nullopt;
    return folder;
}

void TExportHandler::ExportFolderWritten(const QString &folder)
{
    // The folder of setting 51 is a setting of its own, not a choice.
    if (m_params.Param(param::kExportAutoSave).GetAsBoolean())
        return;
    TAppParam &lastFolder = m_params.Param(param::kLastExportFolder);
    lastFolder.SetAsString(folder);
    m_params.SaveParam(&lastFolder);
}

void TExportHandler::ExportDayTransactions(const QDate &date)
{
    // This is checked before the folder choice, so a handler without a database never shows a
    // dialog.
    if (!m_database)
        throw std::logic_error("Brak interfejsu do bazy danych.");
    const std::optional<QString> folder = ChooseExportFolder();
    if (!folder)
        return;
    // QDir::filePath puts a separator between the chosen folder and the file name.
    const QString fileName =
        QDir(*folder).filePath(DayExportFileName(date, m_params.Param(param::kExportFileNameWithTime).GetAsBoolean()));

    QString text;
    const std::unique_ptr<ISqlDataHelper> helper = CreateSqlDataHelper(*m_database);
    // The callback's first argument numbers the rows for the block headers; its second argument is
    // ignored. A day with no rows leaves the text empty, and an empty file is still written.
    helper->ForEachRow(QString::fromLatin1(kDayTransactionsSql), {{QStringLiteral("DATA"), date}},
                       [&](int number, int, const db::Row &row) { text += DayExportBlock(number, row); });
    // Written only once every row is read: a failed read leaves no half file.
    writeFileAtomically(fileName, toCp1250(text));
    // The folder is recorded only after the write has returned, so a throw from
    // writeFileAtomically keeps the previous last folder.
    ExportFolderWritten(*folder);

    MsgDlg(QStringLiteral("Dane zostały zapisane w pliku :\r\n%1").arg(fileName), MsgDlgType::Information,
           MsgDlgBtn::Yes, 0);
}

} // namespace wx::core
