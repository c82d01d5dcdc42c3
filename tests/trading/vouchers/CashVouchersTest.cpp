// The KP/KW document and the currency supply/withdrawal voucher, printed by
// their entry functions from memory tables, read from their layout.

#include "RecordingFormOutput.h"

#include "printing/forms/FormFixture.h"

#include "trading/FakeStorage.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "platform/db/RowSet.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/trading/vouchers/VoucherPrinting.h"
#include "support/PinnedRegionalSettings.h"
#include "support/TemporaryApplicationSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wx;

namespace {

using db::FieldInfo;
using db::FieldType;

const QDate kDay(2026, 3, 5);

class Cashiers : public FakeStorage {
public:
    // Only id 3 has a name, and every row built below carries cashier 3.
    QString GetCashierName(int id) override { return id == 3 ? QStringLiteral("Anna Kowalska") : QString(); }
};

class CashVouchersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installs the test office header lines and keeps the previous ones, which TearDown puts
        // back.
        previousOffice = core::setOfficeIdentification(&office);
        hub.Storage = &cashiers;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, so later tests see the storage and office as they were.
        hub.Storage = nullptr;
        core::setOfficeIdentification(previousOffice);
    }

    // One row for transaction 12 at desk 2, which prints as "12/ 2/" in the title. The amount
    // 12345000 scaled is 1 234,50. Kind, deposit and status vary per test.
    static db::RowSet cashDocument(int kind, int deposit, int status)
    {
        return printing::memoryTable({{QStringLiteral("NRTRANS"), FieldType::Integer}, {QStringLiteral("NRKASY"), FieldType::Integer},
                      {QStringLiteral("DATA"), FieldType::Date}, {QStringLiteral("RODZAJ"), FieldType::Integer},
                      {QStringLiteral("DEPOZYT"), FieldType::Integer}, {QStringLiteral("STATUS"), FieldType::Integer},
                      {QStringLiteral("KWOTA"), FieldType::Money}, {QStringLiteral("OPIS"), FieldType::String},
                      {QStringLiteral("NRKASJERA"), FieldType::Integer}},
                     {{12, 2, kDay, kind, deposit, status, QVariant::fromValue(Money::fromScaled(12345000)),
                       QStringLiteral("Zasilenie kasy z banku"), 3}});
    }

    // Desk 2 and transaction 15 give the "2/15/" of the voucher title.
    static db::RowSet supplyHeader(int status)
    {
        return printing::memoryTable({{QStringLiteral("NRKASY"), FieldType::Integer}, {QStringLiteral("NRTRANS"), FieldType::Integer},
                      {QStringLiteral("DATA"), FieldType::Date}, {QStringLiteral("STATUS"), FieldType::Integer},
                      {QStringLiteral("NAZWA"), FieldType::String}},
                     {{2, 15, kDay, status, QStringLiteral("Bank Polski S.A.")}});
    }

    // Both lines share the kind passed in. Their values 401.25 + 216.08 = 617.33 make the sum the
    // voucher prints.
    static db::RowSet supplyLines(int kind)
    {
        const auto money = [](const char *text) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(text))); };
        return printing::memoryTable({{QStringLiteral("RODZAJ"), FieldType::Integer}, {QStringLiteral("WALUTA"), FieldType::String},
                      {QStringLiteral("ILOSC"), FieldType::Money}, {QStringLiteral("CENA1"), FieldType::Double},
                      {QStringLiteral("WARTOSC"), FieldType::Money}, {QStringLiteral("NRKASJERA"), FieldType::Integer},
                      {QStringLiteral("LP"), FieldType::Integer}},
                     {{kind, QStringLiteral("USD"), money("100"), 4.0125, money("401.25"), 3, 1},
                      {kind, QStringLiteral("EUR"), money("50"), 4.3215, money("216.08"), 3, 2}});
    }

    QStringList printKPKW(const db::RowSet &document)
    {
        // The printing goes to the recording output set up by the fixture, which stores each
        // form's texts.
        trading::PrintKPKWDocument(document, hub, {QStringLiteral("Drukarka"), QStringLiteral("KP"), 1});
        // An empty list when nothing was printed, so the checks fail on content rather than on an
        // empty form list.
        return output.forms.isEmpty() ? QStringList() : output.forms.last().texts;
    }

    QStringList printSupply(const db::RowSet &header, const db::RowSet &lines, bool duplicate)
    {
        trading::PrintSupplyWithdrawalVoucher(header, lines, duplicate, hub, {QStringLiteral("Drukarka"), QString(), 1});
        return output.forms.isEmpty() ? QStringList() : output.forms.last().texts;
    }

    PinnedRegionalSettings polish;
    TemporaryApplicationSupport folders;
    core::TIniOptions iniOptions;
    fiscal::FiscalDriverRegistry fiscalDrivers;
    core::ReceiptFactoryRegistry receiptFactories;
    core::TAppCenter hub{folders.support(), iniOptions, fiscalDrivers, receiptFactories};
    Cashiers cashiers;
    // The office has one empty header line. The title test shows that this line does not appear in
    // the printed texts.
    core::OfficeHeaderLines office{{QStringLiteral("Kantor Pod Zegarem s.c."), QString(),
                                    QStringLiteral("NIP: 526-000-12-46"), QString()},
                                   {QString(), QString()}};
    const core::OfficeHeaderLines *previousOffice = nullptr;
    RecordingFormOutput output;
    // The date as the pinned Polish settings format it, so every title and date row can be built
    // from it.
    const QString date = formatShortDate(kDay);
};

