// Sending saved transactions to the fiscal printer by settings 133 and 134, and
// the fiscal log that records what came out.
#include "trading/receipts/RecordingFiscalPrinter.h"
#include "trading/receipts/ReceiptTest.h"

#include "lib/base/Exceptions.h"
#include "src/trading/receipts/TFiscalLogDb.h"
#include "src/trading/receipts/TransactionFiscalizer.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using trading::FiscalDocument;

namespace {

// Each test gets a fixture with no fiscal printer selected, so tests that expect printouts must
// call usePrinter first, and settings can be changed at any point between calls.
class TransactionFiscalizerTest : public ReceiptTest {
protected:
    void usePrinter()
    {
        // The factory hands every printer the hub builds the same shared record, so whichever
        // instance prints, the test reads its printouts from `record`.
        fiscalDrivers.Register(QStringLiteral("Rejestrator"),
                               [this] { return std::make_unique<RecordingFiscalPrinter>(record); });
        fiscal::TFiscalIniOptions options;
        options.Vendor = QStringLiteral("Rejestrator");
        options.UsePrinter = true;
        // The vendor name must reach the fiscal ini file before SelectFiscalPrinter, since that
        // name is how the hub finds the driver registered just above.
        ASSERT_TRUE(options.SaveToFile(hub.FiscalIniFile()));
        hub.SelectFiscalPrinter(true);
        ASSERT_NE(hub.FiscalPrinter(), nullptr);
    }
    // The first flag sets setting 133 (purchases on the fiscal printer) and the second sets
    // setting 134 (non-fiscal sale vouchers).
    void settings(bool purchases133, bool nonFiscalSales134)
    {
        params.Param(core::param::kPrintPurchasesOnFiscalPrinter).SetAsBoolean(purchases133);
        params.Param(core::param::kPrintNonFiscalSaleVouchers).SetAsBoolean(nonFiscalSales134);
    }

