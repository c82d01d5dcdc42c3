// Printing a saved transaction: the fiscal printer, its FISCAL_LOG row and
// warnings, or the receipt manager, by the printer in use, the settings and the
// kind of the last line.
#include "trading/receipts/RecordingFiscalPrinter.h"
#include "trading/retail/TransTest.h"

#include "lib/base/Exceptions.h"
#include "lib/fiscal/FiscalOutcomeUnknown.h"
#include "src/core/hub/TAppCenter.h"
#include "src/trading/receipts/TransactionFiscalizer.h"
#include "src/trading/receipts/TransactionPrinting.h"
#include "support/TemporaryApplicationSupport.h"

#include "src/core/hub/IReceiptManager.h"
#include "src/trading/receipts/ITransactionFiscalizer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {


// A fiscal printer in use or not, with settings 133 (purchases on the fiscal
// printer) and 134 (non-fiscal sale vouchers).
class FakeFiscalizer : public ITransactionFiscalizer {
public:
    bool inUse = true;
    bool purchasesOnPrinter = false;
    bool nonFiscalSales = false;
    bool printerWorks = true;
    bool confirms = false; // the transaction is not a sale alone: a confirmation comes out
    // The driver's cancelled question or unanswered status, or an end the
    // printer did not confirm and cannot tell about.
    enum class Raises { Nothing, SilentAbort, OutcomeUnknown } raises = Raises::Nothing;
    // Counts of calls to FiscalizeTransaction and PrintTransactionOnFiscalPrinter; both are raised
    // before raise(), so an aborted call still counts as one attempt.
    int fiscalised = 0;
    int printed = 0;
    // The link of the last call, compared with the saved transaction's LinkId.
    qint64 linkId = 0;

    // Only a sale is fiscalised, and not when setting 134 turns sales into non-fiscal vouchers.
    bool ShouldFiscalize(bool isSale) const override { return inUse && isSale && !nonFiscalSales; }
    // Purchases print on the fiscal printer only with setting 133, sales only with 134; with no
    // printer in use, neither does.
    bool ShouldPrintOnFiscalPrinter(bool isPurchase) const override
    {
        return inUse && (isPurchase ? purchasesOnPrinter : nonFiscalSales);
    }
    FiscalDocument FiscalizeTransaction(qint64 link) override
    {
        ++fiscalised;
        linkId = link;
        raise();
        // A broken printer yields no document; a working one yields a confirmation when confirms
        // is set, otherwise a receipt.
        return !printerWorks ? FiscalDocument::None : confirms ? FiscalDocument::Confirmation : FiscalDocument::Receipt;
    }
    FiscalDocument PrintTransactionOnFiscalPrinter(bool copy, qint64 link) override
    {
        EXPECT_FALSE(copy);
        ++printed;
        linkId = link;
        raise();
        // A working printer gives a confirmation here, never a receipt.
        return printerWorks ? FiscalDocument::Confirmation : FiscalDocument::None;
    }
    // Throws the chosen exception after the call is counted; the tests expect PrintAfterSave not
    // to let either one escape.
    void raise() const
    {
        if (raises == Raises::SilentAbort)
            throw SilentAbort();
        if (raises == Raises::OutcomeUnknown)
            throw fiscal::FiscalOutcomeUnknown();
    }
};

class RecordingReceiptManager : public core::IReceiptManager {
public:
    // Keeps a reference to the fixture's receipts vector, which must outlive every manager the
    // factory makes.
    explicit RecordingReceiptManager(std::vector<qint64> &printed, bool fails) : m_printed(printed), m_fails(fails) {}
    void PrintTransaction(bool copy, qint64 linkId) override
    {
        EXPECT_FALSE(copy);
        // This text is what the tests look for in both the warning and the log.
        if (m_fails)
            throw std::runtime_error("drukarka niedostępna");
        m_printed.push_back(linkId);
    }

private:
    std::vector<qint64> &m_printed;
    bool m_fails;
};

// One routing case: the fake's flags, the noPrint argument of Save, and the expected numbers of
// fiscalisations, fiscal printouts and receipt-manager prints.
struct PrintCase {
    const char *name;
    trading::LineKind kind; // of the transaction's only (and last) line
    bool inUse, purchasesOnPrinter, nonFiscalSales, printerWorks, noPrint;
    int fiscalised, printedOnFiscal, receipts;
    int logStatus; // FSTATUS of the FISCAL_LOG row; -1 for none
    const char *warning;
};

