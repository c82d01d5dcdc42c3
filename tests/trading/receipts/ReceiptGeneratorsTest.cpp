// The receipt layouts and text documents of the sample transactions, checked
// against golden files, and how a print request finds its layout.
#include "trading/receipts/ReceiptTest.h"

#include "lib/base/Exceptions.h"
#include "src/printing/TextPreview.h"
#include "src/trading/receipts/ReceiptGenerators.h"
#include "src/trading/receipts/TReceiptMgrBase.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

// Layouts are registered into `receiptFactories`, the registry the hub was built with, and they
// print through the fixture's `printing`, which collects into `printed`. The header, footer and
// feed settings below show up in every golden file, so changing them means regenerating the files
// with WX_UPDATE_GOLDEN=1.
class ReceiptGeneratorsTest : public ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        // This must follow ReceiptTest::SetUp, which has wired the database and the hub's services
        // that the generators print from.
        trading::RegisterReceiptGenerators(receiptFactories, printing);
        usePrinterCodes();
        params.Param(core::param::kDocumentFeedLines).SetAsInteger(2);
        params.Param(core::param::kDocumentHeaderLine1).SetAsString(QStringLiteral("Kantor czynny 9-17"));
        params.Param(core::param::kDocumentFooterText).SetAsString(QStringLiteral("Dziękujemy za wizytę"));
        params.Param(core::param::kCenterFooter).SetAsBoolean(true);
    }

    // Every sample printed by the layout, one block per sample.
    QString printAll(int factoryId)
    {
        QString text;
        for (const SampleTransaction &sample : kSamples) {
            // Cleared per sample so the size check counts only this sample's printouts.
            printed.clear();
            hub.GetReceiptManager(factoryId)->PrintTransaction(false, sample.linkId);
            EXPECT_EQ(printed.size(), 1) << sample.name;
            // The "### name" heading marks where each sample's block starts in the golden text.
            text += QStringLiteral("### %1\n").arg(QLatin1StringView(sample.name));
            for (const QStringList &lines : printed)
                text += lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        return text;
    }
};

TEST_F(ReceiptGeneratorsTest, TheTextReceiptsMatchTheirGoldenFiles)
{
    struct Case {
        int id;
        const char *golden;
    };
    // Ids 1, 2 and 3 are the 60-character, 80-character and 58 mm layouts, going by the captions
    // checked at the end of this file.
    for (const Case &c : {Case{1, "receipt-60.txt"}, Case{2, "receipt-80.txt"}, Case{3, "receipt-pos58.txt"}}) {
        SCOPED_TRACE(c.golden);
        const QString actual = printAll(c.id);
        // `actual` is passed along so update mode can write it; otherwise the file's text is
        // returned and compared.
        EXPECT_EQ(actual, goldenText(QString::fromLatin1(c.golden), actual));
    }
}

TEST_F(ReceiptGeneratorsTest, TheTextDocumentOfEachWidthMatchesItsGoldenFile)
{
    struct Case {
        int width;
        const char *golden;
    };
    // Each case overwrites kDocumentWidth before layout 0 prints all samples, so the cases don't
    // depend on each other.
    for (const Case &c : {Case{30, "document-30.txt"}, Case{31, "document-40.txt"}, Case{45, "document-50.txt"},
                          Case{80, "document-80.txt"}}) {
        SCOPED_TRACE(c.golden);
        params.Param(core::param::kDocumentWidth).SetAsInteger(c.width);
        const QString actual = printAll(0);
        EXPECT_EQ(actual, goldenText(QString::fromLatin1(c.golden), actual));
    }
}

// A footer of two lines as the settings window stores it (CR LF after each
// line), and the same broken with LF or CR alone: the two lines, and no empty
// line after them.
TEST_F(ReceiptGeneratorsTest, AFooterPrintsItsLinesWhateverBreaksThem)
{
    for (const char *lineEnd : {"\r\n", "\n", "\r"}) {
        // Shown in hex, the trace tells the three line ends apart in a failure message.
        SCOPED_TRACE(QByteArray(lineEnd).toHex().toStdString());
        const QString stored = QStringLiteral("Dziękujemy za wizytę") + QLatin1String(lineEnd)
                               + QStringLiteral("Zapraszamy ponownie") + QLatin1String(lineEnd);
        params.Param(core::param::kDocumentFooterText).SetAsString(stored);
        QString actual;
        // Both layouts go into one text compared with a single golden file, so all three line ends
        // must give identical output, byte for byte.
        for (const auto &[id, layout] : {std::pair{0, "### document"}, std::pair{2, "### receipt-80"}}) {
            printed.clear();
            hub.GetReceiptManager(id)->PrintTransaction(false, kPurchaseLink);
            ASSERT_EQ(printed.size(), 1);
            actual += QLatin1String(layout) + QLatin1Char('\n') + printed.first().join(QLatin1Char('\n'))
                      + QLatin1Char('\n');
        }
        EXPECT_EQ(actual, goldenText(QStringLiteral("footer-two-lines.txt"), actual));
    }
}

