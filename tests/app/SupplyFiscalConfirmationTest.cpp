// "Fiskalizacja" in the supply history as the program wires it: a confirmation
// that printed is recorded in the fiscal log unless it is a copy, one that did
// not is left to the window to tell, and one the printer cannot vouch for sends
// the cashier to the printout, with no failure notice to invite a second print.
#include "trading/retail/TransTest.h"

#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "src/app/SupplyOpeners.h"
#include "src/trading/receipts/ITransactionFiscalizer.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

enum class Printer { Prints, Fails, CannotTell };

class ScriptedFiscalizer : public trading::ITransactionFiscalizer {
public:
    bool ShouldFiscalize(bool) const override { return false; }
    bool ShouldPrintOnFiscalPrinter(bool) const override { return true; }
    trading::FiscalDocument FiscalizeTransaction(qint64) override { return trading::FiscalDocument::None; }
    trading::FiscalDocument PrintTransactionOnFiscalPrinter(bool, qint64) override
    {
        if (printer == Printer::CannotTell)
            throw fiscal::FiscalOutcomeUnknown();
        return printer == Printer::Prints ? trading::FiscalDocument::Confirmation : trading::FiscalDocument::None;
    }
    Printer printer = Printer::Prints;
};

class SupplyFiscalConfirmationTest : public TransTest {};

TEST_F(SupplyFiscalConfirmationTest, TheCashierIsToldOnceWhatThePrinterMadeOfIt)
{
    const qint64 supply = office.saveTransaction(kTransDay, 1, {{kSupply, QStringLiteral("USD"), Money::fromUnits(50),
                                                                 Money::fromUnits(200)}});
    ScriptedFiscalizer fiscalizer;
    const auto confirm = app::SupplyFiscalConfirmation(service, fiscalizer, appDir.path());
    const auto logRows = [this] { return count(QStringLiteral("select count(*) from FISCAL_LOG")); };

    const struct {
        const char *what;
        Printer printer;
        bool copy;
        bool returned;
        qint64 newLogRows;
        const char *notice; // null: none
    } cases[] = {
        {"a copy that printed", Printer::Prints, true, true, 0, nullptr},
        {"a confirmation that did not print", Printer::Fails, false, false, 0, nullptr},
        {"a confirmation the printer cannot vouch for", Printer::CannotTell, false, true, 0, "Sprawdź wydruk"},
        {"a confirmation that printed", Printer::Prints, false, true, 1, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fiscalizer.printer = c.printer;
        const int messagesBefore = scripted.count();
        const qint64 rowsBefore = logRows();
        EXPECT_EQ(confirm(supply, c.copy), c.returned);
        EXPECT_EQ(logRows() - rowsBefore, c.newLogRows);
        if (!c.notice) {
            EXPECT_EQ(scripted.count(), messagesBefore);
            continue;
        }
        ASSERT_EQ(scripted.count(), messagesBefore + 1);
        EXPECT_EQ(scripted.last().text, QString::fromStdString(fiscal::FiscalOutcomeUnknown().what()));
        EXPECT_TRUE(scripted.last().text.contains(QString::fromUtf8(c.notice)));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from FISCAL_LOG where FSTATUS = 0 and NRKASY = 1")), 1);
}

} // namespace
