// A bank operation and what was written with it are two halves of one thing:
// an exchange from the account paid out in cash at a desk or onto the PLN
// account, a deposit paid with a desk's cash or from another account, a KP
// drawn from an account or a KW paid onto one. Deleting either half takes the
// rest of their group with it in one transaction, held to the desk as the KP's
// withdrawal is: a desk that no longer holds a KP's money refuses it with
// nothing stored, and so does an account it would leave below zero. A
// settlement's operations go with the settlement, so while it stands each is
// refused, naming its KP where it has one.
#include "bank/BankTest.h"

#include "lib/base/NumberFormat.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/bank/KpKwAccountBooking.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/cash/CashDocumentEntry.h"
#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace wx::test {
namespace {

using bank::kDeposit;
using bank::kExchange;
using bank::kWithdrawal;

// Desk 2 holds 1 000 zł; the EUR account 500 EUR at 4.20, the PLN account 500 zł.
class BankDeleteTest;

struct DeleteCase {
    const char *name;
    // Saved by desk 2; the id of the operation the cashier deletes.
    std::function<std::int64_t(BankDeleteTest &)> save;
    // What desk 2's drawer holds once saved.
    const char *deskAfterSave;
    // The EUR, USD and PLN accounts' balances once saved.
    const char *eurAfterSave;
    const char *usdAfterSave;
    const char *plnAfterSave;
};

void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

class BankDeleteTest : public BankTest {
public:
    void SetUp() override
    {
        BankTest::SetUp();
        settlement(true);
        office.saveCashDocument(kCashDay2, 2, data::kKpKind, money("1000"), kCashDay2);
        eur = addAccount("EUR", "500", 4.2);
        usd = addAccount("USD");
        pln = addAccount("PLN", "500", 1);
        previousBooking = cash::SetAccountBooking(&booking);
        params.Login().SetDeskNo(2);
    }
    void TearDown() override
    {
        cash::SetAccountBooking(previousBooking);
        BankTest::TearDown();
    }

    TOperacjaBankowa operation(int account, std::uint8_t kind, const char *amount, double price)
    {
        return bank::NewOperation(account, kind, money(amount), price, kCashDay2, QStringLiteral("Przelew"));
    }
    std::int64_t saved(TOperacjaBankowa row)
    {
        const bank::OperationResult result = bank::BankOperationStore(service, params).Save(row);
        EXPECT_TRUE(result.saved) << qPrintable(result.message);
        return row.operationId;
    }
    // 100 EUR from the account at 4.30: `cash` of the 430 zł paid out at the desk, the rest onto the PLN account.
    std::int64_t exchange(const char *cash)
    {
        TOperacjaBankowa row = operation(eur, kExchange, "100", 0);
        row.exchangeRate = 4.3;
        row.exchangeValue = QVariant::fromValue(money("430"));
        row.cashAmount = QVariant::fromValue(money(cash));
        row.localAccountId = money(cash) == money("430") ? -1 : pln;
        return saved(row);
    }
    // 100 USD onto the account at 4.00, paid "Środki z konta" from the PLN account.
    std::int64_t depositPaidFromThePlnAccount()
    {
        TOperacjaBankowa deposit = operation(usd, kDeposit, "100", 4.0);
        deposit.paymentSource = 2;
        deposit.localAccountId = pln;
        return saved(deposit);
    }
    // The one operation on the PLN account.
    std::int64_t onThePlnAccount()
    {
        return queryValue(attachment, QStringLiteral("select IDOPERACJI from KONTO_OPERACJE where IDKONTA = :K"),
                          {{"K", pln}})
            .toLongLong();
    }
    // A KP or KW of the cash window drawn from or paid onto the PLN account; its operation.
    std::int64_t cashDocumentOnAccount(std::int16_t kind, const char *amount)
    {
        cash::CashDocumentEntry entry(service, params, workDays());
        EXPECT_EQ(entry.Save({kind, kCashDay2, QStringLiteral("Bank"), money(amount), pln}),
                  cash::CashDocumentSaved::Saved);
        return *entry.Document().IdOperacji;
    }
    bank::OperationResult deleted(std::int64_t id) { return bank::BankOperationStore(service, params).Delete(id); }

