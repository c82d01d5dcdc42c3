// The A4 and the 72 mm transaction vouchers of the sample transactions, printed
// through receipt layouts 4 and 5 as the hub creates them, read from their
// layout.

#include "trading/receipts/ReceiptTest.h"

#include "RecordingFormOutput.h"

#include "lib/base/AmountInWords.h"
#include "lib/base/Exceptions.h"
#include "printing/ScopedPrinterList.h"
#include "support/TestFiles.h"
#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/vouchers/TDowodNReport.h"
#include "src/trading/vouchers/VoucherGenerators.h"
#include "src/trading/vouchers/VoucherPrinting.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

// Receipt manager numbers that the hub hands to GetReceiptManager; the registry test expects these
// same two numbers.
constexpr int kA4Layout = 4;
constexpr int kNarrowLayout = 5;
// A transaction built only by SetUp, used by the narrow-voucher sum test.
constexpr qint64 kSaleAndPurchaseLink = 108;
const QString kPrinter = QStringLiteral("Drukarka dokumentów");

class TransactionVouchersTest : public ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        trading::RegisterVoucherGenerators(receiptFactories, printing);
        params.Param(core::param::kDocumentPrinter).SetAsString(kPrinter);
        params.Param(core::param::kDocumentHeaderLine1).SetAsString(QStringLiteral("Kantor czynny 9-17"));
        params.Param(core::param::kDocumentFooterText).SetAsString(QStringLiteral("Dziękujemy za wizytę"));
        // RTF with a font table, a bold run, a code-page escape and paragraph marks; the clause
        // test checks that none of this markup reaches the printed text.
        rodo.text = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Administratorem} danych jest "
                                   "kantor.\\par Dane s\\'b9 przetwarzane w celu wymiany walut.\\par}");
        // One header and two lines under the same link. The sum test expects 70.00, which is
        // 100.00 minus 30.00.
        header(kSaleAndPurchaseLink, 8, QStringLiteral("'Jan Nowak', null, 5, 0, 0, null"));
        line(kSaleAndPurchaseLink, 8, 1, 2, "EUR", "25", "4", "100.00");
        line(kSaleAndPurchaseLink, 8, 2, 1, "USD", "10", "3", "30.00");
    }

    // The texts of the one form the layout printed.
    QStringList print(int layout, qint64 link)
    {
        // Clearing first means only forms from this call are counted and returned.
        output.forms.clear();
        hub.GetReceiptManager(layout)->PrintTransaction(false, link);
        // EXPECT rather than ASSERT keeps the helper going, and the isEmpty check below returns an
        // empty list instead of calling last() on nothing.
        EXPECT_EQ(output.forms.size(), 1);
        return output.forms.isEmpty() ? QStringList() : output.forms.last().texts;
    }

    static qsizetype count(const QStringList &texts, const QString &text)
    {
        // Matches any text that contains the fragment, so a clause inside a longer paragraph still
        // counts once.
        return std::count_if(texts.begin(), texts.end(), [&](const QString &t) { return t.contains(text); });
    }

    // The list holds kPrinter and one other name, so the printer named in SetUp is found in it.
    ScopedPrinterList printers{{QStringLiteral("Inna"), kPrinter}, QStringLiteral("Inna")};
    // Installed for the fixture's whole lifetime, so every form a test prints or previews is
    // captured here instead of going to a device.
    RecordingFormOutput output;
    const QString clause = QStringLiteral("Administratorem danych jest kantor.");
};

