/*
 * Records in FISCAL_LOG a transaction the fiscal printer has already printed. Entries left in the
 * backlog file by earlier failures are flushed into the log first, then the new row is inserted. A
 * failed insert is logged and tried once more. After a second failure the entry is kept in the
 * backlog when a support folder was given, an error line goes to the application log, and the
 * operator sees an error dialog.
 */
#include "src/trading/receipts/FiscalLogRecording.h"

#include "lib/base/AppLog.h"
#include "lib/base/OvMsgBox.h"
#include "src/trading/receipts/TFiscalLogDb.h"

#include <optional>

namespace wx::trading {

namespace {

// The placeholders are desk, transaction number and ISO date, filled in that order.
const QString kFiscalLogLost =
    QStringLiteral("Transakcja %1/%2 z dnia %3 została wydrukowana na drukarce fiskalnej, ale nie udało się "
                   "zapisać tego w bazie danych.\r\nNie drukuj jej ponownie na drukarce fiskalnej; "
                   "zgłoś to administratorowi.\r\n");

} // namespace

void RecordFiscalPrint(core::IDatabase &database, const QString &supportFolder, const FiscalLogEntry &entry,
                       const QObject *sender)
{
    TFiscalLogDb log(database);
    std::optional<FiscalLogBacklog> backlog;
    if (!supportFolder.isEmpty())
        backlog.emplace(supportFolder);
    if (backlog)
        backlog->Flush(log);
    // There are at most two inserts; only the second failure reaches the fallback below.
    for (int attempt = 1;; ++attempt) {
        try {
            log.Insert(entry.desk, entry.number, entry.fiscal, entry.date);
            return;
        } catch (const std::exception &e) {
            LogException(sender, e, QStringLiteral("FISCAL_LOG"));
            if (attempt < 2)
                continue;
            if (backlog)
                backlog->Add(entry);
            LogMsg(QStringLiteral("BŁĄD: transakcja %1/%2 z dnia %3 wydrukowana na drukarce fiskalnej (FSTATUS %4) "
                                  "bez wpisu w FISCAL_LOG")
                       .arg(entry.desk)
                       .arg(entry.number)
                       .arg(entry.date.toString(Qt::ISODate))
                       .arg(entry.fiscal ? 1 : 0));
            MsgDlg(kFiscalLogLost.arg(entry.desk).arg(entry.number).arg(entry.date.toString(Qt::ISODate)),
                   MsgDlgType::Error, MsgDlgBtn::OK, 0);
            return;
        }
    }
}

} // namespace wx::trading