    // Every row the delete could change, as text.
    QString books()
    {
        static const char *const queries[] = {
            "select NRKASY, DATA, WALUTA, BO, KP, KW, STAN_FAKT from STANY_KASY order by 1, 2, 3",
            "select DATA, BZ from SRODKI order by 1",
            "select ID, DATA, NRKASY, RODZAJ, KWOTA, STATUS from KASA order by 1",
            "select IDOPERACJI, IDKONTA, KWOTA, STATUS from KONTO_OPERACJE order by 1",
            "select IDKONTA, SALDO from KONTO order by 1",
            "select ID from POWIAZANE order by 1",
            "select WIAZANIE_ID, TABELA, ITEM_ID from POWIAZANE_POZYCJE order by 1, 2, 3",
        };
        QString text;
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
        for (const char *sql : queries) {
            db::Statement query = attachment.prepare(tx, QString::fromLatin1(sql));
            db::ResultSet rows = query.open(tx);
            while (rows.next()) {
                for (int i = 0; i < rows.fieldCount(); ++i)
                    text += rows.value(i).toString() + QLatin1Char('|');
                text += QLatin1Char('\n');
            }
            text += QStringLiteral("--\n");
        }
        tx.commit();
        return text;
    }

    int eur = 0;
    int usd = 0;
    int pln = 0;
    bank::KpKwAccountBooking booking;
    cash::IAccountBooking *previousBooking = nullptr;
};

class BankOperationDeleteTest : public BankDeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

const DeleteCase kKinds[] = {
    {"ExchangePaidPartlyInCash", [](BankDeleteTest &t) { return t.exchange("130"); }, "1130", "400", "0",
     "800"},
    {"PlnDepositOfAnExchangePaidPartlyInCash",
     [](BankDeleteTest &t) {
         t.exchange("130");
         return t.onThePlnAccount();
     },
     "1130", "400", "0", "800"},
    {"ExchangePaidAllInCash", [](BankDeleteTest &t) { return t.exchange("430"); }, "1430", "400", "0", "500"},
    {"ExchangeAllOntoThePlnAccount", [](BankDeleteTest &t) { return t.exchange("0"); }, "1000", "400", "0",
     "930"},
    {"PlnDepositOfAnExchangeAllOntoThePlnAccount",
     [](BankDeleteTest &t) {
         t.exchange("0");
         return t.onThePlnAccount();
     },
     "1000", "400", "0", "930"},
    {"DepositPaidWithTheDesksCash",
     [](BankDeleteTest &t) {
         TOperacjaBankowa deposit = t.operation(t.usd, kDeposit, "100", 4.0);
         deposit.paymentSource = 1;
         return t.saved(deposit);
     },
     "600", "500", "100", "500"},
    {"DepositPaidFromThePlnAccount", [](BankDeleteTest &t) { return t.depositPaidFromThePlnAccount(); },
     "1000", "500", "100", "100"},
    {"WithdrawalThatPaidADeposit",
     [](BankDeleteTest &t) {
         t.depositPaidFromThePlnAccount();
         return t.onThePlnAccount();
     },
     "1000", "500", "100", "100"},
    {"KpDrawnFromTheAccount", [](BankDeleteTest &t) { return t.cashDocumentOnAccount(data::kKpKind, "200"); },
     "1200", "500", "0", "300"},
    {"KwPaidOntoTheAccount", [](BankDeleteTest &t) { return t.cashDocumentOnAccount(data::kKwKind, "300"); },
     "700", "500", "0", "800"},
};

// Deleted from desk 1's session: the document of desk 2 goes, and every
// account, the drawer and the office's funds are back where they were.
TEST_P(BankOperationDeleteTest, TheOperationTakesItsCashDocumentAndItsGroupWithIt)
{
    const DeleteCase &c = GetParam();
    const Money fundsBefore = funds(kCashDay2);
    const qint64 documentsBefore = documentCount();
    const std::int64_t id = c.save(*this);
    ASSERT_EQ(deskMoney("BZ", 2, kCashDay2), money(c.deskAfterSave));
    ASSERT_EQ(balance(eur), money(c.eurAfterSave));
    ASSERT_EQ(balance(usd), money(c.usdAfterSave));
    ASSERT_EQ(balance(pln), money(c.plnAfterSave));
    // Cash moved by the desk is in a document of its own.
    ASSERT_EQ(documentCount() > documentsBefore, money(c.deskAfterSave) != money("1000"));

    params.Login().SetDeskNo(1);
    const bank::OperationResult result = deleted(id);
    ASSERT_TRUE(result.saved) << qPrintable(result.message);
    EXPECT_EQ(balance(eur), money("500"));
    EXPECT_EQ(balance(usd), Money());
    EXPECT_EQ(balance(pln), money("500"));
    EXPECT_EQ(deskMoney("BZ", 2, kCashDay2), money("1000"));
    EXPECT_EQ(funds(kCashDay2), fundsBefore);
    EXPECT_EQ(documentCount(), documentsBefore);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 0);
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 0);
    EXPECT_EQ(count("select count(*) from POWIAZANE"), 0);
    EXPECT_TRUE(AccountsAsRebuilt(service));
}