class PrintAfterSaveTest : public TransTest, public ::testing::WithParamInterface<PrintCase> {
protected:
    // Saves a single 10 USD line at 4 and sets the last kind, since the route is chosen by the
    // last line's kind.
    void saveOneLine(trading::LineKind kind, bool noPrint)
    {
        trans.AppendLine(kind, QStringLiteral("USD"), 4, Money::fromUnits(10));
        trans.SetLastKind(kind);
        ASSERT_EQ(trans.Save(noPrint), TdmTrans::SaveResult::Saved);
    }
    void useReceiptManager(bool fails = false)
    {
        // The factory builds a new manager for each print, all recording into receipts.
        trans.SetReceiptManagerFactory([this, fails] { return std::make_unique<RecordingReceiptManager>(receipts, fails); });
    }

    FakeFiscalizer fiscal;
    std::vector<qint64> receipts;
};

TEST_P(PrintAfterSaveTest, RoutesTheSavedTransaction)
{
    const PrintCase &c = GetParam();
    fiscal.inUse = c.inUse;
    fiscal.purchasesOnPrinter = c.purchasesOnPrinter;
    fiscal.nonFiscalSales = c.nonFiscalSales;
    fiscal.printerWorks = c.printerWorks;
    trans.SetFiscalizer(&fiscal);
    useReceiptManager();
    saveOneLine(c.kind, c.noPrint);

    trans.PrintAfterSave();

    EXPECT_EQ(fiscal.fiscalised, c.fiscalised);
    EXPECT_EQ(fiscal.printed, c.printedOnFiscal);
    // linkId stays 0 unless a fiscal call was made, so it is compared only then.
    if (fiscal.fiscalised + fiscal.printed > 0) {
        EXPECT_EQ(fiscal.linkId, trans.LinkId());
    }
    // c.receipts copies of the link: empty when the manager must not print.
    EXPECT_EQ(receipts, std::vector<qint64>(c.receipts, trans.LinkId()));
    // The row is looked up by day, desk 1 and printed number; a missing row reads as Null, mapped
    // to -1.
    const QVariant status = value(QStringLiteral("select FSTATUS from FISCAL_LOG where DATA = :D and NRKASY = 1 and NRTRANS = :N"),
                                  {{"D", kTransDay}, {"N", trans.PrintedNumber()}});
    EXPECT_EQ(status.isNull() ? -1 : status.toInt(), c.logStatus);
    // At most one row in the whole table, so nothing is logged under another key.
    EXPECT_EQ(count(QStringLiteral("select count(*) from FISCAL_LOG")), c.logStatus < 0 ? 0 : 1);
    if (c.warning) {
        ASSERT_EQ(scripted.count(), 1);
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.warning));
        EXPECT_EQ(scripted.last().type, MsgDlgType::Warning);
    } else {
        EXPECT_EQ(scripted.count(), 0);
    }
}

