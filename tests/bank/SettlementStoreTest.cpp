/*
 * Exercises the settlement store for an outflow, against the database that the SupplyTest fixture
 * provides, by inserting, updating, loading and deleting settlements. It then reads back the cash
 * book (KASA), the account operations (KONTO_OPERACJE), the link rows (POWIAZANE_POZYCJE) and the
 * account balances. The fixture stores one 1000 USD outflow in SetUp, and settlement() builds a
 * settlement of 100 of it at 4.12, worth 412, which the caller splits between cash and a PLN
 * account. Pure checks from SettlementChecks.h and the message text about what a delete left
 * standing are tested without the database.
 */
#include "bank/SupplyTest.h"

#include "src/bank/BankOperationStore.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/cash/CashStateData.h"
#include "src/data/TKasaDb.h"
#include "support/PinnedRegionalSettings.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

// Adds one stored outflow and a TRozliczeniaDb to the SupplyTest fixture, so every test settles
// that outflow unless it overrides the transaction id.
class SettlementStoreTest : public SupplyTest {
protected:
    void SetUp() override
    {
        // The base setup runs before the outflow is saved, because the save goes through the base
        // fixture's store.
        SupplyTest::SetUp();
        // The link id from the saved 1000 USD outflow is turned into its TRID, and that TRID is
        // what every settlement refers to.
        outflowId = trid(store.SaveOutflow(outflow("1000")).linkId);
    }
    // Builds a settlement of 100 at 4.12 with a value of 412 against the 1000 held at 4.0. The
    // caller splits the 412, for example "100" as cash and "312" to the account. Tests pass -1
    // where no account takes part.
    TRozliczenieTransData settlement(const char *cash, const char *toAccount, int plnAccount, int currencyAccount)
    {
        TRozliczenieTransData data;
        data.transaction.transactionId = outflowId;
        data.transaction.currency = QStringLiteral("USD");
        data.transaction.quantity = money("1000");
        data.transaction.price = 4.0;
        data.settlement.settlementDate = kCashDay2;
        data.settlement.currency = QStringLiteral("USD");
        data.settlement.quantity = money("100");
        data.settlement.price = 4.12;
        data.settlement.value = money("412");
        data.settlement.transactionId = outflowId;
        data.settlement.cashAmount = money(cash);
        data.settlement.toAccountAmount = money(toAccount);
        data.settlement.plnAccountId = plnAccount;
        data.settlement.currencyAccountId = currencyAccount;
        return data;
    }

    // Uses the fixture's service and params, so its writes are visible to count(), balance() and
    // queryValue().
    bank::TRozliczeniaDb settlements{service, params};
    qint64 outflowId = 0;
};

TEST(ExchangeText, UsesDotsAndCommasWhateverTheRegion)
{
    RozliczenieSettlement part;
    part.quantity = money("1000");
    part.currency = QStringLiteral("USD");
    part.price = 4.0123;
    part.value = money("4012.30");
    // 4012.30 is written as 4,012.30 and the price keeps four decimals, so the text does not
    // follow regional number formatting.
    EXPECT_EQ(bank::FormatExchangeText(part), QStringLiteral("Wymiana 1,000.00 USD x 4.0123 = 4,012.30"));
}

