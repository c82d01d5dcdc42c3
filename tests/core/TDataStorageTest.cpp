/*
 * Exercises the storage layer that runs named SQL statements, read from an XML file, against an
 * attached database. The fixture attaches a service to the test database and builds the storage
 * from that service, a cashier-number callback and the statement file. Each test seeds tables with
 * exec, calls one storage method, then reads back through the service's own SQL helper. The
 * callback returns loggedInCashier's current value each time it is called, so a test can change
 * the field between calls. Without the statement file, statements come back empty with one notice,
 * and the operations fail with database errors.
 */
#include "src/core/sql/TDataStorage.h"

#include "lib/base/Exceptions.h"
#include "platform/db/DbError.h"
#include "src/core/connection/AttachedDatabase.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// Built at compile time from WX_SOURCE_DIR; this is the statement file shipped with the program,
// so the key test below checks the real resource.
const QString kSqlFile = QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml");
const QDate kDay(2024, 3, 1);

Money money(const char *text)
{
    // The optional is dereferenced unchecked, so callers pass only well-formed amounts such as
    // "150.10".
    return *Money::parse(QString::fromLatin1(text));
}

class TDataStorageTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The service must exist before makeStorage runs, because the storage is built on
        // *service.
        service = std::make_unique<AttachedDatabase>(database.attach());
        storage = makeStorage(kSqlFile);
    }
    std::unique_ptr<TDataStorage> makeStorage(const QString &sqlFile)
    {
        // The lambda reads the field when called, not when the storage is made, so a later change
        // to loggedInCashier is seen by later calls.
        return std::make_unique<TDataStorage>(*service, [this] { return loggedInCashier; }, sqlFile);
    }
    void addCurrency(const QString &code, const QString &gold = QStringLiteral("N"))
    {
        // ODDNIA is fixed at 2000-01-01 so the currency is valid on every test day; GOLD defaults
        // to "N", and "T" marks a gold code. Both values are pasted into the statement text as
        // they are.
        exec(QStringLiteral("insert into WALUTY (WALUTA, NAZWA, GOLD, ODDNIA) values ('%1', 'x', '%2', '2000-01-01')")
                 .arg(code, gold));
    }
    // Reads through the storage's own service, so the test sees exactly what the storage wrote on
    // that connection.
    QVariant value(const QString &sql) { return service->GetSqlHelper().SelectValue(sql); }

    // Declared before storage, so storage is destroyed first and never outlives the service it was
    // built on.
    std::unique_ptr<AttachedDatabase> service;
    std::unique_ptr<TDataStorage> storage;
    int loggedInCashier = 5;
};

// Each key listed is one the storage methods below rely on; an empty value would turn the matching
// operation into an empty statement.
TEST_F(TDataStorageTest, TheShippedStatementFileHoldsEveryKey)
{
    ASSERT_TRUE(storage->Container().HasDocument());
    for (const char *key : {"check-kurs-item-exist", "get-day", "kursy-insert-item", "check-stock-item-exist",
                            "stany-insert-item", "day-exists", "first-day-of-year", "get-waluta", "next-gold-id",
                            "depozyt-kpkw-pln"})
        EXPECT_FALSE(storage->Container().GetValue(QString::fromLatin1(key)).isEmpty()) << key;
}

// The next gold code is the highest numeric gold code plus one, padded to three digits: none gives
// "001", "007" gives "008", "099" gives "100".
TEST_F(TDataStorageTest, NextGoldIdFollowsTheHighestGoldCode)
{
    const struct {
        QStringList gold;
        QStringList currencies;
        const char *expected;
    } cases[] = {
        {{}, {}, "001"},
        {{"007"}, {}, "008"},
        // Other currencies and gold codes that are not numbers do not count.
        {{"007", "012", "AU1"}, {"500", "EUR"}, "013"},
        {{"099"}, {}, "100"},
        {{"998"}, {}, "999"},
    };
    for (const auto &c : cases) {
        // The table is emptied per case so codes from one case cannot raise the maximum of the
        // next.
        exec("delete from WALUTY");
        for (const QString &code : c.gold)
            addCurrency(code, QStringLiteral("T"));
        for (const QString &code : c.currencies)
            addCurrency(code);
        // In the third case "AU1" is not a number and "500" is not gold, so the maximum is 12 and
        // the result "013".
        EXPECT_EQ(storage->NextGoldId(), QString::fromLatin1(c.expected)) << c.gold.join(',').toStdString();
    }
}

