/*
 * Decides whether a saved transaction goes to the hub's fiscal printer and sends it there, reading
 * the printer, the settings and the model factory through the shared TransactionPrinting. Both
 * printing paths call fiscalPrinter first, so a missing printer throws before the database is
 * read. They then call loadModel, which throws for an unknown link id, and build the receipt from
 * the loaded model. The returned FiscalDocument names what was printed, and None means the printer
 * call reported failure.
 */
#include "src/trading/receipts/TransactionFiscalizer.h"

#include "lib/base/AppLog.h"
#include "lib/fiscal/IFiscalPrinter.h"
#include "lib/fiscal/TReceipt.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/receipts/TransactionPrinting.h"

#include <stdexcept>

namespace wx::trading {

TransactionFiscalizer::TransactionFiscalizer(const TransactionPrinting &printing) : m_printing(printing) {}

bool TransactionFiscalizer::ShouldFiscalize(bool isSale) const
{
    // Only a sale is fiscalized, only with a printer present, and only while the
    // non-fiscal-voucher setting is off; with that setting on, a sale takes the confirmation path
    // in SendTransactionToFiscalPrinter instead.
    return m_printing.hub.FiscalPrinter() && isSale
           && !m_printing.params.Param(core::param::kPrintNonFiscalSaleVouchers).GetAsBoolean();
}

bool TransactionFiscalizer::ShouldPrintOnFiscalPrinter(bool isPurchase) const
{
    if (!m_printing.hub.FiscalPrinter())
        return false;
    // A purchase asks its own setting, and anything else reuses the non-fiscal-voucher setting. So
    // for a sale with a printer present, this is true exactly when ShouldFiscalize is false.
    return m_printing.params
        .Param(isPurchase ? core::param::kPrintPurchasesOnFiscalPrinter : core::param::kPrintNonFiscalSaleVouchers)
        .GetAsBoolean();
}

FiscalDocument TransactionFiscalizer::FiscalizeTransaction(qint64 linkId)
{
    return SendTransactionToFiscalPrinter(linkId);
}

FiscalDocument TransactionFiscalizer::PrintTransactionOnFiscalPrinter(bool copy, qint64 linkId)
{
    return copy ? PrintCopy(linkId) : SendTransactionToFiscalPrinter(linkId);
}

FiscalDocument TransactionFiscalizer::PrintCopy(qint64 linkId)
{
    fiscal::IFiscalPrinter &printer = fiscalPrinter();
    const std::unique_ptr<TTransakcjaModel> model = loadModel(linkId);
    const std::unique_ptr<fiscal::TReceipt> receipt = model->BuildReceipt();
    // The copy mark goes on the receipt header before printing, and a copy is always sent through
    // PrintConfirmation, never PrintReceipt.
    receipt->Header().Copy = true;
    if (!printer.PrintConfirmation(*receipt))
        return FiscalDocument::None;
    LogMsg(QStringLiteral("Kopia transakcji %1 wydrukowana na drukarce fiskalnej jako dokument niefiskalny.")
               .arg(model->GetDocumentNumber()));
    return FiscalDocument::Confirmation;
}

FiscalDocument TransactionFiscalizer::SendTransactionToFiscalPrinter(qint64 linkId)
{
    fiscal::IFiscalPrinter &printer = fiscalPrinter();
    const std::unique_ptr<TTransakcjaModel> model = loadModel(linkId);
    const std::unique_ptr<fiscal::TReceipt> receipt = model->BuildReceipt();
    // A transaction that is not sales-only goes out as a non-fiscal confirmation, and so does any
    // transaction while the non-fiscal-voucher setting is on. Only a sales-only transaction with
    // the setting off reaches PrintReceipt.
    if (!model->SalesOnly || m_printing.params.Param(core::param::kPrintNonFiscalSaleVouchers).GetAsBoolean())
        return printer.PrintConfirmation(*receipt) ? FiscalDocument::Confirmation : FiscalDocument::None;
    return printer.PrintReceipt(*receipt) ? FiscalDocument::Receipt : FiscalDocument::None;
}

fiscal::IFiscalPrinter &TransactionFiscalizer::fiscalPrinter() const
{
    fiscal::IFiscalPrinter *printer = m_printing.hub.FiscalPrinter();
    // A missing printer throws instead of returning None, so in these methods None comes only from
    // a printer call that failed.
    if (!printer)
        throw std::logic_error("Brak drukarki fiskalnej.");
    return *printer;
}

std::unique_ptr<TTransakcjaModel> TransactionFiscalizer::loadModel(qint64 linkId) const
{
    std::unique_ptr<TTransakcjaModel> model = m_printing.NewModel();
    // Load reports an unknown link by returning false. Turning that into an exception stops the
    // print before a receipt is built from a model that did not load.
    if (!model->Load(linkId))
        throw std::runtime_error(QStringLiteral("Brak transakcji o LINKID = %1").arg(linkId).toStdString());
    return model;
}

} // namespace wx::trading