TEST_F(SettlementStoreTest, MoneyMovingSettlementIsOneLinkGroup)
{
    const int pln = addAccount("PLN");
    const int usd = addAccount("USD", "500", 3.9);
    // Of the 412, 100 is booked at the desk as a KP and 312 goes into the PLN account. The USD
    // account, holding 500 at average 3.9, gives up the 100 settled.
    TRozliczenieTransData data = settlement("100", "312", pln, usd);
    ASSERT_TRUE(settlements.Insert(data).saved());
    EXPECT_EQ(count("select count(*) from KASA where RODZAJ = 1 and KWOTA = 100"), 1);
    // The four rows are the settlement, its KP, the deposit and the withdrawal, all in one link
    // group, as the next line checks.
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 4);
    EXPECT_EQ(count("select count(distinct WIAZANIE_ID) from POWIAZANE_POZYCJE"), 1);
    // The deposit and the withdrawal get consecutive operation ids.
    EXPECT_EQ(count("select max(IDOPERACJI) - min(IDOPERACJI) from KONTO_OPERACJE"), 1);
    EXPECT_EQ(balance(pln), money("312"));
    // 500 - 100 = 400.
    EXPECT_EQ(balance(usd), money("400"));
    // The currency taken from the account is valued at the account's average.
    EXPECT_DOUBLE_EQ(queryValue(attachment, QStringLiteral("select CENA1 from KONTO_OPERACJE where RODZAJ = 1")).toDouble(),
                     3.9);
    // The settled quantity is the 100 of currency, not the value of 412.
    EXPECT_EQ(settlements.GetSettledQuantity(outflowId), money("100"));
    // The link group is found from the settlement id and its cash rows are read back; only the one
    // KP of 100 is there.
    const db::RowSet linked = settlements.LoadLinkedCash(settlements.GetLinkGroupId(data.settlementId));
    ASSERT_EQ(linked.rowCount(), 1);
    EXPECT_EQ(linked.value(0, QStringLiteral("WARTOSC")).value<Money>(), money("100"));

    // An update replaces the old amounts instead of adding to them.
    TRozliczenieTransData changed = settlement("12", "400", pln, usd);
    // Reusing the stored id makes Update rewrite that settlement rather than add a second one.
    changed.settlementId = data.settlementId;
    ASSERT_TRUE(settlements.Update(changed).saved());
    // PLN holds the new 400, not 312 + 400. USD stays at 400 because the settled quantity is still
    // 100.
    EXPECT_EQ(balance(pln), money("400"));
    EXPECT_EQ(balance(usd), money("400"));
    // There is still exactly one active KP (STATUS = 1) for the settlement, and the next check
    // shows its amount is the new 12.
    EXPECT_EQ(count("select count(*) from KASA where STATUS = 1 and OPIS starting with 'Wymiana'"), 1);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select sum(KWOTA) from KASA where STATUS = 1 and OPIS starting with 'Wymiana'")).value<Money>(),
              money("12"));
    // The update keeps the same four link rows instead of adding a second set.
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 4);

    // A correction opens with the split it stores.
    TRozliczenieTransData loaded;
    ASSERT_TRUE(settlements.LoadSettlement(data.settlementId, loaded));
    // A settlement whose money is still booked loads with onlySettlement off, together with its
    // stored split and accounts.
    EXPECT_FALSE(loaded.settlement.onlySettlement);
    EXPECT_EQ(loaded.settlement.cashAmount, money("12"));
    EXPECT_EQ(loaded.settlement.toAccountAmount, money("400"));
    EXPECT_EQ(loaded.settlement.plnAccountId, pln);
    EXPECT_EQ(loaded.settlement.currencyAccountId, usd);

    // Its KP is not withdrawn alone while the settlement stands, and is afterwards.
    const cash::CashStateData cashState(service);
    // Finds the settlement's KP in the day's cash book by its description and asks why it may not
    // be withdrawn; an empty optional means it may be. If no such KP is found, a test failure is
    // recorded and an empty optional is returned.
    const auto refusalOfKp = [&] {
        const db::RowSet book = cashState.Kasa(kCashDay2);
        for (int row = 0; row < book.rowCount(); ++row)
            if (book.value(row, QStringLiteral("OPIS")).toString().startsWith(QStringLiteral("Wymiana")))
                return cashState.DeleteRefusal(book.row(row));
        ADD_FAILURE() << "no KP of the settlement";
        return std::optional<QString>();
    };
    // While the settlement stands, the refusal names the settlement id, the outflow's desk and
    // number read from TRANSAKCJE, and the ISO date of the day.
    EXPECT_EQ(refusalOfKp(), cash::kBelongsToSettlement.arg(data.settlementId)
                                 .arg(queryValue(attachment, QStringLiteral("select NRKASY2 || '-' || NRTRANS from "
                                                                            "TRANSAKCJE where TRID = :T"),
                                                 {{"T", outflowId}})
                                          .toString(),
                                      kCashDay2.toString(Qt::ISODate)));

    // A delete takes the settlement's row and its link row: its KP and
    // operations stay booked, still tied to each other and now to the outflow,
    // and are told with the KP's desk and amount.
    const qint64 kpNumber =
        queryValue(attachment, QStringLiteral("select NRTRANS from KASA where OPIS starting with 'Wymiana'")).toLongLong();
    // Both operation ids are read before the delete, so the reported remains and the later refusal
    // can be compared with them.
    const qint64 deposit = queryValue(attachment, QStringLiteral("select IDOPERACJI from KONTO_OPERACJE where RODZAJ = 0"))
                               .toLongLong();
    const qint64 withdrawal =
        queryValue(attachment, QStringLiteral("select IDOPERACJI from KONTO_OPERACJE where RODZAJ = 1")).toLongLong();
    const bank::SettlementDeleted deleted = settlements.Delete(data.settlementId);
    ASSERT_TRUE(deleted.deleted);
    // The delete reports one KP and two operations, and the operations come in ascending id order.
    ASSERT_EQ(deleted.remains.documents.size(), 1);
    EXPECT_EQ(deleted.remains.documents.front().number, kpNumber);
    // Desk 1, the day and the amount of 12 are those the KP was last booked with.
    EXPECT_EQ(deleted.remains.documents.front().desk, 1);
    EXPECT_EQ(deleted.remains.documents.front().date, kCashDay2);
    EXPECT_EQ(deleted.remains.documents.front().amount, money("12"));
    ASSERT_EQ(deleted.remains.operations.size(), 2);
    EXPECT_EQ(deleted.remains.operations[0].id, std::min(deposit, withdrawal));
    EXPECT_EQ(deleted.remains.operations[1].id, std::max(deposit, withdrawal));
    // With the settlement row gone, the outflow counts nothing as settled, yet the balances and
    // the KP stay as they were after the update.
    EXPECT_EQ(settlements.GetSettledQuantity(outflowId), Money());
    EXPECT_EQ(balance(pln), money("400"));
    EXPECT_EQ(balance(usd), money("400"));
    EXPECT_EQ(count("select count(*) from KASA where STATUS = 1 and OPIS starting with 'Wymiana'"), 1);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 2);
    // The ROZLICZENIA link row is removed and a TRANSAKCJE row for the outflow takes its place, so
    // the total stays at 4.
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE where TABELA = 'ROZLICZENIA'"), 0);
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select ITEM_ID from POWIAZANE_POZYCJE where TABELA = 'TRANSAKCJE'"))
                  .toLongLong(),
              outflowId);
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 4);
    // Settling the outflow again names them.
    const bank::SettlementRemains left = settlements.LeftByDeletedSettlements(outflowId);
    EXPECT_EQ(left.documents.size(), 1);
    EXPECT_EQ(left.operations.size(), 2);

    // Removed where the notice says: the operations first, then the KP.
    EXPECT_EQ(refusalOfKp(), cash::kBelongsToOperation.arg(std::min(deposit, withdrawal))
                                 .arg(bank::TKontaBankoweDb(service).GetAccount(deposit < withdrawal ? pln : usd)->name));
    // Deleting the operations through their own store reverses them; after that the KP may be
    // withdrawn.
    ASSERT_TRUE(bank::BankOperationStore(service, params).Delete(deposit).saved);
    ASSERT_TRUE(bank::BankOperationStore(service, params).Delete(withdrawal).saved);
    EXPECT_EQ(refusalOfKp(), std::nullopt);
    // The balances return to their starting values: PLN 0 and USD 500.
    EXPECT_EQ(balance(pln), Money());
    EXPECT_EQ(balance(usd), money("500"));
}

