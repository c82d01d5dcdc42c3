/*
 * Loads a transaction by its link number and outputs it as one of the two voucher forms, either as
 * a preview or on the document printer. One template does the work for both public entry points.
 * The voucher is built only after the transaction has loaded and the printer name has been
 * resolved.
 */
#include "src/trading/vouchers/VoucherPrinting.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/IReportForm.h"
#include "src/printing/RequirePrinter.h"
#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/receipts/TransactionPrinting.h"
#include "src/trading/vouchers/TDowodB5Report.h"
#include "src/trading/vouchers/TDowodNReport.h"

#include <memory>

namespace wx::trading {

namespace {

void output(printing::BandedForm &form, const printing::FormPrintSettings &settings, bool preview)
{
    if (preview)
        form.Preview(settings);
    else
        form.Print(settings);
}

template <typename Voucher>
void printTransactionVoucher(qint64 linkId, const TransactionPrinting &printing, core::IDatabase *database)
{
    // A database passed by the caller is used for the model; without one, the default model is
    // created.
    const std::unique_ptr<TTransakcjaModel> model = database ? printing.NewModel(*database) : printing.NewModel();
    // An unknown link shows an error and prints nothing.
    if (!model->Load(linkId)) {
        ShowErrorMsg(QStringLiteral("Nie znaleziono operacji o podanym Id ") + QString::number(linkId));
        return;
    }
    const QString printer =
        core::RequireGraphicPrinter(printing.params.Param(core::param::kDocumentPrinter).GetAsString());
    Voucher voucher(printing);
    // The model is set through IVoucherModel before the report is taken, because the form's labels
    // read the model while it draws.
    static_cast<IVoucherModel &>(voucher).SetModel(*model);
    IVoucherReport &report = voucher;
    // The print settings carry the printer, the transaction's document number and 1;
    // printing.preview chooses a preview over a print.
    output(report.Report(), {printer, model->GetDocumentNumber(), 1}, printing.preview);
}

} // namespace

void PrintTransactionVoucherB5(qint64 linkId, const TransactionPrinting &printing, core::IDatabase *database)
{
    printTransactionVoucher<TDowodB5Report>(linkId, printing, database);
}

void PrintTransactionVoucherN(qint64 linkId, const TransactionPrinting &printing, core::IDatabase *database)
{
    printTransactionVoucher<TDowodNReport>(linkId, printing, database);
}

} // namespace wx::trading