// FSTATUS 1 marks a fiscal receipt and 0 a confirmation printed on the fiscal printer; a failed
// print leaves no row and a warning. noPrint stops the receipt manager but not the fiscalising of
// a sale, and a purchase without setting 133 goes to the receipt manager even with a printer in
// use.
INSTANTIATE_TEST_SUITE_P(
    Routes, PrintAfterSaveTest,
    ::testing::Values(
        PrintCase{"NoFiscalPrinterReceiptManager", trading::LineKind::Purchase, false, true, true, true, false, 0, 0, 1, -1, nullptr},
        PrintCase{"NoFiscalPrinterNoPrint", trading::LineKind::Sale, false, true, true, true, true, 0, 0, 0, -1, nullptr},
        PrintCase{"SaleFiscalised", trading::LineKind::Sale, true, false, false, true, false, 1, 0, 0, 1, nullptr},
        PrintCase{"SaleFiscalisedEvenWithNoPrint", trading::LineKind::Sale, true, false, false, true, true, 1, 0, 0, 1, nullptr},
        PrintCase{"SaleFiscalisingFails", trading::LineKind::Sale, true, false, false, false, false, 1, 0, 0, -1,
                  "Transakcja została zapisana ale nie udało się jej zafiskalizować.\r\n"
                  "Spróbuj zafiskalizować transakcję z listy transakcji.\r\n"},
        PrintCase{"SaleAsNonFiscalConfirmation", trading::LineKind::Sale, true, false, true, true, false, 0, 1, 0, 0, nullptr},
        PrintCase{"PurchaseOnTheFiscalPrinter", trading::LineKind::Purchase, true, true, false, true, false, 0, 1, 0, 0, nullptr},
        PrintCase{"PurchaseConfirmationFails", trading::LineKind::Purchase, true, true, false, false, false, 0, 1, 0, -1,
                  "Transakcja została zapisana ale nie udało się jej wydrukować na drukarce fiskalnej.\r\n"
                  "Spróbuj to zrobić z listy transakcji.\r\n"},
        PrintCase{"PurchaseWithoutSetting133GoesToTheReceiptManager", trading::LineKind::Purchase, true, false, true, true, false, 0, 0, 1, -1,
                  nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

using PrintErrorsTest = PrintAfterSaveTest;

TEST_F(PrintErrorsTest, TheLogRecordsTheDocumentThePrinterReallyPrinted)
{
    // Fiscalisation returns a confirmation, so the row must hold 0, not the 1 of a receipt.
    fiscal.confirms = true; // e.g. a mixed transaction sent to be fiscalised
    trans.SetFiscalizer(&fiscal);
    saveOneLine(trading::LineKind::Sale, false);
    trans.PrintAfterSave();
    EXPECT_EQ(fiscal.fiscalised, 1);
    EXPECT_EQ(value(QStringLiteral("select FSTATUS from FISCAL_LOG")).toInt(), 0);
}

TEST_F(PrintErrorsTest, AFiscalPrintTheDriverAbortedIsToldAsNotDone)
{
    // "Anuluj" in the printer's status question, or no answer from it: the
    // driver has said why, and the cashier still learns the sale waits.
    const struct {
        trading::LineKind kind;
        const char *warning;
    } cases[] = {
        {trading::LineKind::Sale, "Transakcja została zapisana ale nie udało się jej zafiskalizować.\r\n"
                                  "Spróbuj zafiskalizować transakcję z listy transakcji.\r\n"},
        {trading::LineKind::Purchase, "Transakcja została zapisana ale nie udało się jej wydrukować na drukarce "
                                      "fiskalnej.\r\nSpróbuj to zrobić z listy transakcji.\r\n"},
    };
    // Both calls throw SilentAbort; setting 133 sends the purchase to the fiscal printer, so both
    // kinds reach the throwing fake.
    fiscal.raises = FakeFiscalizer::Raises::SilentAbort;
    fiscal.purchasesOnPrinter = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.warning);
        // One module for each transaction, as the window has.
        trading::TdmTrans sale(service, params);
        sale.SetFiscalizer(&fiscal);
        sale.AppendLine(c.kind, QStringLiteral("USD"), 4, Money::fromUnits(10));
        sale.SetLastKind(c.kind);
        ASSERT_EQ(sale.Save(false), TdmTrans::SaveResult::Saved);
        const int before = scripted.count();
        // The abort is caught: the save stands and exactly one warning follows.
        EXPECT_NO_THROW(sale.PrintAfterSave());
        ASSERT_EQ(scripted.count(), before + 1);
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.warning));
        EXPECT_EQ(scripted.last().type, MsgDlgType::Warning);
    }
    // One attempt per case, the sale fiscalised and the purchase printed, and neither leaves a log
    // row.
    EXPECT_EQ(fiscal.fiscalised + fiscal.printed, 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FISCAL_LOG")), 0);
}

