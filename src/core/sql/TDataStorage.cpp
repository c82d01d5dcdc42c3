/*
 * Implements the storage interface on top of the database service. Named statements are taken from
 * an XML container that is filled once in the constructor, and fixed queries are written inline.
 * Most reads go through the TSqlDataHelper member, which opens a short transaction for each call.
 * Day-row creation uses its own write transaction that it commits or rolls back. Two reads use a
 * separate helper under a WriteScope, so they run inside a committed read-write transaction. The
 * cashier table is cached in m_cashiers and reloaded on request.
 */
#include "src/core/sql/TDataStorage.h"

#include "lib/base/AppLog.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "lib/base/StringClass.h"
#include "lib/base/TApplicationSupport.h"
#include "src/core/sql/NullValues.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/sql/WriteScope.h"

#include <QDateTime>
#include <QStandardItemModel>

#include <stdexcept>

namespace wx::core {

namespace {

// Gold items are kept under three-digit codes (WALUTY.WALUTA is three characters).
constexpr int kGoldIdDigits = 3;
// This is the highest three-digit code. NextGoldId refuses to go past it, because the next number
// would need a fourth digit.
constexpr qlonglong kLastGoldId = 999;

// Missing and Null money columns both read as a zero Money, so callers never see an invalid
// QVariant.
Money moneyOrZero(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

QString TDataStorage::standardSqlFile()
{
    return ApplicationSupport().SupportFile(QStringLiteral("sql.xml"));
}

// The root name is set before the file is loaded. Every later GetValue lookup reads this one
// loaded container.
TDataStorage::TDataStorage(IDatabase &database, CashierSource loggedInCashier, const QString &sqlFile)
    : m_database(database), m_loggedInCashier(std::move(loggedInCashier)), m_sql(database)
{
    m_container.SetRootName(QStringLiteral("sql-container"));
    m_container.LoadFromFile(sqlFile);
}

// A fresh helper is handed to the write scope before the select runs. The rows are returned only
// after the scope's commit, so a failed commit throws instead of returning data.
QList<db::Row> TDataStorage::selectInWriteTransaction(const QString &sql, const SqlParams &params)
{
    TSqlDataHelper helper(m_database);
    WriteScope scope(m_database, {&helper});
    QList<db::Row> rows = helper.SelectRows(sql, params);
    scope.Commit();
    return rows;
}

QString TDataStorage::NextGoldId()
{
    const QList<db::Row> rows = selectInWriteTransaction(m_container.GetValue(QStringLiteral("next-gold-id")), {});
    // An aggregate over no gold items gives one row holding Null: none used yet.
    if (rows.isEmpty() || rows.first().value(QStringLiteral("TEST")).isNull())
        return QStringLiteral("001");
    // TEST arrives as text or a number, so it is parsed through its string form. For example,
    // "041" parses to 41 and the method returns "042".
    bool isNumber = false;
    const qlonglong highest = rows.first().value(QStringLiteral("TEST")).toString().toLongLong(&isNumber);
    if (!isNumber)
        throw std::runtime_error("next-gold-id: TEST is not a decimal number");
    // A fourth digit would be cut off and give the code of an existing item.
    if (highest >= kLastGoldId) {
        // The cashier sees the reason first, and then SilentAbort ends the action without a second
        // message.
        ShowErrorMsg(QStringLiteral("Nie można nadać numeru nowej pozycji złota dewizowego: "
                                    "wykorzystano już wszystkie numery od 001 do 999."));
        throw SilentAbort();
    }
    // The number is padded to three digits, so 7 becomes "007".
    return StringClass.PadLeft(QString::number(highest + 1), QChar('0'), kGoldIdDigits);
}

void TDataStorage::ensureDayRow(const QString &checkKey, const QString &insertKey, const QString &currency,
                                const QDate &date, const SqlParams &insertExtras)
{
    // All three statements are prepared in one write transaction. Any exception, including one
    // thrown while preparing them, rolls the transaction back and is rethrown.
    db::Transaction transaction = m_database.NewTransaction(false);
    try {
        db::Statement check = m_database.NewQuery(transaction, m_container.GetValue(checkKey));
        db::Statement day = m_database.NewQuery(transaction, m_container.GetValue(QStringLiteral("get-day")));
        db::Statement insert = m_database.NewQuery(transaction, m_container.GetValue(insertKey));
        check.set(QStringLiteral("DATA"), date).set(QStringLiteral("WALUTA"), currency);
        // A row is inserted only when the check finds none and get-day finds the date. For a date
        // missing from the day table nothing is inserted, yet the transaction still commits.
        if (!check.open(transaction).next()) {
            day.set(QStringLiteral("DATA"), date);
            if (day.open(transaction).next()) {
                insert.set(QStringLiteral("DATA"), date).set(QStringLiteral("WALUTA"), currency);
                for (const auto &[name, value] : insertExtras)
                    insert.set(name, value);
                insert.execute(transaction);
            }
        }
        transaction.commit();
    } catch (...) {
        RollbackIfActive(transaction);
        throw;
    }
}

void TDataStorage::EnsureStockRow(const QString &currency, const QDate &date)
{
    ensureDayRow(QStringLiteral("check-stock-item-exist"), QStringLiteral("stany-insert-item"), currency, date, {});
}

void TDataStorage::EnsureRateRow(const QString &currency, const QDate &date)
{
    // The rate row records when it was created and by whom. When no cashier source was given,
    // cashier 0 is written.
    ensureDayRow(QStringLiteral("check-kurs-item-exist"), QStringLiteral("kursy-insert-item"), currency, date,
                 {{QStringLiteral("DATAZM"), QDateTime::currentDateTime()},
                  {QStringLiteral("NRKASJERAZ"), m_loggedInCashier ? m_loggedInCashier() : 0}});
}

std::optional<db::Row> TDataStorage::GetCurrencyModel()
{
    const QList<db::Row> rows = m_sql.SelectRows(m_container.GetValue(QStringLiteral("get-waluta")));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

bool TDataStorage::CurrencyExists(const QString &currency)
{
    // This runs the same get-waluta statement that GetCurrencyModel uses, but binds the currency
    // and reads in a write transaction.
    return !selectInWriteTransaction(m_container.GetValue(QStringLiteral("get-waluta")),
                                     {{QStringLiteral("waluta"), currency}})
                .isEmpty();
}

bool TDataStorage::DayExists(const QDate &date)
{
    return !m_sql.SelectRows(m_container.GetValue(QStringLiteral("day-exists")), {{QStringLiteral("data"), date}})
                .isEmpty();
}

Money TDataStorage::GetBalance(const QString &currency, const QDate &date)
{
    // The same reads as the cash book's funds and stock classes.
    if (currency == QStringLiteral("PLN"))
        return moneyOrZero(
            m_sql.SelectValue(QStringLiteral("select BZ from SRODKI WHERE DATA = :DATA"), {{QStringLiteral("DATA"), date}}));
    // Foreign currencies read the day's STANY row, while PLN reads the office's SRODKI row. A
    // missing row or a Null column gives zero.
    return moneyOrZero(m_sql.SelectValue(QStringLiteral("SELECT BZ_CALC FROM STANY WHERE DATA = :DATA AND WALUTA = :WALUTA"),
                                         {{QStringLiteral("DATA"), date}, {QStringLiteral("WALUTA"), currency}}));
}

DepositKpKwPln TDataStorage::GetDepositKpKwPln(const QDate &date)
{
    const QList<db::Row> rows =
        m_sql.SelectRows(m_container.GetValue(QStringLiteral("depozyt-kpkw-pln")), {{QStringLiteral("DZIEN"), date}});
    // With no row, both amounts stay at their defaults. Null columns become zero money.
    if (rows.isEmpty())
        return {};
    return {moneyOrZero(rows.first().value(QStringLiteral("WPLATY"))),
            moneyOrZero(rows.first().value(QStringLiteral("WYPLATY")))};
}

QDate TDataStorage::FirstDayOfYear(int year)
{
    const auto row = m_sql.SelectRow(m_container.GetValue(QStringLiteral("first-day-of-year")), {{QStringLiteral("R"), year}});
    // SelectRow gives nothing when the first column is Null. So a year with no row, or with a Null
    // first column, returns an invalid QDate.
    return row ? row->value(QStringLiteral("DATA")).toDate() : QDate();
}

QString TDataStorage::GetSql(const QString &key)
{
    const QString sql = m_container.GetValue(key);
    // A missing key is only reported to the user. The empty text is still returned, and what
    // happens next is up to the caller.
    if (sql.isEmpty())
        ShowInfoMsg(QStringLiteral("Brak klucza w xml ") + key);
    return sql;
}

QString TDataStorage::GetCashierName(int cashierId)
{
    // An unknown cashier gives an invalid QVariant, which turns into an empty name.
    return m_sql
        .SelectValue(QStringLiteral("SELECT NAZWA FROM KASJERZY WHERE IDKASJERA = :IDKASJERA"),
                     {{QStringLiteral("IDKASJERA"), cashierId}})
        .toString();
}

bool TDataStorage::GetLastStock(const QString &currency, const QDate &date, Money &quantity, Money &value)
{
    // This takes the latest stock row on or before the date. With rows on the 3rd and the 7th, a
    // request for the 5th reads the 3rd. When no row is found, the outputs are left untouched and
    // the method returns false.
    const QList<db::Row> rows = m_sql.SelectRows(
        QStringLiteral("select bz_calc, bzw_calc from stany where data <= :data and waluta = :waluta order by data desc rows 1"),
        {{QStringLiteral("data"), date}, {QStringLiteral("waluta"), currency}});
    if (rows.isEmpty())
        return false;
    quantity = moneyOrZero(rows.first().value(0));
    value = moneyOrZero(rows.first().value(1));
    return true;
}

int TDataStorage::TransactionCount(const QDate &date)
{
    return Nvl(m_sql.SelectValue(QStringLiteral("select count(*) as test from transakcje where data = :data"),
                                 {{QStringLiteral("data"), date}}),
               0)
        .toInt();
}

void TDataStorage::LoadActiveCashiers(db::RowSet &table)
{
    // The cached cashier table is reloaded first, so GetCashiers matches the active list that is
    // filled next.
    RefreshCashiers();
    m_sql.LoadMemData(QStringLiteral("select * from kasjerzy where usuniety = 0"), table);
}

void TDataStorage::ListCurrencies(QStringList &list, bool withoutLocal, const QDate &date)
{
    list.clear();
    // W is 0 when local currencies must be left out, which makes `1=:W` false so only rows with
    // lokalna 0 or Null pass. A currency must also be valid on the date: from oddnia, up to but
    // not including dodnia.
    const QList<db::Row> rows = m_sql.SelectRows(
        QStringLiteral("SELECT WALUTA FROM WALUTY where ((coalesce(waluty.lokalna,0) = 0) or (1=:W)) and waluty.oddnia "
                       "<= :data and ((waluty.dodnia > :data) or (waluty.dodnia is null)) order by tabela"),
        {{QStringLiteral("W"), withoutLocal ? 0 : 1}, {QStringLiteral("data"), date}});
    for (const db::Row &row : rows)
        list << row.value(0).toString();
}

void TDataStorage::FillCurrencyCheckCombo(QStandardItemModel &items, bool withoutLocal, const QDate &date)
{
    QStringList codes;
    ListCurrencies(codes, withoutLocal, date);
    // The model is emptied before filling. appendRow gives the model ownership of each new item.
    items.clear();
    for (const QString &code : codes) {
        auto *item = new QStandardItem(code);
        item->setData(code, Qt::UserRole);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        items.appendRow(item);
    }
}

void TDataStorage::RefreshCashiers()
{
    m_sql.LoadMemData(QStringLiteral("select * from kasjerzy"), m_cashiers);
}

void TDataStorage::LoadCurrencies(db::RowSet &table)
{
    m_sql.LoadMemData(QStringLiteral("SELECT WALUTA FROM WALUTY order by WALUTA"), table);
}

void TDataStorage::LoadDaysOfMonth(int year, int month, db::RowSet &table)
{
    const QDate d1(year, month, 1);
    // The last day of the month is the day before the first of the next one. For month 12,
    // addMonths crosses into January of the next year, and stepping back one day gives December
    // 31.
    const QDate d2 = d1.addMonths(1).addDays(-1);
    LogValue(QStringLiteral("d1"), d1);
    LogValue(QStringLiteral("d2"), d2);
    m_sql.SelectToMemData(QStringLiteral("select data from dni where data between :d1 and :d2 order by data"),
                          {{QStringLiteral("d1"), d1}, {QStringLiteral("d2"), d2}}, table);
}

} // namespace wx::core
