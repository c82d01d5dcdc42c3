#pragma once
// The bank fixture with stock to send out: 1000 USD bought at desk 1 on the
// first day with the 4000 PLN a KP brought in, held by desk 1 on the second,
// and the readings the supply tests compare against the engine's recomputation.

#include "bank/BankTest.h"

#include "src/bank/supplies/SupplyHistory.h"
#include "src/bank/supplies/SupplyStore.h"

namespace wx::test {

class SupplyTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        // Paid with cash brought in first, so the office's funds start at 0.
        office.saveCashDocument(kCashDay1, 1, data::kKpKind, money("4000"), kCashDay2);
        office.saveTransaction(kCashDay1, 1, {{kPurchase, QStringLiteral("USD"), money("1000"), money("4000")}});
        // Desk 1 opens the second day with what it held at the end of the
        // first, as "Stan początkowy" takes it again.
        carryDeskOpenings(1, kCashDay2);
        settlement(true);
    }

    void carryDeskOpenings(int desk, const QDate &day)
    {
        runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, :K, 1, 1, 1)"),
                     {{"D", day}, {"K", desk}});
    }

    TWyplataDewiz outflow(const char *amount, const char *currency = "USD")
    {
        TWyplataDewiz input;
        input.date = kCashDay2;
        input.currency = QString::fromLatin1(currency);
        input.amount = money(amount);
        input.description = QStringLiteral("Odprowadzenie do banku");
        return input;
    }
    TWplataDewiz supply(const char *amount, double rate, const char *currency = "USD")
    {
        TWplataDewiz input;
        input.date = kCashDay2;
        input.currency = QString::fromLatin1(currency);
        input.amount = money(amount);
        input.averageRate = rate;
        input.value = bank::SupplyValue(input.amount, rate);
        input.description = QStringLiteral("Zakup w banku");
        return input;
    }
    // A supply with its currency from `account` as `source` says, paid from `plnAccount`.
    TWplataDewiz supplyThroughAccounts(const char *amount, double rate, std::uint8_t source, int account,
                                       int plnAccount)
    {
        TWplataDewiz input = supply(amount, rate);
        input.currencySource = source;
        input.accountId = account;
        input.payment = 2;
        input.plnAccountId = plnAccount;
        return input;
    }

    // The stocks, funds and desk rows equal what the engine rebuilds from the
    // stored rows, and every account equals its rebuild from its operations.
    ::testing::AssertionResult booksAsRecomputed()
    {
        const Books kept = readBooks(attachment);
        // Rebuilt before the recomputation: the engine never touches the accounts.
        if (::testing::AssertionResult accounts = AccountsAsRebuilt(service); !accounts)
            return accounts;
        runCommitted(attachment, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:D, :D2, 'PLN')"),
                     {{"D", QDate(2024, 1, 1)}, {"D2", QDate(2024, 12, 31)}});
        return booksEqual(kept, readBooks(attachment));
    }
    Money stock(const char *currency = "USD")
    {
        return queryValue(attachment, QStringLiteral("select BZ_CALC from STANY where DATA = :D and WALUTA = :W"),
                          {{"D", kCashDay2}, {"W", QString::fromLatin1(currency)}})
            .value<Money>();
    }
    // A settlement of `quantity` of the outflow at 4.10, paid in cash.
    static TRozliczenieTransData cashSettlement(qint64 outflowTrid, const char *quantity, const QDate &date = kCashDay2)
    {
        TRozliczenieTransData data;
        data.transaction.transactionId = outflowTrid;
        data.settlement.settlementDate = date;
        data.settlement.currency = QStringLiteral("USD");
        data.settlement.quantity = money(quantity);
        data.settlement.price = 4.1;
        data.settlement.value = bank::SupplyValue(data.settlement.quantity, 4.1);
        data.settlement.transactionId = outflowTrid;
        data.settlement.cashAmount = data.settlement.value;
        return data;
    }
    qint64 trid(qint64 linkId)
    {
        return queryValue(attachment, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L"), {{"L", linkId}})
            .toLongLong();
    }

    bank::SupplyStore store{service, params};
    bank::SupplyHistory history{service, params};
};

} // namespace wx::test