TEST(SettlementRemainsMessage, NamesEachDocumentAndWhereItIsRemoved)
{
    bank::SettlementRemains remains;
    // With nothing left standing, the message is empty.
    EXPECT_EQ(bank::SettlementRemainsMessage(remains), QString());
    // Pins the regional settings, so 1200 is written with a non-breaking space and a decimal
    // comma.
    const PinnedRegionalSettings polish;
    // The fields are, in order, KP number 7, desk 2, date and amount.
    remains.documents = {{7, 2, QDate(2024, 3, 5), money("1200")}};
    EXPECT_EQ(bank::SettlementRemainsMessage(remains),
              QStringLiteral("Rozliczenie zostało usunięte, ale jego dokumenty pozostały zaksięgowane:\n"
                             "- KP nr 7 kasy nr 2 z dnia 2024-03-05, 1\u00a0200,00 zł\n"
                             "Jeśli nie jest potrzebny, usuń go w oknie \"Stan kasy\" (\"Wycofaj operację [PLN]\")."));
    // Operations are given as an id and an account name. Once any operation is listed, the closing
    // sentence says to remove the operations before the KP.
    remains.operations = {{12, QStringLiteral("Konto PLN")}, {13, QStringLiteral("Konto USD")}};
    EXPECT_EQ(bank::SettlementRemainsMessage(remains),
              QStringLiteral("Rozliczenie zostało usunięte, ale jego dokumenty pozostały zaksięgowane:\n"
                             "- KP nr 7 kasy nr 2 z dnia 2024-03-05, 1\u00a0200,00 zł\n"
                             "- operacja bankowa nr 12 na koncie Konto PLN\n"
                             "- operacja bankowa nr 13 na koncie Konto USD\n"
                             "Jeśli nie są potrzebne, usuń najpierw operacje bankowe w oknie \"Operacje bankowe\" "
                             "(\"Usuń operację\"), a potem KP w oknie \"Stan kasy\" (\"Wycofaj operację [PLN]\")."));
    // A single operation with no KP gets the closing sentence in its own singular wording.
    remains.documents.clear();
    remains.operations.pop_back();
    EXPECT_EQ(bank::SettlementRemainsMessage(remains),
              QStringLiteral("Rozliczenie zostało usunięte, ale jego dokumenty pozostały zaksięgowane:\n"
                             "- operacja bankowa nr 12 na koncie Konto PLN\n"
                             "Jeśli nie jest potrzebna, usuń ją w oknie \"Operacje bankowe\" (\"Usuń operację\")."));
}

