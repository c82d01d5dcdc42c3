// The currency register against a fresh database: the list, adding, changing,
// deleting or flagging, restoring, the numbers of decimals and the import from
// an older database.
#include "trading/currencies/CurrencyTest.h"

#include "lib/base/Exceptions.h"
#include "src/core/connection/TDMW10Import.h"
#include "src/trading/currencies/WalutyAdapter.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// USD and EUR come from the base fixture; CHF exists only once swissFranc() has been added.
const QString kUsd = QStringLiteral("USD");
const QString kEur = QStringLiteral("EUR");
const QString kChf = QStringLiteral("CHF");

// Drives a WalutyAdapter over the fixture's service and storage, and checks the results through
// the driver's connection.
class CurrencyRegisterTest : public CurrencyTest {
protected:
    // The symbols in the adapter's list, in its row order, read from the WALUTA column.
    QStringList listed() const
    {
        QStringList symbols;
        for (int row = 0; row < adapter.List().rowCount(); ++row)
            symbols << adapter.List().value(row, QStringLiteral("WALUTA")).toString();
        return symbols;
    }
    // Counts one currency's rows in any table: the table name is pasted into the SQL text, and the
    // symbol is bound as :W.
    qint64 dayRows(const char *table, const QString &currency)
    {
        return count(QStringLiteral("select count(*) from %1 where WALUTA = :W").arg(QLatin1StringView(table)), currency);
    }

    // A full model of a currency the fixture lacks, with every field off its default so each
    // column's mapping shows after Add.
    TWaluta swissFranc() const
    {
        TWaluta waluta;
        waluta.symbol = kChf;
        waluta.alternativeSymbol = QStringLiteral("756");
        waluta.name = QStringLiteral("Frank szwajcarski");
        waluta.country = QStringLiteral("Szwajcaria");
        waluta.multiplier = 100;
        waluta.boardPosition = 3;
        waluta.tablePosition = 4;
        waluta.boardDecimals = 4;
        waluta.screenDecimals = 6;
        return waluta;
    }

    // The first lambda gives the working date and the second the calendar date. The tests tell
    // them apart: Add and Restore stamp ODDNIA with kWorkDate, while a flagging Delete stamps
    // DODNIA with kToday.
    WalutyAdapter adapter{service, storage, [] { return kWorkDate; }, [] { return kToday; }};
    // Answers the adapter's message boxes in the order queued by answer(), and records each
    // message shown for the text, type and button checks.
    ScriptedMessages scripted;
};

TEST_F(CurrencyRegisterTest, TheListLeavesTheLocalCurrencyOut)
{
    // A gold row whose LOKALNA is null still lists, since only the local currency is left out.
    exec("insert into WALUTY (WALUTA, NAZWA, LOKALNA, GOLD) values ('001', 'Sztabka', null, 'T')");
    adapter.Refresh();
    // The list comes out ordered by symbol, even though USD was created before EUR.
    EXPECT_EQ(listed(), QStringList({"001", "EUR", "USD"}));
    EXPECT_EQ(adapter.RowOf(QStringLiteral("PLN")), -1);
    EXPECT_TRUE(adapter.IsGold(adapter.RowOf(QStringLiteral("001"))));
    EXPECT_FALSE(adapter.IsGold(adapter.RowOf(kUsd)));
    // A symbol that is not in the list is an assertion failure, not an empty model.
    EXPECT_THROW(adapter.ModelOf(QStringLiteral("PLN")), AssertionFailed);
}

TEST_F(CurrencyRegisterTest, AddStoresTheCurrencyValidFromTheWorkingDateWithItsStockAndRateRows)
{
    adapter.Add(swissFranc());

    EXPECT_TRUE(listed().contains(kChf));
    EXPECT_EQ(column("NAZWA", kChf), QVariant(QStringLiteral("Frank szwajcarski")));
    EXPECT_EQ(column("KODWALUTY", kChf), QVariant(QStringLiteral("756")));
    EXPECT_EQ(column("PANSTWO", kChf), QVariant(QStringLiteral("Szwajcaria")));
    EXPECT_EQ(column("MNOZNIK", kChf), QVariant(100));
    EXPECT_EQ(column("TABLICA", kChf), QVariant(3));
    EXPECT_EQ(column("TABELA", kChf), QVariant(4));
    // GOLD is written as 'N' because swissFranc() leaves the gold flag false.
    EXPECT_EQ(column("GOLD", kChf), QVariant(QStringLiteral("N")));
    EXPECT_EQ(column("DPT", kChf), QVariant(4));
    EXPECT_EQ(column("DPE", kChf), QVariant(6));
    EXPECT_EQ(column("ODDNIA", kChf), QVariant(kWorkDate));
    EXPECT_TRUE(column("DODNIA", kChf).isNull());
    EXPECT_EQ(column("USUNIETA", kChf), QVariant(0));
    EXPECT_EQ(column("LOKALNA", kChf), QVariant(0));

    // Add also creates one STANY row and one KURSY row for the working date. The KURSY row carries
    // the 7 returned by the storage callback.
    EXPECT_EQ(count(QStringLiteral("select count(*) from STANY where WALUTA = :W and DATA = '2024-03-05'"), kChf), 1);
    EXPECT_EQ(value(QStringLiteral("select NRKASJERAZ from KURSY where WALUTA = :W and DATA = '2024-03-05'"),
                    {{"W", kChf}}),
              QVariant(7));
}

