// The transfer window when another workstation holds the sending desk's row
// through every try: nothing is stored, the cashier is told so and the window
// keeps what was typed for another press.
#include "CashWindowTest.h"

#include "src/cash/ui/TTransferForm.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "support/PinnedRegionalSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

class TTransferFormTest : public CashWindowTest {
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 1', 1)"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 2', 2)"));
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
    }
};

TEST_F(TTransferFormTest, ARowHeldThroughEveryTryStoresNothingAndSaysSo)
{
    cash::TTransferForm transfer(service, kCashDay2, 1);
    transfer.lcxDestTerm()->setCurrentIndex(transfer.lcxDestTerm()->findData(2));
    transfer.SetCurrency(QStringLiteral("PLN"));
    transfer.edKwota()->setText(QStringLiteral("100"));
    db::Transaction other = attachment.startTransaction();
    attachment.prepare(other, QStringLiteral("update STANY_KASY set KP = KP where NRKASY = 1 and WALUTA = 'PLN'"))
        .execute(other);
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    transfer.btnSaveClick();
    core::SetDeadlockWaitHandler(previous);
    other.rollback();
    EXPECT_EQ(waits, 1) << "tried again at once as a save is, the wait shown when the row stays held";
    EXPECT_EQ(messages.last().text, core::kSaveMetAnotherDesk);
    EXPECT_NE(transfer.result(), QDialog::Accepted);
    EXPECT_EQ(transfer.edKwota()->text(), QStringLiteral("100"));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from TRANSFERY")).toLongLong(), 0);

    transfer.btnSaveClick();
    EXPECT_EQ(transfer.result(), QDialog::Accepted);
    EXPECT_EQ(deskMoney("TRW", 1, kCashDay2), money("100"));
}

// Another workstation sent most of desk 1's cash while the dialog was open: the
// press is refused with what the desk holds now, and every choice stays for
// the next press.
TEST_F(TTransferFormTest, MoneySentMeanwhileIsRefusedWithWhatTheDeskHoldsAndTheChoicesStay)
{
    const PinnedRegionalSettings polish;
    cash::TTransferForm transfer(service, kCashDay2, 1);
    transfer.lcxDestTerm()->setCurrentIndex(transfer.lcxDestTerm()->findData(2));
    transfer.lcxDestUser()->setCurrentIndex(transfer.lcxDestUser()->count() - 1);
    const QVariant cashier = transfer.lcxDestUser()->currentData();
    transfer.SetCurrency(QStringLiteral("PLN"));
    EXPECT_EQ(transfer.edMaxKwota()->text(), QStringLiteral("1 000,00"));
    transfer.edKwota()->setText(QStringLiteral("800"));
    office.transfer(kCashDay2, 1, 2, QStringLiteral("PLN"), money("700"));

    transfer.btnSave()->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Zbyt duża kwota transferu. Do dyspozycji w kasie nr 1: 300,00 PLN."));
    EXPECT_NE(transfer.result(), QDialog::Accepted);
    EXPECT_EQ(transfer.lcxDestTerm()->currentData(), QVariant(2));
    EXPECT_EQ(transfer.lcxDestUser()->currentData(), cashier);
    EXPECT_EQ(transfer.lcxWaluta()->currentData(), QVariant(QStringLiteral("PLN")));
    EXPECT_EQ(transfer.edKwota()->text(), QStringLiteral("800"));
    EXPECT_EQ(transfer.edMaxKwota()->text(), QStringLiteral("300,00"));
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from TRANSFERY")).toLongLong(), 1);

    // Beyond what is shown now: refused before the store, with the same figure.
    transfer.btnSave()->click();
    EXPECT_EQ(messages.last().text, QStringLiteral("Zbyt duża kwota transferu. Do dyspozycji w kasie nr 1: 300,00 PLN."));

    transfer.edKwota()->setText(QStringLiteral("300"));
    transfer.btnSave()->click();
    EXPECT_EQ(transfer.result(), QDialog::Accepted);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), Money());
}

// A desk whose day holds no money offers no currency: the empty list says why,
// and on a day whose opening was not carried from a previous day that held
// money, that and what to do, as every refusal for want of a desk's cash says;
// "Wykonaj" says the same and stores nothing.
class TTransferFormNoCurrencyTest : public CashWindowTest {
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 1', 1)"));
        exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa 2', 2)"));
    }
    // Desk 1 ended its previous day holding 700 zł; its day today started from 0.
    void uncarriedOpening()
    {
        exec(QStringLiteral("update DNI_KASY set BO_PRZENIESIONY = 0 where NRKASY = 1 and DATA = '2024-03-05'"));
        exec(QStringLiteral("update or insert into STANY_KASY (NRKASY, DATA, WALUTA, BO, STAN_FAKT) values (1, "
                            "'2024-03-04', 'PLN', 700, 700) matching (NRKASY, DATA, WALUTA)"));
    }

    const PinnedRegionalSettings polish;
};

TEST_F(TTransferFormNoCurrencyTest, TheEmptyCurrencyListSaysWhyAndSoDoesWykonaj)
{
    const QString none = QStringLiteral("Kasa nr 1 nie ma w dniu 2024-03-05 żadnej waluty do przekazania.");
    const QString uncarried =
        QStringLiteral("Stan początkowy kasy nr 1 nie został przeniesiony z dnia 2024-03-04 (700,00 PLN): kasa zaczyna "
                       "dzień 2024-03-05 od stanu 0. Aby go przenieść, naciśnij F4 \"Stan początkowy\" w oknie "
                       "\"Rozliczenia kasjera\" albo włącz ustawienie 70 \"Przenieś stan kasy kasjera na następny dzień "
                       "nawet bez rozliczenia\".");
    for (const bool carried : {true, false}) {
        SCOPED_TRACE(carried ? "nothing to carry" : "the opening not carried");
        if (!carried)
            uncarriedOpening();
        const QString why = carried ? none : none + QLatin1Char('\n') + uncarried;
        cash::TTransferForm transfer(service, kCashDay2, 1);
        EXPECT_EQ(transfer.lcxWaluta()->count(), 1) << "only the empty choice";
        EXPECT_FALSE(transfer.lbNoCurrency()->isHidden());
        EXPECT_EQ(transfer.lbNoCurrency()->text(), why);
        EXPECT_TRUE(transfer.lbNoDestination()->isHidden());

        transfer.lcxDestTerm()->setCurrentIndex(transfer.lcxDestTerm()->findData(2));
        transfer.edKwota()->setText(QStringLiteral("100"));
        const int before = messages.count();
        transfer.btnSave()->click();
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().text, why);
        EXPECT_NE(transfer.result(), QDialog::Accepted);
        EXPECT_EQ(queryValue(attachment, QStringLiteral("select count(*) from TRANSFERY")).toLongLong(), 0);
    }
}

// A desk that holds a currency offers it and says nothing of an empty list;
// one without a day of its own is told by "Do kasy" alone.
TEST_F(TTransferFormNoCurrencyTest, ADeskThatHoldsMoneyOrHasNoDaySaysNothingOfCurrencies)
{
    office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("1000"), kCashDay2);
    cash::TTransferForm holding(service, kCashDay2, 1);
    EXPECT_EQ(holding.lcxWaluta()->count(), 2);
    EXPECT_TRUE(holding.lbNoCurrency()->isHidden());

    cash::TTransferForm withoutDay(service, kCashDay2, 3);
    EXPECT_FALSE(withoutDay.lbNoDestination()->isHidden());
    EXPECT_TRUE(withoutDay.lbNoCurrency()->isHidden());
}

} // namespace