TEST_F(PrintErrorsTest, AReceiptNobodyCanSayWasPrintedSendsTheCashierToThePrintout)
{
    // With FiscalOutcomeUnknown no log row is written; the warning tells the cashier to check the
    // printout before fiscalising again, and the log keeps its own line.
    fiscal.raises = FakeFiscalizer::Raises::OutcomeUnknown;
    trans.SetFiscalizer(&fiscal);
    saveOneLine(trading::LineKind::Sale, false);
    EXPECT_NO_THROW(trans.PrintAfterSave());
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().type, MsgDlgType::Warning);
    EXPECT_EQ(scripted.last().text,
              QStringLiteral("Transakcja została zapisana, ale drukarka fiskalna nie potwierdziła paragonu i nie wiadomo, "
                             "czy go wydrukowała.\r\nSprawdź wydruk, zanim zafiskalizujesz transakcję ponownie z listy "
                             "transakcji.\r\n"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from FISCAL_LOG")), 0);
    EXPECT_FALSE(log.texts().filter(QStringLiteral("nie potwierdziła zakończenia paragonu")).isEmpty());
}

TEST_F(PrintErrorsTest, APrintedReceiptWhoseLogRowIsLostIsToldAndLoggedNotSwallowed)
{
    // The check constraint makes the FISCAL_LOG insert fail after the receipt has printed.
    exec("alter table FISCAL_LOG add constraint CK_FISCAL_LOG_NONE check (ID < 0)");
    trans.SetFiscalizer(&fiscal);
    saveOneLine(trading::LineKind::Sale, false);
    EXPECT_NO_THROW(trans.PrintAfterSave());
    EXPECT_EQ(fiscal.fiscalised, 1); // printed once, never sent again
    ASSERT_EQ(scripted.count(), 1);
    // An error box, not a warning, and a log line carrying FSTATUS 1, while the sale's header
    // stays saved.
    EXPECT_EQ(scripted.last().type, MsgDlgType::Error);
    EXPECT_TRUE(scripted.last().text.contains(QStringLiteral("wydrukowana na drukarce fiskalnej"))) << qPrintable(scripted.last().text);
    bool logged = false;
    for (const QString &line : log.texts())
        logged = logged || (line.contains(QStringLiteral("bez wpisu w FISCAL_LOG")) && line.contains(QStringLiteral("FSTATUS 1")));
    EXPECT_TRUE(logged);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJA_KLIENT where LINKID = :L"), {{"L", trans.LinkId()}}), 1);
}

TEST_F(PrintErrorsTest, AReceiptManagerErrorIsLoggedAndTold)
{
    // The receipt manager throws; PrintAfterSave turns that into a warning with its text and a log
    // line, and the header stays.
    useReceiptManager(true);
    saveOneLine(trading::LineKind::Purchase, false);
    EXPECT_NO_THROW(trans.PrintAfterSave());
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().type, MsgDlgType::Warning);
    EXPECT_TRUE(scripted.last().text.contains(QStringLiteral("drukarka niedostępna")));
    EXPECT_EQ(headersOf(trans.LinkId()), 1);
    bool logged = false;
    for (const QString &line : log.texts())
        logged = logged || line.contains(QStringLiteral("drukarka niedostępna"));
    EXPECT_TRUE(logged);
}

// Where the cashier prints it again: the "Ostatnia transakcja" window only
// where setting 47 shows it.
TEST_F(PrintErrorsTest, TheNoticeSendsToTheLastTransactionWindowOnlyWhereItIsShown)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        // Setting 47 decides only whether the notice names the Ostatnia transakcja window; the
        // history's Duplikat button is named either way.
        params.Param(core::param::kShowLastTransaction).SetAsBoolean(shown);
        // One module for each transaction, as the window has.
        TdmTrans purchase(service, params);
        purchase.SetReceiptManagerFactory(
            [this] { return std::make_unique<RecordingReceiptManager>(receipts, true); });
        purchase.AppendLine(trading::LineKind::Purchase, QStringLiteral("USD"), 4, Money::fromUnits(10));
        purchase.SetLastKind(trading::LineKind::Purchase);
        ASSERT_EQ(purchase.Save(false), TdmTrans::SaveResult::Saved);
        const int before = scripted.count();
        purchase.PrintAfterSave();
        ASSERT_EQ(scripted.count(), before + 1);
        const QString &told = scripted.last().text;
        EXPECT_TRUE(told.contains(QStringLiteral("przyciskiem \"Duplikat\" w historii kupna/sprzedaży"))) << qPrintable(told);
        EXPECT_EQ(told.contains(QStringLiteral("\"Drukuj ponownie\" w oknie \"Ostatnia transakcja\"")), shown)
            << qPrintable(told);
    }
}