TEST_F(SettlementStoreTest, ASettlementWhoseDocumentOrOperationIsGoneIsCorrectedAndDeleted)
{
    const int pln = addAccount("PLN");
    // With no currency account (-1) there is no withdrawal, only a deposit of 312 alongside the KP
    // of 100.
    TRozliczenieTransData data = settlement("100", "312", pln, -1);
    ASSERT_TRUE(settlements.Insert(data).saved());
    const qint64 document =
        queryValue(attachment, QStringLiteral("select ID from KASA where OPIS starting with 'Wymiana'")).toLongLong();
    const qint64 deposit = queryValue(attachment, QStringLiteral("select IDOPERACJI from KONTO_OPERACJE")).toLongLong();
    // The KP and the deposit removed by older means (the operations list
    // refuses an operation of a settlement that stands).
    data::TKasaDb(service).Delete(document);
    // The deposit is deleted straight from the table, bypassing the store.
    exec(QStringLiteral("delete from KONTO_OPERACJE where IDOPERACJI = %1").arg(deposit));

    TRozliczenieTransData loaded;
    ASSERT_TRUE(settlements.LoadSettlement(data.settlementId, loaded));
    // With both the KP and the deposit gone, the settlement loads as if it moved no money.
    EXPECT_TRUE(loaded.settlement.onlySettlement) << "nothing of its money is left";
    TRozliczenieTransData changed = settlement("112", "300", pln, -1);
    changed.settlementId = data.settlementId;
    // The update books a new KP of 112 and a new deposit of 300 in place of the missing ones.
    ASSERT_TRUE(settlements.Update(changed).saved());
    EXPECT_EQ(queryValue(attachment, QStringLiteral("select sum(KWOTA) from KASA where STATUS = 1 and OPIS starting "
                                                    "with 'Wymiana'"))
                  .value<Money>(),
              money("112"));
    EXPECT_EQ(balance(pln), money("300"));
    // Only the members that stand are listed: the settlement, the new KP and the new deposit.
    EXPECT_EQ(count("select count(*) from POWIAZANE_POZYCJE"), 3);
    ASSERT_TRUE(settlements.Delete(data.settlementId).deleted);
    // Deleting the corrected settlement removes its row.
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 0);
}

