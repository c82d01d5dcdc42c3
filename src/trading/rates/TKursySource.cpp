/*
 * Keeps one day's KURSY rows in memory (m_kursy) for editing, and posts single rate changes
 * straight to the database. OpenRates loads the rows and adds the three margin columns. SetRate
 * rounds and checks the typed rate, updates one column, reads the row back in the same transaction
 * and commits, then refreshes the row and its margins. ForEachBoardRow reads the working date's
 * board rows on its own transaction, independent of the loaded day. Three transactions of one
 * connection are kept apart, one for each of these roles.
 */
#include "src/trading/rates/TKursySource.h"

#include "platform/db/ResultSet.h"
#include "src/core/helpers/AmountRounding.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/settings/TAppParams.h"

#include <stdexcept>

namespace wx::trading {

namespace {

const QString kData = QStringLiteral("DATA");
const QString kWaluta = QStringLiteral("WALUTA");
const QString kDataZm = QStringLiteral("DATAZM");
const QString kNrKasjera = QStringLiteral("NRKASJERAZ");
const QString kKasjer = QStringLiteral("KASJER");

// KASJER comes from a left join, so a row whose NRKASJERAZ matches no cashier still loads, with a
// Null KASJER.
const QString kKursySql = QStringLiteral(
    "select K.*, W.GOLD, W.NAZWA, W.MNOZNIK, W.TABLICA, coalesce(W.DPE, 0) as DPE, C.NAZWA as KASJER "
    "from KURSY K join WALUTY W on W.WALUTA = K.WALUTA "
    "left join KASJERZY C on C.IDKASJERA = K.NRKASJERAZ "
    "where K.DATA = :DATA and coalesce(W.LOKALNA, 0) = 0 "
    "and W.ODDNIA <= :DATA and (W.DODNIA > :DATA or W.DODNIA is null) "
    "order by W.GOLD, W.TABELA, K.WALUTA");
// The column is one of RateFields, never typed text.
const QString kUpdateSql = QStringLiteral(
    "update KURSY set %1 = :RATE, DATAZM = :DATAZM, NRKASJERAZ = :NRKASJERAZ "
    "where DATA = :OLD_DATA and WALUTA = :OLD_WALUTA");
// The six rates must stay in RateFields order with the cashier's name seventh: SetRate copies them
// back by index.
const QString kStoredRowSql = QStringLiteral(
    "select K.KURSZ, K.KURSS, K.KURSZB, K.KURSSB, K.KURSZ_HURT, K.KURSS_HURT, C.NAZWA "
    "from KURSY K left join KASJERZY C on C.IDKASJERA = K.NRKASJERAZ "
    "where K.DATA = :OLD_DATA and K.WALUTA = :OLD_WALUTA");
// Filled with the column's limit in grouped form, for example "1 000 000 000" for the wholesale
// pair.
const QString kRangeMessage = QStringLiteral("Kurs musi być liczbą nieujemną mniejszą niż %1.");
// Unlike kKursySql, a Null ODDNIA counts as open here, and a Null TABLICA is dropped through
// coalesce.
const QString kBoardRowsSql = QStringLiteral(
    "select K.WALUTA, W.TABLICA, W.MNOZNIK, K.KURSZ, K.KURSS, coalesce(W.DPT, 0) as DPT "
    "from KURSY K join WALUTY W on W.WALUTA = K.WALUTA "
    "where K.DATA = :DATA and coalesce(W.LOKALNA, 0) = 0 and coalesce(W.TABLICA, 0) > 0 "
    "and (W.ODDNIA <= :DATA or W.ODDNIA is null) and (W.DODNIA > :DATA or W.DODNIA is null) "
    "order by W.TABLICA, K.WALUTA");

// A whole number with a blank between thousands: "1 000 000 000".
QString groupedThousands(double value)
{
    // For 1e9 the text "1000000000" has ten digits; blanks go in at positions 7, 4 and 1, giving
    // "1 000 000 000".
    QString digits = QString::number(value, 'f', 0);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

// The key of a Kursy row.
struct SqlKey {
    // The row's key, taken before the post, so the update and the read-back address the row as it
    // was loaded.
    QVariant date;
    QVariant currency;
};

// Each margin with its buy and sell rate.
struct MarginFields {
    QString margin;
    QString buy;
    QString sell;
};
// Each rate field lies in exactly one pair, which BuyAboveSell relies on to find its pair.
const MarginFields kMargins[] = {
    {QStringLiteral("MARZA_BAN"), QStringLiteral("KURSZ"), QStringLiteral("KURSS")},
    {QStringLiteral("MARZA_BIL"), QStringLiteral("KURSZB"), QStringLiteral("KURSSB")},
    {QStringLiteral("MARZA_HURT"), QStringLiteral("KURSZ_HURT"), QStringLiteral("KURSS_HURT")},
};

// Ends the board rows' transaction when the pass is over, also after an error.
class CommitAtEnd {
public:
    explicit CommitAtEnd(db::Transaction &transaction) : m_transaction(transaction) {}
    ~CommitAtEnd()
    {
        try {
            // A destructor must not throw, least of all during unwinding from an error in the
            // pass, so commit errors are dropped.
            core::CommitIfActive(m_transaction);
        } catch (...) {
            // The rows were only read; a failed commit of a read changes nothing.
        }
    }
    CommitAtEnd(const CommitAtEnd &) = delete;
    CommitAtEnd &operator=(const CommitAtEnd &) = delete;

private:
    db::Transaction &m_transaction;
};

} // namespace

// The clock defaults to the local time. The write transaction's flag follows the database's own
// read-only state.
TKursySource::TKursySource(core::IDatabase &database, const core::TAppParams &params)
    : m_database(database),
      m_params(params),
      m_clock(&QDateTime::currentDateTime),
      m_ratesTransaction(database.NewTransaction(true)),
      m_boardTransaction(database.NewTransaction(true)),
      m_writeTransaction(database.NewTransaction(database.IsReadOnly()))
{
}

TKursySource::~TKursySource()
{
    // Each transaction is committed on its own, so a failure of one does not skip the others.
    for (db::Transaction *transaction : {&m_ratesTransaction, &m_boardTransaction, &m_writeTransaction}) {
        try {
            core::CommitIfActive(*transaction);
        } catch (...) {
            // Every post was committed when it was made; nothing is left to lose.
        }
    }
}

const QStringList &TKursySource::RateFields()
{
    // The order is the order of the first six columns of kStoredRowSql.
    static const QStringList fields = {QStringLiteral("KURSZ"),      QStringLiteral("KURSS"),
                                       QStringLiteral("KURSZB"),     QStringLiteral("KURSSB"),
                                       QStringLiteral("KURSZ_HURT"), QStringLiteral("KURSS_HURT")};
    return fields;
}

std::optional<double> TKursySource::Margin(double buy, double sell)
{
    // A sell rate of 0 gives no margin instead of a division by zero. Buy 4.30 and sell 4.35 give
    // 0.05 × 100 / 4.35 ≈ 1.149.
    if (sell == 0)
        return std::nullopt;
    return (sell - buy) * 100 / sell;
}

bool TKursySource::IsReadOnly() const
{
    return m_database.IsReadOnly();
}

void TKursySource::OpenRates(const QDate &date)
{
    // The board transaction is restarted first, ending any board pass still open, and then the
    // rates transaction.
    core::RestartTransaction(m_boardTransaction, true);
    core::RestartTransaction(m_ratesTransaction, true);
    db::Statement select = m_database.NewQuery(m_ratesTransaction, kKursySql);
    select.set(kData, date);
    db::ResultSet rows = select.open(m_ratesTransaction);
    // The rows load into a local set that is moved in only after the query succeeds, so a failed
    // load leaves the previous Kursy and date in place.
    db::RowSet kursy;
    kursy.load(rows);
    // Margin columns do not come from the query; they are added empty and filled row by row below.
    for (const MarginFields &margin : kMargins)
        kursy.addField(db::FieldInfo{margin.margin, db::FieldType::Double});
    m_kursy = std::move(kursy);
    m_date = date;
    for (int row = 0; row < m_kursy.rowCount(); ++row)
        computeMargins(row);
}

void TKursySource::computeMargins(int row)
{
    for (const MarginFields &margin : kMargins) {
        // A Null rate reads as 0, so a Null sell rate leaves the margin Null.
        const std::optional<double> value =
            Margin(m_kursy.value(row, margin.buy).toDouble(), m_kursy.value(row, margin.sell).toDouble());
        m_kursy.setValue(row, margin.margin, value ? QVariant(*value) : QVariant());
    }
}

double TKursySource::RateLimit(const QString &field)
{
    // Any field other than the two wholesale names gets the larger limit.
    const bool wholesale = field == QStringLiteral("KURSZ_HURT") || field == QStringLiteral("KURSS_HURT");
    return wholesale ? 1e9 : 1e12;
}

bool TKursySource::BuyAboveSell(int row, const QString &field, double rate) const
{
    // The rate is rounded and range-checked exactly as SetRate will, so the question matches what
    // would be stored. For example, KURSZ typed as 4.36 against a KURSS of 4.35 gives true.
    const double rounded = core::RoundHalfUp(kRateDecimals, rate);
    if (!(rounded >= 0 && rounded < RateLimit(field)))
        return false;
    const QVariant shown = m_kursy.value(row, field);
    if (!shown.isNull() && core::RoundHalfUp(kRateDecimals, shown.toDouble()) == rounded)
        return false;
    for (const MarginFields &pair : kMargins) {
        if (field != pair.buy && field != pair.sell)
            continue;
        const double buy = field == pair.buy ? rounded : m_kursy.value(row, pair.buy).toDouble();
        const double sell = field == pair.sell ? rounded : m_kursy.value(row, pair.sell).toDouble();
        // The first pair that holds the field decides; the other side of the pair is taken from
        // Kursy, as shown.
        return sell != 0 && buy > sell;
    }
    return false;
}

bool TKursySource::SetRate(int row, const QString &field, double rate)
{
    if (IsReadOnly())
        throw std::logic_error("TKursySource::SetRate: the database is read-only");
    if (!RateFields().contains(field))
        throw std::logic_error("TKursySource::SetRate: not a rate field");

    // The range test is written negated so that NaN, which fails every comparison, is also
    // rejected.
    const double rounded = core::RoundHalfUp(kRateDecimals, rate);
    // Cutting digits off would store another rate than the one typed.
    if (!(rounded >= 0 && rounded < RateLimit(field)))
        throw std::out_of_range(kRangeMessage.arg(groupedThousands(RateLimit(field))).toStdString());
    // Posting the same rate again would only move the time of the change.
    const QVariant shown = m_kursy.value(row, field);
    // Both sides are rounded first, so 4.3 typed over a stored 4.3000001 counts as equal and
    // nothing is posted.
    if (!shown.isNull() && core::RoundHalfUp(kRateDecimals, shown.toDouble()) == rounded)
        return false;

    // The time and cashier are taken once, so the database and Kursy get the same values.
    const QDateTime changed = m_clock();
    const int cashierId = m_params.Login().CashierId();
    const SqlKey key{m_kursy.value(row, kData), m_kursy.value(row, kWaluta)};

    // Only this call's update and read-back run in the write transaction; it is committed or
    // rolled back before SetRate returns.
    core::RestartTransaction(m_writeTransaction, false);
    std::optional<db::Row> storedRow;
    try {
        db::Statement update = m_database.NewQuery(m_writeTransaction, kUpdateSql.arg(field));
        update.set(QStringLiteral("RATE"), rounded);
        update.set(kDataZm, changed);
        update.set(kNrKasjera, cashierId);
        update.set(QStringLiteral("OLD_DATA"), key.date);
        update.set(QStringLiteral("OLD_WALUTA"), key.currency);
        update.execute(m_writeTransaction);
        // The row is read back inside the same transaction, after the update, so it shows this
        // post together with any other column that was already committed.
        db::Statement select = m_database.NewQuery(m_writeTransaction, kStoredRowSql);
        select.set(QStringLiteral("OLD_DATA"), key.date);
        select.set(QStringLiteral("OLD_WALUTA"), key.currency);
        db::ResultSet stored = select.open(m_writeTransaction);
        // If the key matches no row, storedRow stays empty and Kursy is patched from the typed
        // value alone.
        if (stored.next())
            storedRow = stored.row();
        m_writeTransaction.commit();
    } catch (...) {
        // Kursy is changed only after the commit, so after a rollback the row shows what it showed
        // before.
        core::RollbackIfActive(m_writeTransaction);
        throw;
    }

    // The other rates as stored: another desk may have changed them meanwhile.
    if (storedRow) {
        // All six rates are overwritten from the database, then the cashier's name from the
        // seventh column.
        for (int index = 0; index < RateFields().size(); ++index)
            m_kursy.setValue(row, RateFields().at(index), storedRow->value(index));
        m_kursy.setValue(row, kKasjer, storedRow->value(int(RateFields().size())));
    } else {
        m_kursy.setValue(row, field, rounded);
        m_kursy.setValue(row, kKasjer, QVariant());
    }
    // DATAZM and NRKASJERAZ are not read back; they are the values just posted.
    m_kursy.setValue(row, kDataZm, changed);
    m_kursy.setValue(row, kNrKasjera, cashierId);
    // The margins are recomputed from the refreshed rates, so every pair is current, not only the
    // edited one.
    computeMargins(row);
    return true;
}

void TKursySource::ForEachBoardRow(const RowOperation &rowOperation, const InfoUpdate &updateInfo)
{
    core::RestartTransaction(m_boardTransaction, false);
    // The guard is declared before the statement and the result set, so they are destroyed first
    // and the commit comes after the rows are closed.
    CommitAtEnd commit(m_boardTransaction);
    db::Statement select = m_database.NewQuery(m_boardTransaction, kBoardRowsSql);
    // The working date comes from the login, not from RatesDate, so the boards get the working day
    // even while another day is open.
    select.set(kData, m_params.Login().WorkDate());
    db::ResultSet rows = select.open(m_boardTransaction);
    while (rows.next()) {
        const db::Row row = rows.row();
        // The information callback may be empty; the row operation is called unchecked, and an
        // exception from it ends the loop, with the commit still made.
        if (updateInfo)
            updateInfo(row.value(kWaluta).toString());
        rowOperation(row);
    }
}

} // namespace wx::trading