TEST_F(CurrencyRegisterTest, AFailedAddLeavesTheListAsItWas)
{
    adapter.Refresh();
    // Reusing EUR's symbol makes Add throw.
    TWaluta duplicate = swissFranc();
    duplicate.symbol = kEur;
    EXPECT_ANY_THROW(adapter.Add(duplicate));
    // The list keeps exactly its two rows and EUR keeps its stored name, so nothing of the failed
    // add remains.
    EXPECT_EQ(listed(), QStringList({"EUR", "USD"}));
    EXPECT_EQ(column("NAZWA", kEur), QVariant(kEur));
}

TEST_F(CurrencyRegisterTest, ChangeRewritesTheModelColumnsOnly)
{
    // Gives non-default values to columns the model has no fields for, to show that Change leaves
    // them as they are.
    exec("update WALUTY set ODDNIA = '2023-01-02', USUNIETA = 1, DODNIA = '2024-01-01' where WALUTA = 'EUR'");
    adapter.Refresh();
    TWaluta euro = adapter.ModelOf(kEur);
    euro.name = QStringLiteral("Euro");
    euro.multiplier = 10;
    euro.screenDecimals = 3;
    adapter.Change(euro);

    EXPECT_EQ(column("NAZWA", kEur), QVariant(QStringLiteral("Euro")));
    EXPECT_EQ(column("MNOZNIK", kEur), QVariant(10));
    EXPECT_EQ(column("DPE", kEur), QVariant(3));
    EXPECT_EQ(column("ODDNIA", kEur), QVariant(QDate(2023, 1, 2)));
    EXPECT_EQ(column("DODNIA", kEur), QVariant(QDate(2024, 1, 1)));
    EXPECT_EQ(column("USUNIETA", kEur), QVariant(1));
    // The adapter's own list row is updated too, without a Refresh.
    EXPECT_EQ(adapter.ModelOf(kEur).name, QStringLiteral("Euro"));
    // The fixture names each currency after its symbol, and USD's row is untouched.
    EXPECT_EQ(column("NAZWA", kUsd), QVariant(kUsd));
}

// USD before "&Usuń", the user's answer to the question, and what follows.
struct DeleteCase {
    const char *name;
    // Which bookings the test body makes on USD before the delete.
    enum { Untouched, BoughtOnWorkDay, OpeningBalanceOnly, UsedEarlier } history;
    // The reply queued for the message box. In refused cases it is queued anyway, but the box
    // offers only Cancel.
    int answer;
    WalutyAdapter::DeleteOutcome outcome;
    const char *message;
    MsgDlgType type;
    MsgDlgButtons buttons;
};

// Makes googletest print a case by its name in failure output.
void PrintTo(const DeleteCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeleteTest : public CurrencyRegisterTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, RefusesAMovedStockAsksThenDeletesOrFlags)
{
    const DeleteCase &c = GetParam();
    // BoughtOnWorkDay leaves USD stock on the working date. OpeningBalanceOnly buys 100 the day
    // before, so 100 is carried in. UsedEarlier buys and sells 100 the day before, ending at zero
    // with history.
    if (c.history == DeleteCase::BoughtOnWorkDay)
        book(kWorkDate, kPurchase, kUsd, 100);
    if (c.history == DeleteCase::OpeningBalanceOnly)
        book(kPreviousDay, kPurchase, kUsd, 100);
    if (c.history == DeleteCase::UsedEarlier) {
        book(kPreviousDay, kPurchase, kUsd, 100);
        book(kPreviousDay, kSale, kUsd, 100);
    }
    adapter.Refresh();
    scripted.answer(c.answer);

    EXPECT_EQ(adapter.Delete(kUsd), c.outcome);

    // Exactly one message is shown in every case: either the refusal or the question.
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.message));
    EXPECT_EQ(scripted.last().type, c.type);
    EXPECT_EQ(scripted.last().buttons, c.buttons);
    // Only Deleted removes the WALUTY row and the list entry; Refused, Kept and Flagged keep both.
    // USUNIETA becomes 1 only for Flagged, and for a deleted row the expected value is an empty
    // QVariant.
    const bool gone = c.outcome == WalutyAdapter::DeleteOutcome::Deleted;
    EXPECT_EQ(currencyRows(kUsd), gone ? 0 : 1);
    EXPECT_EQ(listed().contains(kUsd), !gone);
    EXPECT_EQ(column("USUNIETA", kUsd), gone ? QVariant() : QVariant(c.outcome == WalutyAdapter::DeleteOutcome::Flagged ? 1 : 0));
}