TEST_F(TransactionVouchersTest, EachSampleOnEachVoucherMatchesItsGoldenFile)
{
    for (const auto &[layout, golden] : {std::pair{kA4Layout, "voucher-a4.txt"}, std::pair{kNarrowLayout, "voucher-72mm.txt"}}) {
        SCOPED_TRACE(golden);
        QString actual;
        for (const SampleTransaction &sample : kSamples) {
            // A "### name" line before each sample splits the combined text into sections, one per
            // sample.
            actual += QStringLiteral("### %1\n").arg(QLatin1StringView(sample.name));
            actual += print(layout, sample.linkId).join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        EXPECT_EQ(actual, goldenText(QString::fromLatin1(golden), actual));
    }
}

TEST_F(TransactionVouchersTest, TheVoucherGoesToTheDocumentPrinterTitledWithItsNumberInOneCopy)
{
    for (const int layout : {kA4Layout, kNarrowLayout}) {
        print(layout, kSaleLink);
        // print already expects one form; ASSERT here also stops the test before last() could run
        // on an empty list.
        ASSERT_EQ(output.forms.size(), 1);
        const RecordedForm &form = output.forms.last();
        EXPECT_FALSE(form.preview);
        EXPECT_EQ(form.settings.printerName, kPrinter);
        EXPECT_EQ(form.settings.title, QStringLiteral("1/2/2024-06-03"));
        EXPECT_EQ(form.settings.copies, 1);
    }
    // After the loop the last form comes from the narrow layout, so only its page size is checked.
    EXPECT_EQ(output.forms.last().laidOut.page.width, 72);
    EXPECT_EQ(output.forms.last().laidOut.page.height, 297);
}

TEST_F(TransactionVouchersTest, TheClausePrintsOnceForANamedCustomerAndNeverForTheBearer)
{
    for (const int layout : {kA4Layout, kNarrowLayout}) {
        SCOPED_TRACE(layout);
        // A named customer gets the clause once, while the purchase and mixed samples get none.
        EXPECT_EQ(count(print(layout, kSaleLink), clause), 1);
        EXPECT_EQ(count(print(layout, kPurchaseLink), clause), 0);
        EXPECT_EQ(count(print(layout, kMixedLink), clause), 0);
    }
    // The clause's letters come from code page 1250 and its markup is gone.
    const QStringList texts = print(kA4Layout, kSaleLink);
    // The clause is the last text on the A4 form, so only that entry is searched.
    EXPECT_TRUE(texts.last().contains(QStringLiteral("Dane są przetwarzane"))) << texts.last().toStdString();
    EXPECT_FALSE(texts.last().contains(u'\\'));
}

TEST_F(TransactionVouchersTest, AMixedTransactionNamesTheKindOfEachLineInsteadOfTheCurrency)
{
    const QStringList mixed = print(kA4Layout, kMixedLink);
    EXPECT_TRUE(mixed.contains(QStringLiteral("Zakup")));
    EXPECT_TRUE(mixed.contains(QStringLiteral("Sprzedaż")));
    EXPECT_TRUE(mixed.contains(QStringLiteral("DOWÓD KUPNA/SPRZEDAŻY 1/3 z dnia 2024-06-03")));
    // Without mixed lines, the purchase shows its currency code and no kind word.
    const QStringList purchase = print(kA4Layout, kPurchaseLink);
    EXPECT_TRUE(purchase.contains(QStringLiteral("USD")));
    EXPECT_FALSE(purchase.contains(QStringLiteral("Zakup")));
}

TEST_F(TransactionVouchersTest, TheNarrowVoucherSumsItsLinesAfreshOnEveryRun)
{
    // Builds the model and report directly, without the hub, so the same report object can be run
    // twice.
    const std::unique_ptr<trading::TTransakcjaModel> model = printing.NewModel();
    ASSERT_TRUE(model->Load(kSaleAndPurchaseLink));
    trading::TDowodNReport voucher(printing);
    voucher.SetModel(*model);
    // A preview and then a print of the one form.
    voucher.Report().Preview({kPrinter, QString(), 1});
    // If the preview's total carried over into this run, the print would show a figure other than
    // 70.00.
    voucher.Report().Print({kPrinter, QString(), 1});
    ASSERT_EQ(output.forms.size(), 2);
    const QString words = AmountInWords(Money::fromUnits(70)).trimmed();
    for (const RecordedForm &form : output.forms) {
        SCOPED_TRACE(form.preview ? "preview" : "print");
        const QStringList &texts = form.texts;
        const qsizetype label = texts.indexOf(QStringLiteral("Klient wpłaci do kasy:"));
        ASSERT_GE(label, 0) << texts.join(QLatin1Char('|')).toStdString();
        // value returns an empty string for an index past the end, so a missing neighbour fails
        // the comparison instead of crashing.
        EXPECT_EQ(texts.value(label + 1), QStringLiteral("70.00"));
        EXPECT_EQ(texts.value(label + 2), QStringLiteral("Słownie:"));
        EXPECT_EQ(texts.value(label + 3), words);
    }
}

TEST_F(TransactionVouchersTest, TheNarrowVoucherSpellsItsTitleAndNamesTheTransactionsDesk)
{
    const QStringList texts = print(kNarrowLayout, kSaleLink);
    EXPECT_TRUE(texts.contains(QStringLiteral("DOWÓD SPRZEDAŻY")));
    const qsizetype desk = texts.indexOf(QStringLiteral("Nr kasy:"));
    ASSERT_GE(desk, 0);
    EXPECT_EQ(texts.value(desk + 1), QStringLiteral("1"));
}

TEST_F(TransactionVouchersTest, TheDevSwitchShowsThePreviewInstead)
{
    // The final true is the switch under test; the message callback discards everything.
    trading::TransactionPrinting dev{params, hub, [](const QStringList &) {}, true};
    trading::PrintTransactionVoucherB5(kSaleLink, dev);
    trading::PrintTransactionVoucherN(kSaleLink, dev);
    ASSERT_EQ(output.forms.size(), 2);
    EXPECT_TRUE(output.forms.at(0).preview);
    EXPECT_TRUE(output.forms.at(1).preview);
}

TEST_F(TransactionVouchersTest, AnUnknownLinkOrAMissingPrinterIsReportedAndNothingPrints)
{
    // 999 matches no transaction, so the only effect is a single reported message.
    trading::PrintTransactionVoucherB5(999, printing);
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Nie znaleziono operacji o podanym Id 999"));

    params.Param(core::param::kDocumentPrinter).SetAsString(QStringLiteral("Zniknęła"));
    // A printer name missing from the list is reported first and then raises SilentAbort; nothing
    // reaches the output.
    EXPECT_THROW(trading::PrintTransactionVoucherN(kSaleLink, printing), SilentAbort);
    ASSERT_EQ(scripted.count(), 2);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Brak drukarki o nazwie Zniknęła"));
    EXPECT_TRUE(output.forms.isEmpty());
}

// A document printer named as a ".pdf" file, which no printer list holds:
// each voucher is written there, readable by its owner only.
TEST_F(TransactionVouchersTest, APdfDocumentPrinterIsTheFileEachVoucherIsWrittenTo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("paragon.pdf"));
    params.Param(core::param::kDocumentPrinter).SetAsString(path);
    // Removing the recording output leaves the one that writes files; the pointer is kept so it
    // can be put back.
    printing::IFormOutput *const recording = printing::setFormOutput(nullptr); // the output that writes files
    for (const int layout : {kA4Layout, kNarrowLayout}) {
        SCOPED_TRACE(layout);
        hub.GetReceiptManager(layout)->PrintTransaction(false, kSaleLink);
        EXPECT_TRUE(readFile(path).startsWith("%PDF"));
        // Only owner read and write bits may be set on the written file.
        EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // Removing the file lets the next layout's check see only its own output.
        QFile::remove(path);
    }
    // Restored before the fixture's RecordingFormOutput is destroyed, so its destructor puts back
    // the output it replaced.
    printing::setFormOutput(recording);
    EXPECT_EQ(scripted.count(), 0);
}

TEST_F(TransactionVouchersTest, TheGraphicLayoutsFollowTheTextOnesInTheRegistry)
{
    // Only the two graphic layouts are registered, under numbers 4 and 5.
    ASSERT_EQ(receiptFactories.Count(), 2);
    EXPECT_EQ(receiptFactories.Find(4)->GetCaption(), QStringLiteral("Wydruk graficzny A4"));
    EXPECT_EQ(receiptFactories.Find(5)->GetCaption(), QStringLiteral("Wydruk graficzny na drukarce paragonowej 80mm"));
}

} // namespace