TEST_F(TDataStorageTest, NextGoldIdRefusesToGoBeyond999)
{
    // With 999 taken there is no next code; the lower "100" shows that only the highest code
    // counts, not any free gap below it.
    addCurrency(QStringLiteral("999"), QStringLiteral("T"));
    addCurrency(QStringLiteral("100"), QStringLiteral("T"));
    ScriptedMessages messages;
    // NextGoldId shows exactly one error naming 999 and then throws SilentAbort rather than
    // returning a code.
    EXPECT_THROW(storage->NextGoldId(), SilentAbort);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("999")));
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
}

// A KURSY row is added only when DNI holds the day, and it records the cashier from the callback
// (5) and a change time in DATAZM.
TEST_F(TDataStorageTest, EnsureRateRowAddsTheMissingRowOfAWorkingDayOnce)
{
    exec("insert into DNI (DATA, NRKASY) values ('2024-03-01', 1)");
    addCurrency(QStringLiteral("EUR"));
    const QString count = QStringLiteral("select count(*) from KURSY where WALUTA = 'EUR'");
    ASSERT_EQ(value(count).toInt(), 0);

    storage->EnsureRateRow(QStringLiteral("EUR"), kDay);
    EXPECT_EQ(value(count).toInt(), 1);
    EXPECT_EQ(value("select NRKASJERAZ from KURSY where WALUTA = 'EUR' and DATA = '2024-03-01'").toInt(), 5);
    EXPECT_FALSE(value("select DATAZM from KURSY where WALUTA = 'EUR'").isNull());

    // An existing row stays as it is; a day that is not a working day gets none.
    loggedInCashier = 7;
    // The row for kDay already exists, so this call changes nothing and NRKASJERAZ stays 5
    // although the callback now gives 7.
    storage->EnsureRateRow(QStringLiteral("EUR"), kDay);
    // The next day has no DNI row, so no KURSY row is made for it.
    storage->EnsureRateRow(QStringLiteral("EUR"), kDay.addDays(1));
    EXPECT_EQ(value(count).toInt(), 1);
    EXPECT_EQ(value("select NRKASJERAZ from KURSY where WALUTA = 'EUR'").toInt(), 5);
}

TEST_F(TDataStorageTest, EnsureStockRowAddsTheMissingRowOfAWorkingDayOnce)
{
    exec("insert into DNI (DATA, NRKASY) values ('2024-03-01', 1)");
    addCurrency(QStringLiteral("USD"));
    const QString count = QStringLiteral("select count(*) from STANY where WALUTA = 'USD'");

    // The second call finds the row and the third uses a day absent from DNI, so exactly one STANY
    // row, dated kDay, remains.
    storage->EnsureStockRow(QStringLiteral("USD"), kDay);
    storage->EnsureStockRow(QStringLiteral("USD"), kDay);
    storage->EnsureStockRow(QStringLiteral("USD"), kDay.addDays(-1));
    EXPECT_EQ(value(count).toInt(), 1);
    EXPECT_EQ(value("select DATA from STANY where WALUTA = 'USD'").toDate(), kDay);
}

TEST_F(TDataStorageTest, WithoutTheStatementFileKeysAreEmptyAndTheOperationsFail)
{
    // Reassigning storage destroys the first storage; the new one has no statement text at all.
    storage = makeStorage(QStringLiteral(WX_SOURCE_DIR "/resources/support/no-such-file.xml"));
    ScriptedMessages messages;
    // A missing key yields an empty statement plus one Information notice, with only an OK button,
    // naming the key.
    EXPECT_TRUE(storage->GetSql(QStringLiteral("get-day")).isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Brak klucza w xml get-day"));
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::OK));

    exec("insert into DNI (DATA, NRKASY) values ('2024-03-01', 1)");
    // The empty statements reach the database and fail there with DbError; the count check below
    // shows these failures add no further notice.
    EXPECT_THROW(storage->EnsureRateRow(QStringLiteral("EUR"), kDay), db::DbError);
    EXPECT_THROW(storage->CurrencyExists(QStringLiteral("EUR")), db::DbError);
    EXPECT_EQ(messages.count(), 1);
}