// A KP's money the desk has paid out since: the delete is refused as the KP's
// withdrawal is, naming the desk and what it holds; a KW's deposit the account
// has paid out since is refused for the account. Nothing is stored.
TEST_P(BankOperationDeleteTest, RefusedBeforeAnythingIsStoredWhenTheDeskOrTheAccountNoLongerHoldsIt)
{
    const PinnedRegionalSettings polish;
    const DeleteCase &c = GetParam();
    const std::int64_t id = c.save(*this);
    const Money afterSave = money(c.deskAfterSave);
    QString refusal;
    if (afterSave > money("1000")) {
        // Desk 2 pays out all but 100 zł of its cash.
        cash::CashDocumentEntry entry(service, params, workDays());
        ASSERT_EQ(entry.Save({data::kKwKind, kCashDay2, QStringLiteral("Wypłata"), afterSave - money("100"), {}}),
                  cash::CashDocumentSaved::Saved);
        refusal = QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie. Do dyspozycji w kasie nr 2: 100,00 PLN.");
    } else {
        // The account pays out what the deposit brought.
        const int account = balance(usd).isZero() ? pln : usd;
        saved(operation(account, kWithdrawal, qPrintable(balance(account).toString()), 0));
        refusal = bank::kAccountOverdrawn;
    }
    const QString before = books();

    const bank::OperationResult result = deleted(id);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, refusal);
    EXPECT_EQ(books(), before) << "nothing of a refused delete stays";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BankOperationDeleteTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

// The operations of a settlement of desk 2's outflow of 100 USD at 4.12: the
// KP and the bank operations go only with the settlement, so deleting one of
// the operations while the settlement stands is refused naming the settlement
// and the outflow (and the KP, where the settlement paid one into the desk),
// saying what to do first, and nothing is stored.
struct SettlementCase {
    const char *name;
    const char *cash;        // paid into the desk by a KP
    const char *toAccount;   // paid onto the PLN account
    bool fromTheUsdAccount;  // the 100 USD taken from the USD account
    bool deletesOnThePlnAccount; // else the operation on the USD account
    const char *refusal;     // "%1" the settlement, "%2" the outflow's number
};

void PrintTo(const SettlementCase &c, std::ostream *os)
{
    *os << c.name;
}

class SettlementOperationDeleteTest : public BankDeleteTest, public ::testing::WithParamInterface<SettlementCase> {};

