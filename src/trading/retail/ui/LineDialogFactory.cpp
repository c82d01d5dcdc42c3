/*
 * Builds the LineDialog the retail window calls for each new line. Each call wraps the transaction
 * in a TdmTransLines that leaves out the replaced row, and adds a threshold rule running
 * CheckTransactionThreshold with the SQL helper and RunWithInfo. It then shows TPozTransForm
 * modally with the kind, date and merge callback, and reports whether it was accepted.
 */
#include "src/trading/retail/ui/LineDialogFactory.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/sql/ISqlDataHelper.h"
#include "src/trading/retail/CheckTransactionThreshold.h"
#include "src/trading/retail/ui/TPozTransForm.h"
#include "src/trading/retail/TdmTrans.h"
#include "src/trading/retail/TdmTransLines.h"

namespace wx::trading {

TransakcjeAdapter::LineDialog MakeLineDialog(core::IDatabase &database, core::TAppParams &params,
                                              core::TIniOptions *ini, TWyborWalutyForm::FlagLookup flags,
                                              NbpTableDownload nbpDownload)
{
    // database and params are captured by reference, so both must outlive the returned function.
    // ini, flags and nbpDownload are copied into it.
    return [&database, &params, ini, flags, nbpDownload](TdmTrans &trans, LineKind kind, const QDate &date, int replacedRow,
                                            const TransakcjeAdapter::LineCallback &merge) {
        TdmTransLines lines(trans, replacedRow);
        auto threshold = [&database, &params, &nbpDownload](Money value) {
            return CheckTransactionThreshold(value, database.GetSqlHelper(), params, nbpDownload,
                                             core::RunWithInfo);
        };
        TPozTransForm form(database, params, lines, threshold, ini, flags);
        // The kind and date replace the purchase and work-date defaults that the form's
        // constructor sets.
        form.SetKind(kind);
        form.SetDate(date);
        form.SetLineCallback(merge);
        return form.exec() == QDialog::Accepted;
    };
}

} // namespace wx::trading