TEST_F(CashVouchersTest, TheCashDocumentsTitleSaysItsKindAndDeposit)
{
    struct Case {
        int kind;
        int deposit;
        const char *title;
    };
    // Kind 1 prints KP and kind 2 prints KW. With deposit 1, the suffix depends on the kind: a
    // return from deposit for KP and a payment into deposit for KW.
    for (const Case &c : {Case{1, 0, "DOWÓD WPŁATY - KP 12/ 2/%1"}, Case{2, 0, "DOWÓD WYPŁATY - KW 12/ 2/%1"},
                          Case{1, 1, "DOWÓD WPŁATY - KP 12/ 2/%1 /ZWROT Z DEPOZYTU/"},
                          Case{2, 1, "DOWÓD WYPŁATY - KW 12/ 2/%1 /WPŁATA DO DEPOZYTU/"}}) {
        SCOPED_TRACE(c.title);
        // Status 1 keeps the cancelled banner off these titles.
        const QStringList texts = printKPKW(cashDocument(c.kind, c.deposit, 1));
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts.at(0), QStringLiteral("Kantor Pod Zegarem s.c."));
        EXPECT_EQ(texts.at(1), QStringLiteral("NIP: 526-000-12-46")) << "an empty office line keeps its place only";
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title).arg(date)));
    }
}

TEST_F(CashVouchersTest, TheCashDocumentPrintsItsDescriptionAmountDeskAndCashier)
{
    const QStringList texts = printKPKW(cashDocument(1, 0, 1));
    // The document must end with these nine texts in this order, from the date row down to the
    // cashier's name.
    const QStringList expected{QStringLiteral("Data transakcji: ") + date,
                               QStringLiteral("Opis transakcji:"),
                               QStringLiteral("Zasilenie kasy z banku"),
                               QStringLiteral("Kwota transakcji:"),
                               formatNumber(QStringLiteral("###,###,##0.00 zł"), Money::fromUnits(1234) + Money::fromScaled(5000)),
                               QStringLiteral("Nr kasy:"),
                               QStringLiteral("2"),
                               QStringLiteral("Kasjer:"),
                               QStringLiteral("Anna Kowalska")};
    EXPECT_EQ(texts.mid(texts.size() - expected.size()), expected);
    // Guards the expected amount itself: 1234 plus the 5000 scaled, which is ,50.
    EXPECT_TRUE(expected.at(4).endsWith(QStringLiteral(",50 zł")));

    // Status 0 adds the cancelled banner.
    EXPECT_TRUE(printKPKW(cashDocument(2, 0, 0)).contains(QStringLiteral("!!! DOKUMENT ANULOWANY !!!")));
}

TEST_F(CashVouchersTest, AnEmptyCashDocumentPrintsNothing)
{
    db::RowSet empty = cashDocument(1, 0, 1);
    // The table keeps its fields but has no row, and then no form is printed at all.
    empty.clearRows();
    printKPKW(empty);
    EXPECT_TRUE(output.forms.isEmpty());
}

TEST_F(CashVouchersTest, TheSupplyVoucherListsItsLinesAndPrintsTheirSum)
{
    // Kind 5 prints each line as "Wpłata dewiz" under a ZASILENIE title.
    const QStringList texts = printSupply(supplyHeader(1), supplyLines(5), false);
    const QString title = QStringLiteral("ZASILENIE DEWIZ NR 2/15/") + date;
    const QStringList expected{title,
                               QStringLiteral("Data transakcji: ") + date,
                               QStringLiteral("Klient:"),
                               QStringLiteral("Bank Polski S.A."),
                               QStringLiteral("Lp."),
                               QStringLiteral("Rodzaj"),
                               QStringLiteral("Waluta"),
                               QStringLiteral("Ilość dewiz"),
                               QStringLiteral("Cena dewiz za 1 szt."),
                               QStringLiteral("Wartość dewiz"),
                               QStringLiteral("1"),
                               QStringLiteral("Wpłata dewiz"),
                               QStringLiteral("USD"),
                               QStringLiteral("100"),
                               QStringLiteral("4,0125"),
                               QStringLiteral("401,25"),
                               QStringLiteral("2"),
                               QStringLiteral("Wpłata dewiz"),
                               QStringLiteral("EUR"),
                               QStringLiteral("50"),
                               QStringLiteral("4,3215"),
                               QStringLiteral("216,08"),
                               QStringLiteral("Wartość dewiz w PLN"),
                               QStringLiteral("617,33"),
                               QStringLiteral("Kasa:"),
                               QStringLiteral("2"),
                               QStringLiteral("Kasjer walutowy:"),
                               QStringLiteral("Anna Kowalska")};
    ASSERT_GE(texts.indexOf(title), 0) << texts.join(QLatin1Char('|')).toStdString();
    // Everything from the title to the cashier must follow in this order, with each line's texts
    // starting from its number.
    EXPECT_EQ(texts.mid(texts.indexOf(title)), expected);
}