const SettlementCase kSettlements[] = {
    {"KpAndPlnDeposit", "100", "312", false, true,
     "Operacja należy do rozliczenia nr %1 wypłaty dewiz 2-%2 z dnia 2024-03-05 razem z dokumentem KP nr 2 kasy nr 2 z "
     "dnia 2024-03-05, 100,00 zł - popraw lub usuń najpierw to rozliczenie w historii zasileń i odprowadzeń."},
    {"AllOntoThePlnAccount", "0", "412", false, true,
     "Operacja należy do rozliczenia nr %1 wypłaty dewiz 2-%2 z dnia 2024-03-05 - popraw lub usuń najpierw to "
     "rozliczenie w historii zasileń i odprowadzeń."},
    {"DollarsTakenFromTheUsdAccount", "0", "0", true, false,
     "Operacja należy do rozliczenia nr %1 wypłaty dewiz 2-%2 z dnia 2024-03-05 - popraw lub usuń najpierw to "
     "rozliczenie w historii zasileń i odprowadzeń."},
    {"KpAndDollarsTakenFromTheUsdAccount", "412", "0", true, false,
     "Operacja należy do rozliczenia nr %1 wypłaty dewiz 2-%2 z dnia 2024-03-05 razem z dokumentem KP nr 2 kasy nr 2 z "
     "dnia 2024-03-05, 412,00 zł - popraw lub usuń najpierw to rozliczenie w historii zasileń i odprowadzeń."},
};

TEST_P(SettlementOperationDeleteTest, RefusedWhileTheSettlementStandsNamingWhatToDoFirst)
{
    const PinnedRegionalSettings polish;
    const SettlementCase &c = GetParam();
    // The USD account holds 100 USD at 4.00.
    saved(operation(usd, kDeposit, "100", 4.0));
    const qint64 link =
        office.saveTransaction(kCashDay2, 2, {{kOutflow, QStringLiteral("USD"), money("100"), money("400")}});
    const qint64 outflow =
        queryValue(attachment, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L"), {{"L", link}}).toLongLong();
    TRozliczenieTransData data;
    data.transaction.transactionId = outflow;
    data.settlement.settlementDate = kCashDay2;
    data.settlement.currency = QStringLiteral("USD");
    data.settlement.quantity = money("100");
    data.settlement.price = 4.12;
    data.settlement.value = money("412");
    data.settlement.transactionId = outflow;
    data.settlement.cashAmount = money(c.cash);
    data.settlement.toAccountAmount = money(c.toAccount);
    data.settlement.plnAccountId = money(c.toAccount).isZero() ? -1 : pln;
    data.settlement.currencyAccountId = c.fromTheUsdAccount ? usd : -1;
    data.settlement.onlySettlement = money(c.cash).isZero() && money(c.toAccount).isZero();
    ASSERT_TRUE(bank::TRozliczeniaDb(service, params).Insert(data).saved());
    ASSERT_EQ(balance(pln), money("500") + money(c.toAccount));
    ASSERT_EQ(balance(usd), c.fromTheUsdAccount ? Money() : money("100"));
    ASSERT_EQ(deskMoney("BZ", 2, kCashDay2), money("1000") + money(c.cash));
    const std::int64_t operation =
        queryValue(attachment, QStringLiteral("select IDOPERACJI from KONTO_OPERACJE where IDKONTA = :K and TRID = :T"),
                   {{"K", c.deletesOnThePlnAccount ? pln : usd}, {"T", outflow}})
            .toLongLong();
    ASSERT_NE(operation, 0);
    const QString before = books();

    const bank::OperationResult result = deleted(operation);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message,
              QString::fromUtf8(c.refusal)
                  .arg(data.settlementId)
                  .arg(queryValue(attachment, QStringLiteral("select NRTRANS from TRANSAKCJE where TRID = :T"),
                                  {{"T", outflow}})
                           .toInt()));
    EXPECT_EQ(books(), before) << "nothing of a refused delete stays";
}

INSTANTIATE_TEST_SUITE_P(Settlements, SettlementOperationDeleteTest, ::testing::ValuesIn(kSettlements),
                         [](const ::testing::TestParamInfo<SettlementCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace wx::test