TEST_F(PrintErrorsTest, ALostLogRowIsKeptAndReachesTheDatabaseWithTheNextFiscalPrint)
{
    QTemporaryDir support;
    // Given a support folder, the module keeps a row it could not insert in fiscal-log-backlog.txt
    // there.
    TdmTrans withFolder(service, params, support.path());
    exec("alter table FISCAL_LOG add constraint CK_FISCAL_LOG_NONE check (ID < 0)");
    // The insert fails: one box is shown and the row goes to the backlog file.
    withFolder.LogFiscal(1, 7, 1, kTransDay);
    EXPECT_EQ(scripted.count(), 1);
    EXPECT_TRUE(QFile::exists(QDir(support.path()).filePath(QStringLiteral("fiscal-log-backlog.txt"))));

    exec("alter table FISCAL_LOG drop constraint CK_FISCAL_LOG_NONE");
    // With the constraint gone, the next LogFiscal writes the kept row 7 along with its own row 8
    // and then removes the file.
    withFolder.LogFiscal(1, 8, 0, kTransDay);
    EXPECT_EQ(value(QStringLiteral("select FSTATUS from FISCAL_LOG where NRTRANS = 7")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select FSTATUS from FISCAL_LOG where NRTRANS = 8")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(QDir(support.path()).filePath(QStringLiteral("fiscal-log-backlog.txt"))));
    withFolder.LogFiscal(1, 9, 1, kTransDay);
    // Row 9 alone is added, so the backlog is not written a second time.
    EXPECT_EQ(count(QStringLiteral("select count(*) from FISCAL_LOG")), 3); // nothing twice
}

// The program's own fiscal route over a recording printer.
class FiscalSaveTest : public TransTest {
protected:
    // Registers a driver named Rejestrator printing into the shared record, saves fiscal ini
    // options choosing it with the printer on and selects the fiscal printer in the hub, so
    // PrintAfterSave runs through the real TransactionFiscalizer and TransactionPrinting.
    void SetUp() override
    {
        TransTest::SetUp();
        hub.SetDatabase(&service);
        drivers.Register(QStringLiteral("Rejestrator"), [this] { return std::make_unique<RecordingFiscalPrinter>(record); });
        fiscal::TFiscalIniOptions options;
        options.Vendor = QStringLiteral("Rejestrator");
        options.UsePrinter = true;
        ASSERT_TRUE(options.SaveToFile(hub.FiscalIniFile()));
        hub.SelectFiscalPrinter(true);
        trans.SetFiscalizer(&fiscalizer);
    }
    void saveSale()
    {
        trans.AppendLine(trading::LineKind::Sale, QStringLiteral("USD"), 4, Money::fromUnits(10));
        trans.SetLastKind(trading::LineKind::Sale);
        ASSERT_EQ(trans.Save(false), TdmTrans::SaveResult::Saved);
    }

    TemporaryApplicationSupport folders;
    core::TIniOptions iniOptions;
    fiscal::FiscalDriverRegistry drivers;
    core::ReceiptFactoryRegistry factories;
    // Members are built in declaration order: hub takes folders, iniOptions, drivers and factories
    // declared before it, printing takes hub, and fiscalizer takes printing.
    core::TAppCenter hub{folders.support(), iniOptions, drivers, factories};
    // Shared with every printer the driver factory makes, so the test can read what was printed.
    std::shared_ptr<FiscalPrintouts> record = std::make_shared<FiscalPrintouts>();
    trading::TransactionPrinting printing{params, hub, [](const QStringList &) {}, false};
    trading::TransactionFiscalizer fiscalizer{printing};
};

TEST_F(FiscalSaveTest, ASavedSaleIsFiscalisedOnceAndLogged)
{
    saveSale();
    trans.PrintAfterSave();
    ASSERT_EQ(record->printouts.size(), 1u);
    EXPECT_TRUE(record->printouts[0].fiscal);
    // A fiscal receipt logs FSTATUS 1 under the transaction's printed number.
    EXPECT_EQ(value(QStringLiteral("select FSTATUS from FISCAL_LOG where NRTRANS = :N"), {{"N", trans.PrintedNumber()}}).toInt(), 1);
    EXPECT_EQ(scripted.count(), 0);
}

// The parameter chooses where the recording printer fails: at the first line (false) or at the end
// of the receipt (true).
class FailingFiscalSaveTest : public FiscalSaveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailingFiscalSaveTest, LeavesTheSaleSavedUnloggedAndTheCashierTold)
{
    const bool atEnd = GetParam();
    // -1 means no failing line, as the reset below shows.
    record->failAtLine = atEnd ? -1 : 0;
    record->failAtEnd = atEnd;
    saveSale();
    trans.PrintAfterSave();
    EXPECT_EQ(headersOf(trans.LinkId()), 1);
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().type, MsgDlgType::Warning);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FISCAL_LOG")), 0);
    // The history can fiscalise it later, exactly once.
    record->failAtLine = -1;
    record->failAtEnd = false;
    // With the failures cleared, fiscalising from the history yields a receipt.
    EXPECT_EQ(fiscalizer.FiscalizeTransaction(trans.LinkId()), trading::FiscalDocument::Receipt);
}

INSTANTIATE_TEST_SUITE_P(FailingAt, FailingFiscalSaveTest, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "TheEnd" : "ALine"); });

} // namespace