TEST_F(CashVouchersTest, AWithdrawalDuplicateSaysSoAndTheClientSettingHidesTheValuesLabel)
{
    // With this client setting, the label of the sum row is left out but the sum itself is still
    // printed.
    iniOptions.HidePriceOn56 = true;
    // Status 0 and kind 6 give a withdrawal under an ODPROWADZENIE title, with the cancelled
    // banner. The duplicate flag adds /DUPLIKAT/.
    const QStringList texts = printSupply(supplyHeader(0), supplyLines(6), true);
    EXPECT_TRUE(texts.contains(QStringLiteral("ODPROWADZENIE DEWIZ NR 2/15/") + date + QStringLiteral(" /DUPLIKAT/")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Wypłata dewiz")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Wartość dewiz w PLN")));
    EXPECT_TRUE(texts.contains(QStringLiteral("617,33")));
    EXPECT_TRUE(texts.contains(QStringLiteral("!!! OPERACJA ANULOWANA !!!")));
}

TEST_F(CashVouchersTest, ACustomerOfSeveralLinesPrintsOneLineEach)
{
    // Chosen from the register (CR LF) or typed in the window (LF alone).
    for (const char *lineBreak : {"\r\n", "\n"}) {
        db::RowSet header = supplyHeader(1);
        header.setValue(0, QStringLiteral("NAZWA"), QStringLiteral("Bank Polski S.A.%1ul. Bankowa 1").arg(QLatin1StringView(lineBreak)));
        const QStringList texts = printSupply(header, supplyLines(5), false);
        const qsizetype customer = texts.indexOf(QStringLiteral("Klient:"));
        ASSERT_GE(customer, 0);
        // Either line break splits the customer into the same two texts right after "Klient:".
        EXPECT_EQ(texts.mid(customer + 1, 2), (QStringList{QStringLiteral("Bank Polski S.A."), QStringLiteral("ul. Bankowa 1")}))
            << texts.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(CashVouchersTest, TheSupplyVoucherCountsItsLinesFromOneOnEveryRun)
{
    printSupply(supplyHeader(1), supplyLines(5), false);
    // Printing a second time must number the lines from 1 again, not carry on from the first
    // print.
    const QStringList again = printSupply(supplyHeader(1), supplyLines(5), false);
    const qsizetype first = again.indexOf(QStringLiteral("USD"));
    ASSERT_GE(first, 2);
    // The number sits two texts before the currency, with the kind between them.
    EXPECT_EQ(again.at(first - 2), QStringLiteral("1"));
}

TEST_F(CashVouchersTest, TheLastLineOfTheSupplyVoucherPrintsWithoutItsLowerFrameLine)
{
    printSupply(supplyHeader(1), supplyLines(5), false);
    ASSERT_EQ(output.forms.size(), 1);
    int horizontal = 0;
    // Counts the level lines on the first page, where a level line is one whose dy is 0.
    for (const printing::FormDrawing &drawing : output.forms.last().laidOut.pages.value(0))
        horizontal += drawing.kind == printing::FormDrawing::Kind::Line && drawing.line.dy() == 0 ? 1 : 0;
    // The captions' top and bottom, below the first of the two lines, above the summary.
    EXPECT_EQ(horizontal, 4);
}

TEST_F(CashVouchersTest, APdfPrinterNameWritesTheVoucherThere)
{
    // Removes the recording output, so the printer name that is a .pdf path decides where the
    // voucher goes.
    RecordingFormOutput *none = nullptr;
    const printing::IFormOutput *recording = printing::setFormOutput(none);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kw.pdf"));
    trading::PrintKPKWDocument(cashDocument(2, 1, 1), hub, {path, QStringLiteral("KW"), 1});
    // Puts the recording output back for the tests that follow.
    printing::setFormOutput(const_cast<printing::IFormOutput *>(recording));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A written PDF file starts with the bytes %PDF.
    EXPECT_TRUE(file.read(4).startsWith("%PDF"));
}

} // namespace
