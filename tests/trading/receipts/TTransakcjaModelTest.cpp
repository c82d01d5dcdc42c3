// The print model of a saved transaction: its flags, numbers, customer text and
// the receipt it builds for the fiscal printer.
#include "trading/receipts/ReceiptTest.h"

#include "lib/base/Exceptions.h"
#include "lib/fiscal/TReceipt.h"
#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/receipts/TWexlorSaleLine.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using trading::TTransakcjaModel;

namespace {

class TTransakcjaModelTest : public ReceiptTest {
protected:
    // Each call replaces `model`, so a reference returned by an earlier load must not be used
    // after the next one.
    TTransakcjaModel &load(qint64 link)
    {
        model = printing.NewModel();
        EXPECT_TRUE(model->Load(link));
        return *model;
    }
    std::unique_ptr<TTransakcjaModel> model;
};

TEST_F(TTransakcjaModelTest, AMixedTransactionPaysOutTheDifference)
{
    TTransakcjaModel &m = load(kMixedLink);
    // 330.00 sold less 400.00 bought gives -70.00.
    EXPECT_EQ(m.Balance, Money::fromUnits(-70));
    EXPECT_TRUE(m.Mixed);
    EXPECT_FALSE(m.SalesOnly);
    EXPECT_FALSE(m.PurchasesOnly);
    EXPECT_EQ(m.LineCount(), 2);
    EXPECT_EQ(m.CashierId, 3);
    EXPECT_EQ(m.BuildReceipt()->Header().Kind, 2);
    // Register 1, transaction number 3 and the day; the title shows the same numbers followed by
    // "z dnia" and the date.
    EXPECT_EQ(m.GetDocumentNumber(), QStringLiteral("1/3/2024-06-03"));
    EXPECT_EQ(m.GetDocumentTitle(), QStringLiteral("1/3 z dnia 2024-06-03"));
}

TEST_F(TTransakcjaModelTest, TheBearerFlagsFollowTheCustomerAndGiif)
{
    struct Case {
        qint64 link;
        bool bearer;
    };
    // With the sale's customer id set to null and the GIIF sample's to 0, the bearer flags cannot
    // come from IDKLIENTA alone: neither becomes a bearer.
    exec("update TRANSAKCJA_KLIENT set IDKLIENTA = null where LINKID = 102");
    exec("update TRANSAKCJA_KLIENT set IDKLIENTA = 0 where LINKID = 106");
    for (const Case &c : {Case{kPurchaseLink, true}, Case{kSaleLink, false}, Case{kGiifLink, false}}) {
        SCOPED_TRACE(c.link);
        TTransakcjaModel &m = load(c.link);
        EXPECT_EQ(m.IsBearer, c.bearer);
        EXPECT_EQ(m.NotBearer, !c.bearer);
    }
}

TEST_F(TTransakcjaModelTest, TheDocumentIdEndsWithTheInstitutionWhenOneIsSet)
{
    // Register, transaction number and the day without dashes; a set AML institution id is
    // appended after one more slash.
    EXPECT_EQ(load(kSaleLink).DocumentId, QStringLiteral("1/2/20240603"));
    params.Param(core::param::kAmlInstitutionId).SetAsString(QStringLiteral("KNF-77"));
    EXPECT_EQ(load(kSaleLink).DocumentId, QStringLiteral("1/2/20240603/KNF-77"));
}

TEST_F(TTransakcjaModelTest, FlagsOfTransferGoldAndCancelledLines)
{
    TTransakcjaModel &sale = load(kSaleLink);
    EXPECT_TRUE(sale.PaidByTransfer);
    EXPECT_FALSE(sale.HasGold);
    EXPECT_FALSE(sale.HasCancelled);
    TTransakcjaModel &per100 = load(kPer100Link);
    EXPECT_TRUE(per100.HasCancelled);
    // A cancelled line still counts in the balance.
    EXPECT_EQ(per100.Balance, Money::fromScaled(986900));
    exec("delete from WALUTY where WALUTA = 'GBP'");
    EXPECT_TRUE(load(kLongAddressLink).HasGold); // no register row: the gold flag reads empty
}

TEST_F(TTransakcjaModelTest, AnUnknownLinkLoadsNothingAndAnOtherKindOfLineIsRefusedInPolish)
{
    model = printing.NewModel();
    // An absent link returns false, while a line of another kind (3) throws with the Polish
    // message below.
    EXPECT_FALSE(model->Load(999));
    exec("update TRANSAKCJE set RODZAJ = 3 where LINKID = 101");
    try {
        model->Load(kPurchaseLink);
        FAIL() << "loaded";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(exceptionMessage(e), QStringLiteral("Drukowanie tylko możliwe dla transakcji kupna/sprzedaży."));
    }
    // The last load threw, so no GIIF subject is loaded and asking for its text fails an
    // assertion.
    EXPECT_THROW(model->GetGiifSubjectText(), AssertionFailed);
}

TEST_F(TTransakcjaModelTest, TheReceiptOfAGiifPersonCarriesItsNumbersAndSixLines)
{
    TTransakcjaModel &m = load(kGiifLink);
    ASSERT_TRUE(m.IsGiif);
    ASSERT_TRUE(m.GiifSubject);
    const std::unique_ptr<fiscal::TReceipt> receipt = m.BuildReceipt();
    const fiscal::TReceiptHeader &header = receipt->Header();
    EXPECT_EQ(header.Pesel, QStringLiteral("80010112345"));
    EXPECT_EQ(header.Cashier, QStringLiteral("Anna Kowalska"));
    EXPECT_EQ(header.Kind, 1);
    // Date and transaction number, here 2024-06-03 and 6.
    EXPECT_EQ(header.DocumentText, QStringLiteral("2024-06-03/6"));
    EXPECT_EQ(header.CustomerLine(1), QStringLiteral("Piotr Jan Wiśniewski"));
    // 'DO' resolves through IdDocuments to its name, followed by the document number.
    EXPECT_EQ(header.CustomerLine(4), QStringLiteral("Dowód osobisty ABC123456"));
    EXPECT_EQ(header.CustomerLine(5), QStringLiteral("PESEL: 80010112345"));
    EXPECT_EQ(header.CustomerLine(6), QString());

    // A legal person: the NIP and PESEL of its own record.
    exec("insert into GIIF_PRAWNA (ID, NAZWAPODMIOTU, NIP, ADRES_KRAJ, ADRES_KODP, ADRES_MIEJSCE, IMIE, NAZWISKO, PESEL, "
         "OBYWATELSTWO, DOWOD, DOWOD_NUMER) values (8, 'Firma Sp. z o.o.', '1234563218', 'DE', '10115', 'Berlin', 'Karl', "
         "'Schmidt', '75020212345', 'DE', 'PA', 'X1')");
    // GIIF 2 points the sample at GIIF_PRAWNA row 8 instead of the natural person.
    exec("update TRANSAKCJA_KLIENT set GIIF = 2, GIIF_ID = 8 where LINKID = 106");
    const std::unique_ptr<fiscal::TReceipt> firm = load(kGiifLink).BuildReceipt();
    EXPECT_EQ(firm->Header().Nip, QStringLiteral("1234563218"));
    EXPECT_EQ(firm->Header().Pesel, QStringLiteral("75020212345"));
    // `model` is the one just loaded for the legal person. 'PA' has no name in IdDocuments, so the
    // document line is only " X1".
    EXPECT_EQ(model->GetGiifSubjectText(), QStringLiteral("Firma Sp. z o.o.\r\nNIP: 1234563218\r\nDE 10115 Berlin\r\n\r\n"
                                                          "Karl  Schmidt\r\n X1\r\nObywatelstwo: DE\r\n"));
}

TEST_F(TTransakcjaModelTest, ACustomerOfEightLinesKeepsSixOnTheReceiptAndTheNipOfTheRow)
{
    // A customer typed in the window breaks its lines with LF alone, older
    // records with CR LF; some imported ones with CR.
    for (const char *lineBreak : {"ascii_char(13) || ascii_char(10)", "ascii_char(10)", "ascii_char(13)"}) {
        SCOPED_TRACE(lineBreak);
        const QString joint = QStringLiteral(" || %1 || ").arg(QLatin1StringView(lineBreak));
        exec(QStringLiteral("update TRANSAKCJA_KLIENT set NAZWA = 'a1'%1'a2'%1'a3'%1'a4'%1'a5'%1'a6'%1'a7'%1'a8' "
                            "where LINKID = 102")
                 .arg(joint));
        const std::unique_ptr<fiscal::TReceipt> receipt = load(kSaleLink).BuildReceipt();
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(receipt->Header().CustomerLine(i), QStringLiteral("a%1").arg(i));
        // The NIP comes from the row's VATID, whatever the name column holds; a customer without
        // GIIF has no PESEL.
        EXPECT_EQ(receipt->Header().Nip, QStringLiteral("5260001246"));
        EXPECT_EQ(receipt->Header().Pesel, QString());
    }
}

TEST_F(TTransakcjaModelTest, ATypedCustomerIsSplitIntoItsLinesAsAStoredOneIs)
{
    EXPECT_EQ(load(kTypedCustomerLink).CustomerLines(),
              (QStringList{QStringLiteral("Anna Zielińska"), QStringLiteral("ul. Polna 12 m. 3"), QStringLiteral("30-001 Kraków")}));
    // The long address stays one line: the customer text splits only at its CR LF, without
    // wrapping.
    EXPECT_EQ(load(kLongAddressLink).CustomerLines().size(), 2);
    // The GIIF subject's text ends with CR LF: no empty line after it.
    EXPECT_EQ(load(kGiifLink).CustomerLines().last(), QStringLiteral("PESEL: 80010112345"));
}

TEST_F(TTransakcjaModelTest, AReceiptLineCountsInTheUnitsItsPriceIsFor)
{
    struct Case {
        qint64 link;
        const char *unit;
        const char *name;
    };
    params.Param(core::param::kFiscalVatIndex).SetAsInteger(7);
    // The quantity is grouped ("12 345") and the price 0.0112345 is shown with six decimals, as
    // 0,011235. A line with a multiplier of 100 counts in "100szt".
    for (const Case &c : {Case{kSaleLink, "szt", "50 EUR x 4,3215"}, Case{kPer100Link, "100szt", "12 345 HUF x 0,011235"}}) {
        SCOPED_TRACE(c.link);
        const std::unique_ptr<fiscal::TReceipt> receipt = load(c.link).BuildReceipt();
        const auto &line = static_cast<const trading::TWexlorSaleLine &>(*receipt->Lines().front());
        EXPECT_EQ(line.Unit(), QString::fromUtf8(c.unit));
        // The name is padded with spaces to 26 characters.
        EXPECT_EQ(line.Name(), QString::fromUtf8(c.name).leftJustified(26));
        EXPECT_EQ(line.VatIndex(), 7);
        EXPECT_EQ(line.Kind, 2);
        EXPECT_FALSE(line.IsPurchase());
        // The customer's quantity at the price for the line's unit is its value.
        EXPECT_EQ(Money::multiply(line.Quantity(), line.Price() / line.Multiplier(), 2), line.Value());
    }
    // The confirmation's balance counts a purchase against the sales.
    const std::unique_ptr<fiscal::TReceipt> mixed = load(kMixedLink).BuildReceipt();
    EXPECT_TRUE(mixed->Lines().at(0)->IsPurchase());
    EXPECT_FALSE(mixed->Lines().at(1)->IsPurchase());
    const std::unique_ptr<fiscal::TReceipt> per100 = load(kPer100Link).BuildReceipt();
    // The quantity stays 12345, not divided by the multiplier; the identity above only holds if
    // Price() is the price of 100 units, so 12345 × Price() / 100 gives 138.69.
    EXPECT_EQ(per100->Lines().front()->Quantity(), Money::fromUnits(12345)); // as the customer bought it
    EXPECT_EQ(per100->Lines().front()->Multiplier(), 100);
    // The cancelled line still goes on the receipt as a line of its own.
    EXPECT_EQ(per100->Lines().size(), 2u); // the cancelled line too
}

} // namespace
