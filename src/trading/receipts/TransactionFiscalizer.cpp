#include "src/trading/receipts/TransactionFiscalizer.h"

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
    return m_printing.hub.FiscalPrinter() && isSale
           && !m_printing.params.Param(core::param::kPrintNonFiscalSaleVouchers).GetAsBoolean();
}

bool TransactionFiscalizer::ShouldPrintOnFiscalPrinter(bool isPurchase) const
{
    if (!m_printing.hub.FiscalPrinter())
        return false;
    return m_printing.params
        .Param(isPurchase ? core::param::kPrintPurchasesOnFiscalPrinter : core::param::kPrintNonFiscalSaleVouchers)
        .GetAsBoolean();
}

FiscalDocument TransactionFiscalizer::FiscalizeTransaction(qint64 linkId)
{
    return SendTransactionToFiscalPrinter(linkId);
}

FiscalDocument TransactionFiscalizer::PrintTransactionOnFiscalPrinter(bool, qint64 linkId)
{
    return SendTransactionToFiscalPrinter(linkId);
}

FiscalDocument TransactionFiscalizer::SendTransactionToFiscalPrinter(qint64 linkId)
{
    fiscal::IFiscalPrinter *printer = m_printing.hub.FiscalPrinter();
    if (!printer)
        throw std::logic_error("Brak drukarki fiskalnej.");
    const std::unique_ptr<TTransakcjaModel> model = m_printing.NewModel();
    if (!model->Load(linkId))
        throw std::runtime_error(QStringLiteral("Brak transakcji o LINKID = %1").arg(linkId).toStdString());
    const std::unique_ptr<fiscal::TReceipt> receipt = model->BuildReceipt();
    if (!model->SalesOnly || m_printing.params.Param(core::param::kPrintNonFiscalSaleVouchers).GetAsBoolean())
        return printer->PrintConfirmation(*receipt) ? FiscalDocument::Confirmation : FiscalDocument::None;
    return printer->PrintReceipt(*receipt) ? FiscalDocument::Receipt : FiscalDocument::None;
}

} // namespace wx::trading
