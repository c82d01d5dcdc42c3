// Transfers between desks: the dialog's checks in their order, and the store
// that refuses, inside its own transaction, money the sending desk no longer has.
#include "CashTest.h"

#include "src/cash/TransferChoices.h"
#include "src/cash/TransferStore.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using cash::TransferFailure;
using cash::TransferInput;
using cash::TransferStore;
using cash::TransferStored;

namespace {

// SetUp books a 500 PLN KP at desk 1, so desk 1 holds exactly what the default available amount
// says.
class TransferStoreTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("500"), kCashDay2);
    }

    // Desk 1, cashier 1, sends PLN to desk 2. A null amount leaves the amount unset, so the
    // dialog's missing-amount check is reached.
    TransferInput transfer(const char *amount, const char *available = "500")
    {
        TransferInput input;
        input.date = kCashDay2;
        input.sourceDesk = 1;
        input.sourceCashier = 1;
        input.destinationDesk = 2;
        input.currency = QStringLiteral("PLN");
        if (amount)
            input.amount = money(amount);
        input.available = money(available);
        return input;
    }
    qint64 transferCount()
    {
        return queryValue(attachment, QStringLiteral("select count(*) from TRANSFERY")).toLongLong();
    }

    // Takes a clock that always answers 12:30 on kCashDay2.
    TransferStore store{service, [] { return QDateTime(kCashDay2, QTime(12, 30)); }};
};

TEST_F(TransferStoreTest, ChecksTheDialogInItsOrder)
{
    // Kept alive through the loop. The expected refusal writes the amount as 500,00.
    const PinnedRegionalSettings polish;
    struct Case {
        const char *name;
        TransferInput input;
        std::optional<QString> message;
        TransferFailure::Field field;
    };
    // This case lacks both desk and currency but expects only the desk message, which shows the
    // desk is checked before the currency.
    TransferInput noDesk = transfer("10");
    noDesk.destinationDesk.reset();
    noDesk.currency.clear();
    TransferInput noCurrency = transfer("10");
    noCurrency.currency.clear();
    const QString noAmount = QStringLiteral("Nie podano kwoty transfefu.");
    const std::vector<Case> cases = {
        {"no receiving desk", noDesk, QStringLiteral("Nie wybrano kasy do które ma odebrać pieniądze."),
         TransferFailure::Field::DestinationDesk},
        {"no currency", noCurrency, QStringLiteral("Nie wybrano waluty."), TransferFailure::Field::Currency},
        {"all that is available", transfer("500"), std::nullopt, TransferFailure::Field::Amount},
        {"a grosz more", transfer("500.01"),
         QStringLiteral("Zbyt duża kwota transferu. Do dyspozycji w kasie nr 1: 500,00 PLN."),
         TransferFailure::Field::Amount},
        {"no amount", transfer(nullptr), noAmount, TransferFailure::Field::Amount},
        {"zero", transfer("0"), noAmount, TransferFailure::Field::Amount},
        {"negative", transfer("-1"), noAmount, TransferFailure::Field::Amount},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TransferFailure> failure = store.Check(c.input);
        // The field is compared only when a failure is expected, so the passing case's field is
        // never read.
        ASSERT_EQ(failure.has_value(), c.message.has_value());
        if (failure) {
            EXPECT_EQ(failure->message, *c.message);
            EXPECT_EQ(failure->field, c.field);
        }
    }
}

TEST_F(TransferStoreTest, StoresOneRowAndTheTriggerMovesBothDesks)
{
    // Sends all 500, so desk 1's closing must fall to exactly zero.
    TransferInput input = transfer("500");
    input.destinationCashier = 2;
    // The transfer's destination cashier is stored as IDKASJERA2 of the new row.
    ASSERT_EQ(store.Store(input), TransferStored::Stored);
    EXPECT_EQ(transferCount(), 1);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select IDKASJERA2 from TRANSFERY where IDTRANSFERU = :I"),
                         {{"I", store.LastId()}})
                  .toInt(),
              2);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), Money());
    EXPECT_EQ(deskMoney("TRP", 2, kCashDay2), money("500"));
}

TEST_F(TransferStoreTest, MoneyTheDeskNoLongerHasIsRefusedWhateverTheDialogShowed)
{
    ASSERT_EQ(store.Store(transfer("300")), TransferStored::Stored);
    // The dialog still shows the 500 read when it opened.
    EXPECT_FALSE(store.Check(transfer("300")).has_value());
    EXPECT_EQ(store.Store(transfer("300")), TransferStored::TooLarge);
    EXPECT_EQ(transferCount(), 1);
    EXPECT_EQ(deskMoney("BZ", 1, kCashDay2), money("200"));
    EXPECT_EQ(deskMoney("TRP", 2, kCashDay2), money("300"));
}

TEST_F(TransferStoreTest, TheDialogOffersOtherOpenDesksAndTheCurrenciesTheDeskHolds)
{
    exec(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY) values ('Kasa boczna', 2)"));
    const cash::TransferChoices choices(service);
    // Desk 1 itself is left out, so only desk 2 is offered.
    const QList<cash::Choice> desks = choices.OtherOpenDesks(1, kCashDay2);
    ASSERT_EQ(desks.size(), 1);
    EXPECT_EQ(desks[0].id, 2);
    EXPECT_EQ(desks[0].name, QStringLiteral("Kasa boczna"));
    // Only currencies desk 1 holds are offered, with their balance. Desk 2 holds none.
    const QList<cash::DeskStock> stocks = choices.Stocks(1, kCashDay2);
    ASSERT_EQ(stocks.size(), 1);
    EXPECT_EQ(stocks[0].currency, QStringLiteral("PLN"));
    EXPECT_EQ(stocks[0].balance, money("500"));
    EXPECT_TRUE(choices.Stocks(2, kCashDay2).isEmpty());
    // Desk 3 has no cashier on kCashDay2, while desk 1's is cashier 1.
    EXPECT_FALSE(choices.DeskCashier(3, kCashDay2).has_value());
    EXPECT_EQ(choices.DeskCashier(1, kCashDay2)->id, 1);
}

} // namespace