TEST_F(ReceiptGeneratorsTest, TheRowsOfTheWideReceiptsFillTheirWidthExactly)
{
    // The widths are the character counts in these layouts' captions. The first line mentioning
    // "Sprzedaż" is the mixed sample's sale row, and it must be padded to exactly the width,
    // neither shorter nor longer.
    for (const auto &[id, width] : {std::pair{1, 60}, std::pair{2, 80}}) {
        printed.clear();
        hub.GetReceiptManager(id)->PrintTransaction(false, kMixedLink);
        ASSERT_EQ(printed.size(), 1);
        const QStringList &lines = printed.first();
        const auto row = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.contains(u"Sprzedaż"); });
        ASSERT_NE(row, lines.end());
        EXPECT_EQ(row->size(), width);
    }
}

TEST_F(ReceiptGeneratorsTest, AmountsInWordsComeFromTheExactAmount)
{
    // 400.00 bought and 330.00 sold: 70.00 paid out, never 69.99 in words.
    for (int id : {0, 1, 2}) {
        SCOPED_TRACE(id);
        printed.clear();
        hub.GetReceiptManager(id)->PrintTransaction(false, kMixedLink);
        // `value(0)` yields an empty list if nothing printed, so the checks fail instead of
        // reading out of range.
        const QString text = printed.value(0).join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("siedemdziesiąt zł."))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("dziewięć"))) << qPrintable(text);
    }
}

TEST_F(ReceiptGeneratorsTest, APostCodeIsNeverTornAtItsHyphen)
{
    // At width 20, "ul. Marszałkowska 140/142" is 25 characters, so the break falls after
    // "Marszałkowska" and "140/142 00-950" (14) stays whole.
    EXPECT_EQ(trading::WrapParts(QStringLiteral("ul. Marszałkowska 140/142 00-950"), 20),
              QStringList({QStringLiteral("ul. Marszałkowska"), QStringLiteral("140/142 00-950")}));
    // "aaaa bbbb" is exactly 9 characters and is still split, while the 8 of "aaa bbbb" are kept
    // together, so a line must stay under the width.
    EXPECT_EQ(trading::WrapParts(QStringLiteral("aaaa bbbb"), 9), QStringList({QStringLiteral("aaaa"), QStringLiteral("bbbb")}));
    EXPECT_EQ(trading::WrapParts(QStringLiteral("aaa bbbb"), 9), QStringList({QStringLiteral("aaa bbbb")}));
    // A single 12-character word wider than 5 is kept whole, not cut.
    EXPECT_EQ(trading::WrapParts(QString(12, QLatin1Char('x')), 5), QStringList({QString(12, QLatin1Char('x'))}));
}

TEST_F(ReceiptGeneratorsTest, SettingOneFiveEightIsAnIdAndAnUnknownIdPrintsInTheFirstLayout)
{
    params.Param(core::param::kReceiptFactoryId).SetAsInteger(3);
    hub.GetReceiptManager(params)->PrintTransaction(false, kPurchaseLink);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.last().at(1).size(), 32); // the 58 mm receipt

    params.Param(core::param::kReceiptFactoryId).SetAsInteger(5); // a graphic voucher, not registered here
    params.Param(core::param::kDocumentWidth).SetAsInteger(30);
    hub.GetReceiptManager(params)->PrintTransaction(false, kPurchaseLink);
    ASSERT_EQ(printed.size(), 2);
    // The unregistered id falls back to layout 0, whose purchase document carries this title, and
    // the fallback is logged with that layout's caption.
    EXPECT_TRUE(printed.last().join('\n').contains(QStringLiteral("DOWÓD KUPNA WALUT")));
    EXPECT_TRUE(log.texts().join('\n').contains(QStringLiteral("Brak wydruku o identyfikatorze 5, drukuję: Wydruk domyślny")))
        << qPrintable(log.texts().join('\n'));
}