// What a new settlement of an outflow is told before it books money: the KPs
// and operations deleted settlements of that outflow left standing, whether the
// delete tied them to the outflow or came before (found by the operations'
// TRID); never a standing settlement's, another outflow's or a withdrawn KP.
TEST_F(SettlementStoreTest, SettlingAgainFindsWhatDeletedSettlementsOfThatOutflowLeft)
{
    const int pln = addAccount("PLN");
    office.saveTransaction(kCashDay2, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")}});
    const qint64 otherOutflow = trid(store.SaveOutflow(outflow("100")).linkId);
    // Settles 10 of the given outflow with no currency account. The value is set to cash plus
    // account amount, so the split adds up.
    const auto settle = [&](qint64 outflow, const char *cash, const char *toAccount) {
        TRozliczenieTransData data = settlement(cash, toAccount, pln, -1);
        data.transaction.transactionId = outflow;
        data.settlement.transactionId = outflow;
        data.settlement.quantity = money("10");
        data.settlement.value = money(cash) + money(toAccount);
        EXPECT_TRUE(settlements.Insert(data).saved());
        return data.settlementId;
    };
    // Finds the KASA member of the link group that the settlement belongs to.
    const auto kpOf = [&](qint64 settlementId) {
        return queryValue(attachment,
                          QStringLiteral("select p.ITEM_ID from POWIAZANE_POZYCJE p join POWIAZANE_POZYCJE r on "
                                         "r.WIAZANIE_ID = p.WIAZANIE_ID where r.TABELA = 'ROZLICZENIA' and r.ITEM_ID = :S "
                                         "and p.TABELA = 'KASA'"),
                          {{"S", settlementId}})
            .toLongLong();
    };
    // This settlement of outflowId, with 46 in cash and nothing to the account, is deleted next;
    // its KP is expected in the list.
    const qint64 deleted = settle(outflowId, "46", "0");
    const qint64 withdrawnKp = kpOf(deleted);
    ASSERT_TRUE(settlements.Delete(deleted).deleted);
    // This settlement stays standing, so its 47 must not be listed.
    settle(outflowId, "47", "0"); // stands
    // A settlement of the other outflow, deleted at once; its 30 must appear only for that
    // outflow.
    ASSERT_TRUE(settlements.Delete(settle(otherOutflow, "30", "0")).deleted);
    // Deleted before deletes tied the group to the outflow.
    const qint64 older = settle(outflowId, "5", "20");
    const qint64 olderKp = kpOf(older);
    ASSERT_TRUE(settlements.Delete(older).deleted);
    // Removing the TRANSAKCJE link row of that group leaves the remains reachable only through the
    // operations' TRID.
    exec(QStringLiteral("delete from POWIAZANE_POZYCJE where TABELA = 'TRANSAKCJE' and ITEM_ID = %1 and WIAZANIE_ID = "
                        "(select WIAZANIE_ID from POWIAZANE_POZYCJE where TABELA = 'KASA' and ITEM_ID = %2)")
             .arg(outflowId)
             .arg(olderKp));

    const auto amounts = [](const bank::SettlementRemains &left) {
        QStringList listed;
        for (const auto &document : left.documents)
            listed << document.amount.toString();
        return listed;
    };
    // Expected: 46 and 5 in that order, and the older settlement's one deposit as the only
    // operation.
    bank::SettlementRemains left = settlements.LeftByDeletedSettlements(outflowId);
    EXPECT_EQ(amounts(left), (QStringList{money("46").toString(), money("5").toString()}));
    EXPECT_EQ(left.operations.size(), 1);
    EXPECT_EQ(amounts(settlements.LeftByDeletedSettlements(otherOutflow)), QStringList{money("30").toString()});

    // Withdrawing the KP of 46 drops it from the list.
    data::TKasaDb(service).Delete(withdrawnKp);
    left = settlements.LeftByDeletedSettlements(outflowId);
    EXPECT_EQ(amounts(left), QStringList{money("5").toString()});
    EXPECT_EQ(left.documents.front().desk, 1);
}

TEST_F(SettlementStoreTest, OnlySettlementWritesTheRowAlone)
{
    // A settlement with no money and no accounts, flagged to be written alone.
    TRozliczenieTransData data = settlement("0", "0", -1, -1);
    data.settlement.onlySettlement = true;
    ASSERT_TRUE(settlements.Insert(data).saved());
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 1);
    TRozliczenieTransData loaded;
    ASSERT_TRUE(settlements.LoadSettlement(data.settlementId, loaded));
    EXPECT_TRUE(loaded.settlement.onlySettlement);
    // Nothing is written to POWIAZANE, and no KP or account operation is booked.
    EXPECT_EQ(count("select count(*) from POWIAZANE"), 0);
    EXPECT_EQ(count("select count(*) from KASA where OPIS starting with 'Wymiana'"), 0);
    EXPECT_EQ(count("select count(*) from KONTO_OPERACJE"), 0);
}

