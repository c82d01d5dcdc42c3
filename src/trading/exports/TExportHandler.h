#pragma once
// The export service: writes "kursy.json" beside the executable, the day export
// file of buy and sell lines in the export folder, and the rate-change flag
// file. Owned by the service hub, which hands it out as IExportHandler.
//
// The rate and flag files are replaced in one step (see AtomicFileWrite.h), so
// the outside programs that poll them never read half a file. File errors raise
// InOutError to the caller.

#include "src/core/hub/IExportHandler.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace wx::core {

class IDatabase;
class TAppParams;

class TExportHandler : public IExportHandler {
public:
    static constexpr auto kRatesJsonFileName = "kursy.json";
    static constexpr auto kChangeFlagFileName = "w2019-changed.flg";

    // Shows the folder dialog preset to the folder; on OK stores the choice there
    // and returns true.
    using FolderChooser = std::function<bool(QString &folder)>;

    // `checksumPrefix` opens the hashed text of the rates' checksum (a machine
    // setting, see registry::MachineSettings::ratesChecksumPrefix).
    TExportHandler(TAppParams &params, QString checksumPrefix);

    // The database the day export reads; nullptr for none.
    void SetDatabase(IDatabase *database) { m_database = database; }
    // The clock of the timestamps; the local time unless set.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // The export folder dialog, which the window layer sets (SelectFolder);
    // unset, the choice counts as cancelled.
    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    // Writes "kursy.json" beside the executable for the rates.
    void ExportRatesJson(const db::RowSet &rates) override;
    // Chooses the export folder (setting 50 on: setting 51, created after asking
    // when missing; else the folder dialog preset to setting 53), writes
    // "TRANS_<YYYYMMDD>[_HHMMSS].exp" there, remembers a chosen folder once the
    // file is in it (ExportFolderWritten) and reports it. A refused or cancelled
    // choice ends the export silently. std::logic_error without a database.
    void ExportDayTransactions(const QDate &date) override;
    // Writes "w2019-changed.flg" in the folder part of the path (the executable's
    // folder when the path has none) with the current date and time.
    void WriteChangeFlag(const QString &path) override;

    QString RatesJsonPath() const;
    QString ChangeFlagPath(const QString &path) const;

    // The export folder as the day export chooses it; nothing when the export
    // ends here. A folder chosen in the dialog is remembered only by
    // ExportFolderWritten, so that a folder no file could be written into is not
    // offered again.
    std::optional<QString> ChooseExportFolder();
    // A file was written into the folder ChooseExportFolder gave: a folder chosen
    // in the dialog is stored in setting 53, the dialog's next preset.
    void ExportFolderWritten(const QString &folder);

private:

    TAppParams &m_params;
    QString m_checksumPrefix;
    IDatabase *m_database = nullptr;
    std::function<QDateTime()> m_clock;
    FolderChooser m_chooseFolder;
};

} // namespace wx::core