TEST_F(TDataStorageTest, GetSqlGivesTheStatementWithoutANotice)
{
    ScriptedMessages messages;
    // The statement is returned as stored, with its :DATA parameter still unbound.
    EXPECT_EQ(storage->GetSql(QStringLiteral("get-day")), QStringLiteral("select DATA from DNI where DATA = :DATA"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(TDataStorageTest, ChecksCurrenciesAndWorkingDays)
{
    addCurrency(QStringLiteral("EUR"));
    exec("insert into DNI (DATA, NRKASY) values ('2024-03-01', 1)");
    EXPECT_TRUE(storage->CurrencyExists(QStringLiteral("EUR")));
    EXPECT_FALSE(storage->CurrencyExists(QStringLiteral("USD")));
    EXPECT_TRUE(storage->DayExists(kDay));
    EXPECT_FALSE(storage->DayExists(kDay.addDays(1)));
    // "get-waluta" run without its parameter finds no currency.
    EXPECT_FALSE(storage->GetCurrencyModel().has_value());
}

TEST_F(TDataStorageTest, GetBalanceReadsTheCashForPLNAndTheStockForAnyOtherCode)
{
    exec("insert into SRODKI (DATA, PRZ) values ('2024-03-01', 100.25)");
    exec("insert into STANY (DATA, WALUTA, ZAK, ZAKW) values ('2024-03-01', 'pln', 7, 28)");
    exec("insert into STANY (DATA, WALUTA, ZAK, ZAKW) values ('2024-03-01', 'EUR', 12.5, 54)");
    // Only the exact code "PLN" reads the cash table SRODKI; lowercase "pln" is treated like any
    // other code and reads STANY.ZAK, giving 7.
    EXPECT_EQ(storage->GetBalance(QStringLiteral("PLN"), kDay), money("100.25"));
    EXPECT_EQ(storage->GetBalance(QStringLiteral("pln"), kDay), money("7"));
    EXPECT_EQ(storage->GetBalance(QStringLiteral("EUR"), kDay), money("12.5"));
    // A code with no row, or a day with none, gives a default Money rather than an error.
    EXPECT_EQ(storage->GetBalance(QStringLiteral("USD"), kDay), Money());
    EXPECT_EQ(storage->GetBalance(QStringLiteral("PLN"), kDay.addDays(-1)), Money());
}

TEST_F(TDataStorageTest, GetDepositKpKwPlnSumsTheDaysDepositDocumentsInForce)
{
    const char *documents[] = {
        // ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, STATUS, DEPOZYT
        "1, '2024-03-01', 1, 1, 1, 100.10, 1, 1",
        "2, '2024-03-01', 1, 2, 1, 50, 1, 1",
        "3, '2024-03-01', 1, 1, 2, 30, 1, 1",
        "4, '2024-03-01', 1, 3, 1, 500, 1, 0", // an ordinary document
        "5, '2024-03-01', 1, 4, 1, 7, 0, 1",   // cancelled
        "6, '2024-03-02', 1, 1, 2, 9, 1, 1",   // another day
    };
    for (const char *d : documents)
        exec(QStringLiteral("insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, STATUS, DEPOZYT) values (%1)")
                 .arg(QString::fromLatin1(d)));
    // Only documents of the day with DEPOZYT 1 and STATUS 1 count: RODZAJ 1 sums into wplaty
    // (100.10 + 50 = 150.10) and RODZAJ 2 into wyplaty (30); rows 4, 5 and 6 are left out.
    const DepositKpKwPln day = storage->GetDepositKpKwPln(kDay);
    EXPECT_EQ(day.wplaty, money("150.10"));
    EXPECT_EQ(day.wyplaty, money("30"));
    const DepositKpKwPln none = storage->GetDepositKpKwPln(kDay.addDays(-1));
    EXPECT_EQ(none.wplaty, Money());
    EXPECT_EQ(none.wyplaty, Money());
}

TEST_F(TDataStorageTest, FirstDayOfYearIsTheEarliestWorkingDayOfThatYear)
{
    for (const char *day : {"2023-12-29", "2024-01-03", "2024-01-02", "2024-06-01"})
        exec(QStringLiteral("insert into DNI (DATA, NRKASY) values ('%1', 1)").arg(QString::fromLatin1(day)));
    // The earliest date wins whatever the insert order; 2024-01-03 went in before 2024-01-02.
    EXPECT_EQ(storage->FirstDayOfYear(2024), QDate(2024, 1, 2));
    EXPECT_EQ(storage->FirstDayOfYear(2023), QDate(2023, 12, 29));
    // A year without working days gives an invalid QDate.
    EXPECT_FALSE(storage->FirstDayOfYear(2025).isValid());
}

// Only EUR rows count. On 3-04 only the 3-01 row applies (10, 43); on 3-05 both rows apply, so
// quantity is 10 + 5 = 15 and value 43 + 21.5 = 64.5.
TEST_F(TDataStorageTest, GetLastStockIsTheLatestRowOnOrBeforeTheDate)
{
    exec("insert into STANY (DATA, WALUTA, ZAK, ZAKW) values ('2024-03-01', 'EUR', 10, 43)");
    exec("insert into STANY (DATA, WALUTA, ZAK, ZAKW) values ('2024-03-05', 'EUR', 5, 21.5)");
    exec("insert into STANY (DATA, WALUTA, ZAK, ZAKW) values ('2024-03-04', 'USD', 1, 4)");
    const struct {
        QDate date;
        bool found;
        const char *quantity;
        const char *value;
    } cases[] = {
        {QDate(2024, 3, 1), true, "10", "43"},
        {QDate(2024, 3, 4), true, "10", "43"},
        {QDate(2024, 3, 5), true, "15", "64.5"},
        {QDate(2024, 2, 29), false, "-1", "-2"},
    };
    for (const auto &c : cases) {
        // Sentinels -1 and -2 show that a date with no stock returns false and leaves both outputs
        // untouched.
        Money quantity = money("-1");
        Money stockValue = money("-2");
        EXPECT_EQ(storage->GetLastStock(QStringLiteral("EUR"), c.date, quantity, stockValue), c.found) << c.date.toString().toStdString();
        EXPECT_EQ(quantity, money(c.quantity));
        EXPECT_EQ(stockValue, money(c.value));
    }
}

TEST_F(TDataStorageTest, TransactionCountCountsTheRowsOfTheDay)
{
    // Each row supplies TRID, DATA, NRKASY, NRTRANS and LP; RODZAJ 1 and WALUTA EUR are appended
    // by the statement text.
    const char *rows[] = {"1, '2024-03-01', 1, 1, 1", "2, '2024-03-01', 1, 1, 2", "3, '2024-03-02', 2, 1, 1"};
    for (const char *r : rows)
        exec(QStringLiteral("insert into TRANSAKCJE (TRID, DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA) values (%1, 1, 'EUR')")
                 .arg(QString::fromLatin1(r)));
    // Every row dated on the day counts, whatever its cashier desk or transaction number.
    EXPECT_EQ(storage->TransactionCount(kDay), 2);
    EXPECT_EQ(storage->TransactionCount(kDay.addDays(1)), 1);
    EXPECT_EQ(storage->TransactionCount(kDay.addDays(2)), 0);
}

TEST_F(TDataStorageTest, CashierNamesAndListsOfCashiers)
{
    exec("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, USUNIETY) values (0, 'Administrator', 'ADMIN', 0)");
    exec("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, USUNIETY) values (3, 'Anna Nowak', 'anna', 0)");
    exec("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN, USUNIETY) values (4, 'Jan Kowalski', 'jan', 1)");
    EXPECT_EQ(storage->GetCashierName(3), QStringLiteral("Anna Nowak"));
    // An unknown cashier id gives an empty string, not an error.
    EXPECT_EQ(storage->GetCashierName(99), QString());

    // The cashier table held by the storage stays empty until LoadActiveCashiers fills it.
    EXPECT_EQ(storage->GetCashiers().rowCount(), 0); // nothing loaded yet
    db::RowSet active;
    storage->LoadActiveCashiers(active);
    // The caller's set gets only the two cashiers not flagged as deleted, so id 4 is absent.
    EXPECT_EQ(active.rowCount(), 2);
    EXPECT_EQ(active.locate(QStringLiteral("IDKASJERA"), 4), -1);
    // The storage's own table then holds all three cashiers, the deleted one included, with the
    // LOGIN column.
    EXPECT_EQ(storage->GetCashiers().rowCount(), 3);
    EXPECT_GE(storage->GetCashiers().fieldIndex(QStringLiteral("LOGIN")), 0);
}

class CurrencyListTest : public TDataStorageTest {
protected:
    void SetUp() override
    {
        TDataStorageTest::SetUp();
        // Rows cover a local currency, a null LOKALNA, a validity ending on kDay (CHF), one ending
        // the day after (NOK) and one starting the day after (GBP); TABELA sets the listing order.
        const char *rows[] = {
            // WALUTA, LOKALNA, TABELA, ODDNIA, DODNIA
            "'PLN', 1, 0, '2000-01-01', null",
            "'EUR', 0, 2, '2000-01-01', null",
            "'USD', 0, 1, '2000-01-01', null",
            "'CZK', null, 3, '2000-01-01', null",
            "'NOK', 0, 4, '2000-01-01', '2024-03-02'",
            "'GBP', 0, 5, '2024-03-02', null",
            "'CHF', 0, 6, '2000-01-01', '2024-03-01'",
        };
        for (const char *r : rows)
            exec(QStringLiteral("insert into WALUTY (WALUTA, LOKALNA, TABELA, ODDNIA, DODNIA) values (%1)").arg(QString::fromLatin1(r)));
    }
};

TEST_F(CurrencyListTest, ListCurrenciesGivesTheValidCodesInRateTableOrder)
{
    const struct {
        bool withoutLocal;
        QDate date;
        QStringList expected;
    } cases[] = {
        {true, kDay, {"USD", "EUR", "CZK", "NOK"}},
        {false, kDay, {"PLN", "USD", "EUR", "CZK", "NOK"}},
        {true, kDay.addDays(1), {"USD", "EUR", "CZK", "GBP"}},
        {false, QDate(1999, 1, 1), {}},
    };
    for (const auto &c : cases) {
        // The list starts with a stale entry to show that ListCurrencies replaces the contents
        // instead of appending.
        QStringList list{QStringLiteral("stale")};
        storage->ListCurrencies(list, c.withoutLocal, c.date);
        EXPECT_EQ(list, c.expected) << c.withoutLocal << " " << c.date.toString().toStdString();
    }
}

TEST_F(CurrencyListTest, FillCurrencyCheckComboReplacesTheItemsByUncheckedCodes)
{
    QStandardItemModel items;
    items.appendRow(new QStandardItem(QStringLiteral("stale")));
    // Uses the same rules as ListCurrencies with withoutLocal set, so the stale item is replaced
    // by USD, EUR, CZK and NOK in TABELA order.
    storage->FillCurrencyCheckCombo(items, true, kDay);
    ASSERT_EQ(items.rowCount(), 4);
    const QStringList codes{"USD", "EUR", "CZK", "NOK"};
    for (int i = 0; i < 4; ++i) {
        const QStandardItem *item = items.item(i);
        EXPECT_EQ(item->text(), codes[i]);
        EXPECT_EQ(item->data(Qt::UserRole).toString(), codes[i]);
        EXPECT_TRUE(item->isCheckable());
        EXPECT_EQ(item->checkState(), Qt::Unchecked);
    }
}

TEST_F(CurrencyListTest, LoadCurrenciesGivesEveryCodeInCodeOrder)
{
    db::RowSet table;
    // Unlike ListCurrencies, every code is loaded whatever its dates or local flag, sorted by
    // code.
    storage->LoadCurrencies(table);
    QStringList codes;
    for (int i = 0; i < table.rowCount(); ++i)
        codes << table.value(i, 0).toString();
    EXPECT_EQ(codes, (QStringList{"CHF", "CZK", "EUR", "GBP", "NOK", "PLN", "USD"}));
}

TEST_F(TDataStorageTest, LoadDaysOfMonthTakesTheWholeMonthAndLogsItsBounds)
{
    for (const char *day : {"2024-01-31", "2024-02-01", "2024-02-15", "2024-02-29", "2024-03-01"})
        exec(QStringLiteral("insert into DNI (DATA, NRKASY) values ('%1', 1)").arg(QString::fromLatin1(day)));
    TemporaryAppLog appLog;
    db::RowSet days;
    // February 2024 has 29 days, so the bounds are 02-01 and 02-29; the neighbouring 01-31 and
    // 03-01 fall outside.
    storage->LoadDaysOfMonth(2024, 2, days);
    ASSERT_EQ(days.rowCount(), 3);
    EXPECT_EQ(days.value(0, QStringLiteral("DATA")).toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(days.value(2, QStringLiteral("DATA")).toDate(), QDate(2024, 2, 29));
    // TemporaryAppLog collects the log lines, where the query's two bounds appear as d1 and d2.
    EXPECT_TRUE(appLog.texts().contains(QStringLiteral("d1=2024-02-01")));
    EXPECT_TRUE(appLog.texts().contains(QStringLiteral("d2=2024-02-29")));
}

} // namespace