TEST_F(SettlementStoreTest, CurrencyAccountShortRefusesAndStoresNothing)
{
    // The USD account holds 99.99, 0.01 short of the 100 being settled.
    const int usd = addAccount("USD", "99.99", 3.9);
    TRozliczenieTransData data = settlement("412", "0", -1, usd);
    const bank::SettlementSaved saved = settlements.Insert(data);
    // The refusal comes before any write: there is no settlement row or KP, and the balance is
    // unchanged.
    ASSERT_EQ(saved.outcome, bank::SettlementSaved::Outcome::Refused);
    EXPECT_EQ(saved.failure->message, bank::kCurrencyAccountShort);
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 0);
    EXPECT_EQ(count("select count(*) from KASA where OPIS starting with 'Wymiana'"), 0);
    EXPECT_EQ(balance(usd), money("99.99"));
}

TEST_F(SettlementStoreTest, ASaveBeyondWhatIsLeftOfTheOutflowIsRefusedAndStoresNothing)
{
    // What the window read when it opened no longer holds: another desk settled meanwhile.
    TRozliczenieTransData first = settlement("0", "0", -1, -1);
    first.settlement.onlySettlement = true;
    first.settlement.quantity = money("700");
    // 700 of the 1000 are settled, and 700 × 4.12 = 2884.
    first.settlement.value = money("2884");
    ASSERT_TRUE(settlements.Insert(first).saved());

    struct Case {
        const char *quantity;
        std::int64_t editing; // the settlement being corrected; 0 for a new one
        bool stored;
    };
    // A new settlement may take 300, so 300.0001 is refused. Editing the first settlement frees
    // its own 700, so 1000 is accepted and 1000.0001 is not. After that, 0.0001 more is refused.
    for (const Case &c : {Case{"300.0001", 0, false}, Case{"1000.0001", first.settlementId, false},
                          Case{"1000", first.settlementId, true}, Case{"0.0001", 0, false}}) {
        TRozliczenieTransData data = settlement("0", "0", -1, -1);
        data.settlement.onlySettlement = true;
        data.settlement.quantity = money(c.quantity);
        data.settlementId = c.editing;
        // A non-zero id goes through Update, and 0 goes through Insert.
        const bank::SettlementSaved saved = c.editing ? settlements.Update(data) : settlements.Insert(data);
        EXPECT_EQ(saved.saved(), c.stored) << c.quantity;
        if (!c.stored) {
            ASSERT_TRUE(saved.failure) << c.quantity;
            EXPECT_EQ(saved.failure->message, bank::kQuantityTooLarge);
            // Every refusal here points the window at the quantity field.
            EXPECT_EQ(saved.failure->field, bank::SettlementFailure::Field::Quantity);
        }
    }
    EXPECT_EQ(count("select count(*) from ROZLICZENIA"), 1);
    // Only the first settlement remains, now raised to the full 1000.
    EXPECT_EQ(settlements.GetSettledQuantity(outflowId), money("1000"));
}

} // namespace
} // namespace wx::test

#include "src/bank/SettlementChecks.h"