TEST_F(ReceiptGeneratorsTest, AnUnknownTransactionIsToldAndNothingIsPrinted)
{
    // Layout 2 shows its message and then throws SilentAbort, while layout 0 shows a different
    // message and returns normally; neither prints.
    EXPECT_THROW(hub.GetReceiptManager(2)->PrintTransaction(false, 999), SilentAbort);
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Brak transakcji o LINKID = 999"));

    hub.GetReceiptManager(0)->PrintTransaction(false, 999);
    ASSERT_EQ(scripted.count(), 2);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Nie znaleziono operacji o podanym Id 999"));
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(ReceiptGeneratorsTest, ALineOfACurrencyTheRegisterLacksStopsTheReceipt)
{
    // XAU is not among the four currencies the fixture registers.
    exec("update TRANSAKCJE set WALUTA = 'XAU' where LINKID = 101");
    try {
        hub.GetReceiptManager(2)->PrintTransaction(false, kPurchaseLink);
        FAIL() << "printed";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(exceptionMessage(e), QStringLiteral("Brak informacji o walucie XAU"));
    }
    // The failure stops the whole printout, so no partial receipt reaches the collector.
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(ReceiptGeneratorsTest, TheMarginReachesEveryLineOfTheDocumentTheFontCodeLineToo)
{
    params.Param(core::param::kDocumentWidth).SetAsInteger(40);
    params.Param(core::param::kDocumentLeftMargin).SetAsInteger(3);
    hub.GetReceiptManager(0)->PrintTransaction(false, kPurchaseLink);
    ASSERT_EQ(printed.size(), 1);
    const QStringList &lines = printed.first();
    // The margin is also put in front of the FONTB code that opens the document.
    EXPECT_EQ(lines.first(), QStringLiteral("   \x1bM1"));
    // Margin on the document's lines; then the feed lines and the cut code.
    for (qsizetype i = 0; i + 3 < lines.size(); ++i)
        EXPECT_TRUE(lines.at(i).startsWith(QStringLiteral("   "))) << i << qPrintable(lines.at(i));
    // The two feed lines (kDocumentFeedLines 2) and the FULLPAPERCUT code carry no three-space
    // margin.
    EXPECT_EQ(lines.mid(lines.size() - 3), QStringList({QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("\x1dV\x01")}));
}

TEST_F(ReceiptGeneratorsTest, ThePreviewShowsTheReceiptWithoutFeedAndCutAndItsButtonPrintsThem)
{
    QStringList shown;
    printing::IPreviewedOutput *button = nullptr;
    const printing::TextPreviewWindow previous =
        printing::SetTextPreviewWindow([&](const QStringList &lines, printing::IPreviewedOutput *output) {
            shown = lines;
            button = output;
            if (output)
                output->FinishOutput();
        });
    // A separate printing object with true as its last argument and its own registry leaves the
    // fixture's registry and `printing` untouched.
    trading::TransactionPrinting dev{params, hub, [this](const QStringList &lines) { printed << lines; }, true};
    core::ReceiptFactoryRegistry devFactories;
    trading::RegisterReceiptGenerators(devFactories, dev);
    devFactories.At(2).CreateManager(service)->PrintTransaction(false, kPurchaseLink);
    // Restored before any assertion, so a failing check cannot leave the hook installed for later
    // tests.
    printing::SetTextPreviewWindow(previous);

    ASSERT_NE(button, nullptr);
    ASSERT_EQ(printed.size(), 1);
    // The preview holds the printout's leading lines; the printed output only adds the feed and
    // the cut after them.
    EXPECT_EQ(printed.first().mid(0, shown.size()), shown);
    EXPECT_EQ(printed.first().mid(shown.size()),
              QStringList({QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("\x1dV\x01")}));
}

TEST_F(ReceiptGeneratorsTest, APrinterPortThatIsNotThereIsToldAndLogged)
{
    params.Param(core::param::kTextPrinterPort).SetAsString(QStringLiteral("BRAKPORTU9"));
    params.Param(core::param::kUseWindowsPrinter).SetAsBoolean(false);
    // Built without a line collector, this object writes to the configured port, which here does
    // not exist.
    const trading::TransactionPrinting toThePort{params, hub}; // the program's own output
    core::ReceiptFactoryRegistry factories;
    trading::RegisterReceiptGenerators(factories, toThePort);
    // An unopened port is reported by a message and a log line, not by an exception out of
    // PrintTransaction.
    EXPECT_NO_THROW(factories.At(2).CreateManager(service)->PrintTransaction(false, kPurchaseLink));
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().text, QStringLiteral("Nie mogę otworzyć portu drukarki BRAKPORTU9:!"));
    EXPECT_TRUE(log.texts().join('\n').contains(QStringLiteral("Nie mogę otworzyć BRAKPORTU9:")))
        << qPrintable(log.texts().join('\n'));
}

TEST_F(ReceiptGeneratorsTest, EveryLayoutIsRegisteredUnderItsIdAndCaption)
{
    // The hub keeps a reference to the fixture's registry, not a copy, which is why registering
    // into it in SetUp reaches `hub.GetReceiptManager`.
    ASSERT_EQ(&hub.ReceiptFactories(), &receiptFactories);
    ASSERT_EQ(receiptFactories.Count(), 4);
    const char *captions[] = {"Wydruk domyślny", "Wydruk o szerokości 60 znaków", "Wydruk tekstowy o szerokości 80 znaków",
                              "Wydruk tekstowy na drukarce paragonowej 58mm"};
    for (int id = 0; id < 4; ++id) {
        // Ids run from 0 to 3 with no gaps, and each caption is listed in id order.
        EXPECT_EQ(receiptFactories.At(id).GetId(), id);
        EXPECT_EQ(receiptFactories.At(id).GetCaption(), QString::fromUtf8(captions[id]));
    }
}

} // namespace
