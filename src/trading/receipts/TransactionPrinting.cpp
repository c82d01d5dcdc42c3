/*
 * Holds what building a transaction printout needs: the settings and hub references, the output
 * that takes the finished lines, and the preview flag. The helpers read the hub's optional
 * services and fall back quietly when one is absent, giving an empty cashier name or clause, or no
 * font or cut code. Only NewModel without a database throws.
 */
#include "src/trading/receipts/TransactionPrinting.h"

#include "lib/base/DevMode.h"
#include "lib/base/Exceptions.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/DocumentPortPrinting.h"
#include "src/printing/TPrinterCodesHelper.h"
#include "src/trading/receipts/TTransakcjaModel.h"

namespace wx::trading {

TransactionPrinting::TransactionPrinting(const core::TAppParams &params, const core::TAppCenter &hub)
    : TransactionPrinting(params, hub, [&params](const QStringList &lines) { printing::PrintDocumentLines(params, lines); },
                          IsDevMode())
{
}

TransactionPrinting::TransactionPrinting(const core::TAppParams &params, const core::TAppCenter &hub, Output output,
                                         bool preview)
    : params(params), hub(hub), output(std::move(output)), preview(preview)
{
}

std::unique_ptr<TTransakcjaModel> TransactionPrinting::NewModel() const
{
    if (!hub.Database)
        throw std::logic_error("Brak interfejsu do bazy danych.");
    return NewModel(*hub.Database);
}

std::unique_ptr<TTransakcjaModel> TransactionPrinting::NewModel(core::IDatabase &database) const
{
    return std::make_unique<TTransakcjaModel>(database, params, hub.CsvData, hub.Storage);
}

QString TransactionPrinting::CashierName(int cashierId) const
{
    return hub.Storage ? hub.Storage->GetCashierName(cashierId) : QString();
}

QString TransactionPrinting::RodoText() const
{
    return hub.Rodo ? hub.Rodo->GetRodoText(false) : QString();
}

void TransactionPrinting::AddFeedAndCut(QStringList &lines) const
{
    // Setting 23 is read again on every pass, and a count of 0 or less adds no lines. Each feed
    // line is two blanks rather than an empty string.
    for (int i = 0; i < params.Param(core::param::kDocumentFeedLines).GetAsInteger(); ++i)
        lines << QStringLiteral("  ");
    // Without printer codes the feed lines are still added; only the cut code is left out.
    if (hub.PrinterCodes)
        hub.PrinterCodes->AddPaperCutCode(lines, params.Param(core::param::kPaperCutMode).GetAsInteger());
}

void TransactionPrinting::AddFontCode(QStringList &lines) const
{
    if (hub.PrinterCodes)
        hub.PrinterCodes->AddFontCode(lines, params.Param(core::param::kDocumentFontSizeChoice).GetAsInteger());
}

} // namespace wx::trading