namespace wx::test {
namespace {

TEST(SettlementChecksTest, AllowedQuantitySplitAndRateTolerance)
{
    // For 1000 with 600 settled, 400 is left. When editing a settlement of 300, its own quantity
    // is freed: 1000 - 600 + 300 = 700.
    EXPECT_EQ(bank::AllowedQuantity(money("1000"), money("600"), Money()), money("400"));
    EXPECT_EQ(bank::AllowedQuantity(money("1000"), money("600"), money("300")), money("700"));
    // 100 × 4.12 = 412.
    EXPECT_EQ(bank::ComputeValue(money("100"), 4.12), money("412"));

    struct Split {
        const char *cash;
        const char *expectedCash;
        const char *expectedAccount;
    };
    // The cash share is limited to the 412 total and floored at 0, and the account takes the rest:
    // 500 gives 412 and 0, 112 gives 112 and 300, and -5 gives 0 and 412.
    for (const Split &c : {Split{"500", "412", "0"}, Split{"112", "112", "300"}, Split{"-5", "0", "412"}}) {
        const bank::CashSplit split = bank::SplitTotal(money("412"), money(c.cash));
        EXPECT_EQ(split.cash, money(c.expectedCash)) << c.cash;
        EXPECT_EQ(split.toAccount, money(c.expectedAccount)) << c.cash;
    }
    // Around 4.0, 3.60 and 4.40 pass; anything beyond them, even 4.400001, fails.
    for (const double rate : {3.65, 4.35, 3.60, 4.40})
        EXPECT_TRUE(bank::RateInTolerance(rate, 4.0)) << rate;
    for (const double rate : {3.50, 4.50, 4.400001})
        EXPECT_FALSE(bank::RateInTolerance(rate, 4.0)) << rate;
}

TEST(SettlementChecksTest, ChecksInTheWindowsOrder)
{
    using Field = bank::SettlementFailure::Field;
    TRozliczenieTransData base;
    base.transaction.date = kCashDay2;
    base.transaction.price = 4.0;
    base.settlement.settlementDate = kCashDay2;
    base.settlement.quantity = money("100");
    base.settlement.price = 4.12;
    base.settlement.value = money("412");
    // With 100 allowed, the unchanged base raises no failure.
    EXPECT_FALSE(bank::CheckSettlement(base, money("100")));

    struct Case {
        std::function<void(TRozliczenieTransData &)> change;
        Field field;
    };
    // The cases are: a date before the transaction's, a quantity over the 100 allowed or zero, a
    // zero rate, a zero value, and a value 0.02 off 412. Each case changes one field and expects
    // the failure to name it.
    const Case cases[] = {
        {[](auto &d) { d.settlement.settlementDate = kCashDay1; }, Field::Date},
        {[](auto &d) { d.settlement.quantity = money("100.0001"); }, Field::Quantity},
        {[](auto &d) { d.settlement.quantity = Money(); }, Field::Quantity},
        {[](auto &d) { d.settlement.price = 0; }, Field::Rate},
        {[](auto &d) { d.settlement.value = Money(); }, Field::Value},
        {[](auto &d) { d.settlement.value = money("412.02"); }, Field::Value},
    };
    for (const Case &c : cases) {
        TRozliczenieTransData data = base;
        c.change(data);
        const auto failure = bank::CheckSettlement(data, money("100"));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->field, c.field) << failure->message.toStdString();
    }
    TRozliczenieTransData within = base;
    within.settlement.value = money("412.01");
    EXPECT_FALSE(bank::CheckSettlement(within, money("100"))) << "exactly 0.01 off is accepted";

    TRozliczenieTransData money1 = base;
    money1.settlement.toAccountAmount = money("1");
    // Money going to the account with no PLN account set fails on the PLN account field.
    EXPECT_EQ(bank::CheckMoney(money1, Money())->field, Field::PlnAccount);
    money1.settlement.plnAccountId = 3;
    money1.settlement.currencyAccountId = 4;
    // A currency account holding 99.99 cannot cover the quantity of 100; with exactly 100 the
    // check passes.
    EXPECT_EQ(bank::CheckMoney(money1, money("99.99"))->field, Field::CurrencyAccount);
    EXPECT_FALSE(bank::CheckMoney(money1, money("100")));
}

// The cash a settlement of an outflow brings in is a new booking of the desk:
// it moves the desk's count with it, with cashier settlement on or off, so the
// difference the cashier counted stays.
TEST_F(SettlementStoreTest, TheSettlementsCashMovesTheCount)
{
    // Both modes run in one test, and each pass resets the counted amount before inserting.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "settlement on" : "settlement off");
        SupplyTest::settlement(on);
        // Sets the counted PLN 10 below BZ, so ROZNICA starts at -10.
        exec(QStringLiteral("update STANY_KASY set STAN_FAKT = BZ - 10 where NRKASY = 1 and DATA = '2024-03-05' and "
                            "WALUTA = 'PLN'"));
        const Money counted = deskMoney("STAN_FAKT", 1, kCashDay2);
        TRozliczenieTransData data = settlement("412", "0", -1, -1);
        ASSERT_TRUE(settlements.Insert(data).saved());
        // The 412 in cash raises the counted amount by 412, so the difference stays at -10.
        EXPECT_EQ(deskMoney("STAN_FAKT", 1, kCashDay2), counted + money("412"));
        EXPECT_EQ(deskMoney("ROZNICA", 1, kCashDay2), money("-10"));
    }
}

} // namespace
} // namespace wx::test