const MsgDlgButtons kYesNo = MsgDlgBtn::Yes | MsgDlgBtn::No;
// Shown with a Cancel button only when the stock is not zero.
const char *const kRefused = "Nie można usunąć waluty która stany różna od zera.";
const char *const kQuestion = "Czy chcesz usunąć walutę ?";

INSTANTIATE_TEST_SUITE_P(
    CurrencyRegister, DeleteTest,
    ::testing::Values(
        DeleteCase{"BoughtOnTheWorkingDay", DeleteCase::BoughtOnWorkDay, kMrYes, WalutyAdapter::DeleteOutcome::Refused,
                   kRefused, MsgDlgType::Information, MsgDlgBtn::Cancel},
        DeleteCase{"OpeningBalanceOnly", DeleteCase::OpeningBalanceOnly, kMrYes, WalutyAdapter::DeleteOutcome::Refused,
                   kRefused, MsgDlgType::Information, MsgDlgBtn::Cancel},
        DeleteCase{"TheUserSaysNo", DeleteCase::Untouched, kMrNo, WalutyAdapter::DeleteOutcome::Kept, kQuestion,
                   MsgDlgType::Warning, kYesNo},
        DeleteCase{"NeverUsed", DeleteCase::Untouched, kMrYes, WalutyAdapter::DeleteOutcome::Deleted, kQuestion,
                   MsgDlgType::Warning, kYesNo},
        DeleteCase{"UsedOnAnEarlierDay", DeleteCase::UsedEarlier, kMrYes, WalutyAdapter::DeleteOutcome::Flagged,
                   kQuestion, MsgDlgType::Warning, kYesNo}),
    [](const ::testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

TEST_F(CurrencyRegisterTest, AnUnusedCurrencyGoesWithItsStockRateAndDenominationRows)
{
    // One denomination row each for EUR and USD, so the test shows that Delete takes EUR's row and
    // leaves USD's.
    exec("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('EUR', 0, 100)");
    exec("insert into WALUTY_NOMINALY (WALUTA, BILON, NOMINAL) values ('USD', 0, 100)");
    // The fixture already gave EUR stock and rate rows; asserting that keeps the zero counts after
    // the delete meaningful.
    ASSERT_GT(dayRows("STANY", kEur), 0);
    ASSERT_GT(dayRows("KURSY", kEur), 0);
    // USD's rows summed over three tables, to compare after the delete.
    const qint64 usdRows = dayRows("STANY", kUsd) + dayRows("KURSY", kUsd) + dayRows("WALUTY_NOMINALY", kUsd);
    adapter.Refresh();
    scripted.answer(kMrYes);

    EXPECT_EQ(adapter.Delete(kEur), WalutyAdapter::DeleteOutcome::Deleted);

    // The table name is streamed so that a failure says which table still holds EUR rows.
    for (const char *table : {"WALUTY", "STANY", "KURSY", "WALUTY_NOMINALY"})
        EXPECT_EQ(dayRows(table, kEur), 0) << table;
    EXPECT_EQ(dayRows("STANY", kUsd) + dayRows("KURSY", kUsd) + dayRows("WALUTY_NOMINALY", kUsd), usdRows);
    EXPECT_EQ(listed(), QStringList{kUsd});
}

TEST_F(CurrencyRegisterTest, AUsedCurrencyIsFlaggedAsDeletedTodayAndKeepsItsHistory)
{
    // A buy and a sale of 50 the day before leave EUR at zero stock but with history, which makes
    // Delete flag the row instead of removing it.
    book(kPreviousDay, kPurchase, kEur, 50);
    book(kPreviousDay, kSale, kEur, 50);
    const qint64 stockRows = dayRows("STANY", kEur);
    const qint64 rateRows = dayRows("KURSY", kEur);
    adapter.Refresh();
    scripted.answer(kMrYes);

    EXPECT_EQ(adapter.Delete(kEur), WalutyAdapter::DeleteOutcome::Flagged);

    EXPECT_EQ(column("USUNIETA", kEur), QVariant(1));
    // The calendar date, not the working date.
    EXPECT_EQ(column("DODNIA", kEur), QVariant(kToday));
    // Flagging removes no stock or rate row.
    EXPECT_EQ(dayRows("STANY", kEur), stockRows);
    EXPECT_EQ(dayRows("KURSY", kEur), rateRows);
    // IsDeleted reads the flag from the adapter's list, which the delete updated.
    EXPECT_TRUE(adapter.IsDeleted(adapter.RowOf(kEur)));
}

TEST_F(CurrencyRegisterTest, RestoreAsksThenMakesTheCurrencyValidFromTheWorkingDate)
{
    // Starts from a flagged EUR whose working-date stock and rate rows are gone, so Restore must
    // create them again.
    exec("update WALUTY set USUNIETA = 1, DODNIA = '2024-01-31' where WALUTA = 'EUR'");
    exec("delete from STANY where WALUTA = 'EUR' and DATA = '2024-03-05'");
    exec("delete from KURSY where WALUTA = 'EUR' and DATA = '2024-03-05'");
    adapter.Refresh();

    // The first question is answered No and the second Yes; ConfirmRestore returns whether the
    // answer was Yes.
    scripted.answer(kMrNo).answer(kMrYes);
    EXPECT_FALSE(adapter.ConfirmRestore());
    EXPECT_TRUE(adapter.ConfirmRestore());
    EXPECT_EQ(scripted.last().text, QStringLiteral("Czy chcesz przywrócić walutę ?"));
    EXPECT_EQ(scripted.last().type, MsgDlgType::Warning);
    EXPECT_EQ(scripted.last().buttons, MsgDlgBtn::Yes | MsgDlgBtn::No);

    // Restore clears the flag and DODNIA, moves ODDNIA to the working date, and adds one stock row
    // and one rate row for that day.
    adapter.Restore(kEur);
    EXPECT_EQ(column("USUNIETA", kEur), QVariant(0));
    EXPECT_TRUE(column("DODNIA", kEur).isNull());
    EXPECT_EQ(column("ODDNIA", kEur), QVariant(kWorkDate));
    EXPECT_EQ(count(QStringLiteral("select count(*) from STANY where WALUTA = :W and DATA = '2024-03-05'"), kEur), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KURSY where WALUTA = :W and DATA = '2024-03-05'"), kEur), 1);
    EXPECT_FALSE(adapter.IsDeleted(adapter.RowOf(kEur)));
}

// Each SetDecimals call is visible at once through the driver's connection, which sees only
// committed data. A 0 is stored as a value, not as null.
TEST_F(CurrencyRegisterTest, DecimalsArePostedAtOnce)
{
    adapter.Refresh();
    adapter.SetDecimals(kEur, TWalutyDb::Decimals::Board, 0);
    adapter.SetDecimals(kEur, TWalutyDb::Decimals::Screen, 6);
    EXPECT_EQ(column("DPT", kEur), QVariant(0));
    EXPECT_EQ(column("DPE", kEur), QVariant(6));
    EXPECT_EQ(adapter.ModelOf(kEur).boardDecimals, 0);
    EXPECT_EQ(adapter.ModelOf(kEur).screenDecimals, 6);
    // Only EUR changes; USD keeps a DPT of 2.
    EXPECT_EQ(column("DPT", kUsd), QVariant(2));
}

TEST_F(CurrencyRegisterTest, NullPositionsAndDecimalsOfOlderRowsReadAsZero)
{
    exec("update WALUTY set TABELA = null, TABLICA = null, DPT = null, DPE = null, MNOZNIK = null where WALUTA = 'EUR'");
    adapter.Refresh();
    const TWaluta euro = adapter.ModelOf(kEur);
    EXPECT_EQ(euro.tablePosition, 0);
    EXPECT_EQ(euro.boardPosition, 0);
    EXPECT_EQ(euro.boardDecimals, 0);
    EXPECT_EQ(euro.screenDecimals, 0);
    // A null MNOZNIK reads as -1 rather than 0, and IndexFromMultiplier maps -1 to the first list
    // item.
    EXPECT_EQ(euro.multiplier, -1);
    EXPECT_EQ(TWaluta::IndexFromMultiplier(euro.multiplier), 0);
}

// The older generation's table: the same columns less DPT, longer names, and
// a column of its own.
class ImportTest : public CurrencyRegisterTest {
protected:
    // Reshapes the older database's WALUTY: DPT is dropped, NAZWA is widened to 100 characters and
    // STARA is added, each change committed before any row goes in.
    void SetUp() override
    {
        CurrencyRegisterTest::SetUp();
        executeCommitted(older, "alter table WALUTY drop DPT");
        executeCommitted(older, "alter table WALUTY alter NAZWA type varchar(100)");
        executeCommitted(older, "alter table WALUTY add STARA varchar(5)");
        // EUR and PLN already exist in the fresh table; CHF, JPY and SEK are new; GBP is flagged
        // and JPY's flag is null.
        addOlder("EUR", "'Euro z W10'", "0");
        addOlder("PLN", "'Złoty'", "0");
        addOlder("CHF", "'Frank'", "0");
        addOlder("GBP", "'Funt'", "1");
        addOlder("JPY", "'Jen'", "null");
        // Too long a name for this table: this row fails and is skipped.
        addOlder("NOK", "'" + QString(60, QChar('K')) + "'", "0");
        addOlder("SEK", "'Korona szwedzka'", "0");
    }
    // Inserts one older row with fixed MNOZNIK, TABELA, ODDNIA, DPE and STARA values. The name and
    // the flag are pasted in as SQL text, so the name must arrive already quoted.
    void addOlder(const char *symbol, const QString &name, const char *deleted)
    {
        executeCommitted(older, QStringLiteral("insert into WALUTY (WALUTA, NAZWA, MNOZNIK, TABELA, ODDNIA, USUNIETA,"
                                               " LOKALNA, GOLD, DPE, STARA) values ('%1', %2, 100, 5, '2010-01-01', %3,"
                                               " 0, 'N', 4, 'x')")
                                    .arg(QLatin1StringView(symbol), name, QLatin1StringView(deleted)));
    }

    TestDatabase olderDatabase;
    // A separate connection to the older database, used only to build its table.
    db::Attachment older = olderDatabase.attach();
    // Captures the application log so the entry for the failed row can be counted.
    TemporaryAppLog log;
};

TEST_F(ImportTest, AddsTheMissingCurrenciesOfTheOlderDatabase)
{
    // The callback hands LoadCurrencies a fresh attachment to the older database, and the rows are
    // read into a memory table.
    core::TDMW10Import import([this] { return std::optional<db::Attachment>(olderDatabase.attach()); });
    ASSERT_TRUE(import.LoadCurrencies());
    adapter.Refresh();

    // Import returns the number of rows added: CHF, JPY and SEK make 3. EUR and PLN are already
    // present, GBP is flagged and NOK fails.
    EXPECT_EQ(adapter.Import(import.memWaluty()), 3);

    EXPECT_EQ(listed(), QStringList({"CHF", "EUR", "JPY", "SEK", "USD"}));
    // Symbols this table has are left as they are, the local currency too.
    EXPECT_EQ(column("NAZWA", kEur), QVariant(kEur));
    EXPECT_EQ(column("LOKALNA", QStringLiteral("PLN")), QVariant(1));
    EXPECT_EQ(currencyRows(QStringLiteral("PLN")), 1);
    // Flagged rows are not read; the failed row is logged and skipped. The
    // local currency is recognised before any insert is tried, so only the
    // failed row reaches the log.
    EXPECT_EQ(currencyRows(QStringLiteral("GBP")), 0);
    EXPECT_EQ(currencyRows(QStringLiteral("NOK")), 0);
    // Exactly one log line carries this text, and it is NOK's.
    EXPECT_EQ(log.texts().filter(QStringLiteral("Import z W10")).size(), 1);

    EXPECT_EQ(column("NAZWA", kChf), QVariant(QStringLiteral("Frank")));
    EXPECT_EQ(column("MNOZNIK", kChf), QVariant(100));
    EXPECT_EQ(column("TABELA", kChf), QVariant(5));
    EXPECT_EQ(column("ODDNIA", kChf), QVariant(QDate(2010, 1, 1)));
    EXPECT_EQ(column("DPE", kChf), QVariant(4));
    // A column the older table lacks gets this table's default.
    EXPECT_EQ(column("DPT", kChf), QVariant(2));
    // JPY's null flag arrives as null rather than being turned into 0.
    EXPECT_EQ(column("USUNIETA", QStringLiteral("JPY")), QVariant());
}

TEST_F(ImportTest, ACancelledConnectionImportsNothing)
{
    // An empty optional gives LoadCurrencies no connection: it returns false and the memory table
    // stays empty.
    core::TDMW10Import import([] { return std::optional<db::Attachment>(); });
    EXPECT_FALSE(import.LoadCurrencies());
    EXPECT_EQ(import.memWaluty().rowCount(), 0);
}

} // namespace