    // Held by shared pointer because both the fixture and every printer made by the registered
    // factory keep it.
    std::shared_ptr<FiscalPrintouts> record = std::make_shared<FiscalPrintouts>();
    // Built once per test, before any settings call, so the later cases show that it reads
    // settings 133 and 134 at each call rather than at construction.
    trading::TransactionFiscalizer fiscalizer{printing};
};

TEST_F(TransactionFiscalizerTest, WithoutAFiscalPrinterNothingGoesToIt)
{
    // All four combinations of the two settings are tried, and without a printer none of them
    // opens any route.
    for (const bool s133 : {false, true})
        for (const bool s134 : {false, true}) {
            settings(s133, s134);
            EXPECT_FALSE(fiscalizer.ShouldFiscalize(true));
            EXPECT_FALSE(fiscalizer.ShouldPrintOnFiscalPrinter(true));
            EXPECT_FALSE(fiscalizer.ShouldPrintOnFiscalPrinter(false));
        }
}

TEST_F(TransactionFiscalizerTest, SettingsOneThreeThreeAndOneThreeFourChooseTheRoute)
{
    usePrinter();
    struct Case {
        bool s133, s134;
        bool fiscaliseSale, purchaseOnPrinter, otherOnPrinter;
    };
    // Reading the table down: ShouldFiscalize(true) is the negation of 134,
    // ShouldPrintOnFiscalPrinter(true) follows 133, ShouldPrintOnFiscalPrinter(false) follows 134,
    // and ShouldFiscalize(false) is false in all four.
    for (const Case &c : {Case{false, false, true, false, false}, Case{true, false, true, true, false},
                          Case{false, true, false, false, true}, Case{true, true, false, true, true}}) {
        // Bools stream as 1 or 0, so a failure is labelled, for example, "10" for 133 on and 134
        // off.
        SCOPED_TRACE(testing::Message() << c.s133 << c.s134);
        settings(c.s133, c.s134);
        EXPECT_EQ(fiscalizer.ShouldFiscalize(true), c.fiscaliseSale);
        EXPECT_FALSE(fiscalizer.ShouldFiscalize(false));
        EXPECT_EQ(fiscalizer.ShouldPrintOnFiscalPrinter(true), c.purchaseOnPrinter);
        EXPECT_EQ(fiscalizer.ShouldPrintOnFiscalPrinter(false), c.otherOnPrinter);
    }
}

TEST_F(TransactionFiscalizerTest, OnlyASaleAloneBecomesAFiscalReceipt)
{
    usePrinter();
    struct Case {
        qint64 link;
        bool s134;
        FiscalDocument printed;
    };
    // Only kSaleLink with 134 off gives a Receipt. The same sale with 134 on, and the mixed and
    // purchase links even with 134 off, go out as a Confirmation.
    for (const Case &c : {Case{kSaleLink, false, FiscalDocument::Receipt}, Case{kSaleLink, true, FiscalDocument::Confirmation},
                          Case{kMixedLink, false, FiscalDocument::Confirmation},
                          Case{kPurchaseLink, false, FiscalDocument::Confirmation}}) {
        SCOPED_TRACE(c.link);
        settings(false, c.s134);
        // Cleared for each case so that index 0 is this case's only printout.
        record->printouts.clear();
        EXPECT_EQ(fiscalizer.FiscalizeTransaction(c.link), c.printed);
        ASSERT_EQ(record->printouts.size(), 1u);
        EXPECT_EQ(record->printouts[0].fiscal, c.printed == FiscalDocument::Receipt);
    }
}

TEST_F(TransactionFiscalizerTest, ACopyIsNeverAFiscalReceipt)
{
    usePrinter();
    settings(false, false);
    // A sale alone, which went out as a fiscal receipt: its copy is a confirmation
    // marked as a copy, and the program's log says so.
    EXPECT_EQ(fiscalizer.PrintTransactionOnFiscalPrinter(true, kSaleLink), FiscalDocument::Confirmation);
    ASSERT_EQ(record->printouts.size(), 1u);
    EXPECT_FALSE(record->printouts[0].fiscal);
    EXPECT_TRUE(record->printouts[0].copy);
    // The single line is padded with spaces on the right to 26 characters, and the amount uses a
    // comma as decimal separator.
    EXPECT_EQ(record->printouts[0].lines, QStringList{QStringLiteral("50 EUR x 4,3215").leftJustified(26)});
    EXPECT_TRUE(log.texts().contains(
        QStringLiteral("Kopia transakcji 1/2/2024-06-03 wydrukowana na drukarce fiskalnej jako dokument niefiskalny.")))
        << qPrintable(log.texts().join('\n'));

    // A copy that did not print is not logged as printed; the first print is no copy.
    record->failAtEnd = true;
    // With the printer failing at the end, the result is None and the log still holds just the one
    // copy entry from the run above.
    EXPECT_EQ(fiscalizer.PrintTransactionOnFiscalPrinter(true, kSaleLink), FiscalDocument::None);
    EXPECT_EQ(log.texts().filter(QStringLiteral("Kopia transakcji")).size(), 1);
    record->failAtEnd = false;
    // Passing false prints the original instead of a copy, and with 134 off that original is a
    // fiscal Receipt.
    EXPECT_EQ(fiscalizer.PrintTransactionOnFiscalPrinter(false, kSaleLink), FiscalDocument::Receipt);
    EXPECT_FALSE(record->printouts.back().copy);
}

TEST_F(TransactionFiscalizerTest, APrinterFailingAtALineOrAtTheEndPrintsNothingThatCounts)
{
    usePrinter();
    // A value of 0 makes the printer fail at the first line, and -1 turns line failures off again.
    record->failAtLine = 0;
    EXPECT_EQ(fiscalizer.FiscalizeTransaction(kSaleLink), FiscalDocument::None);
    record->failAtLine = -1;
    record->failAtEnd = true;
    EXPECT_EQ(fiscalizer.FiscalizeTransaction(kSaleLink), FiscalDocument::None);
    // Index 1 is the printout from the run that failed at the end. It holds its one line, so the
    // lines were sent before the closing step failed.
    EXPECT_EQ(record->printouts.at(1).lines.size(), 1);
    record->failAtEnd = false;
    // Later, with the printer back, the same transaction goes through.
    EXPECT_EQ(fiscalizer.FiscalizeTransaction(kSaleLink), FiscalDocument::Receipt);
}

TEST_F(TransactionFiscalizerTest, AnUnknownTransactionIsAnError)
{
    usePrinter();
    try {
        // 999 is a link the fixture does not hold, so the call has to throw before anything is
        // printed.
        fiscalizer.FiscalizeTransaction(999);
        FAIL() << "sent";
    } catch (const std::runtime_error &e) {
        // The error text names the missing LINKID value.
        EXPECT_EQ(exceptionMessage(e), QStringLiteral("Brak transakcji o LINKID = 999"));
    }
    EXPECT_TRUE(record->printouts.empty());
}

TEST_F(TransactionFiscalizerTest, TheFiscalLogTellsAReceiptFromAConfirmation)
{
    // The log is keyed by two numbers and a day. The bool given to Insert is what IsFiscalized
    // later reports for that key.
    trading::TFiscalLogDb log(service);
    EXPECT_FALSE(log.Exists(1, 2, kReceiptDay));
    const qint64 first = log.Insert(1, 2, false, kReceiptDay);
    EXPECT_TRUE(log.Exists(1, 2, kReceiptDay));
    EXPECT_FALSE(log.IsFiscalized(1, 2, kReceiptDay));
    const qint64 second = log.Insert(1, 3, true, kReceiptDay);
    // Consecutive inserts return ids that differ by one.
    EXPECT_EQ(second, first + 1);
    EXPECT_TRUE(log.IsFiscalized(1, 3, kReceiptDay));
    // A different first number, or the next day with the same numbers, is not found, so all three
    // parts of the key count.
    EXPECT_FALSE(log.Exists(2, 3, kReceiptDay));
    EXPECT_FALSE(log.Exists(1, 3, kReceiptDay.addDays(1)));
}

} // namespace
