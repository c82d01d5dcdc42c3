/*
 * Reads the data of the cash state window and judges whether a cash book row may be deleted from
 * there. Each reader binds its parameters to one fixed statement and copies the rows into memory;
 * the statement texts are also returned as they are. Totals sums a day of the cash book already
 * read, and DeleteRefusal looks up, in a fixed order, what the row belongs to.
 */
#include "src/cash/CashStateData.h"

#include "src/cash/CashSql.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/sql/ISqlDataHelper.h"
#include "src/data/TransactionLineLabel.h"

namespace wx::cash {

namespace {

// Adds PROWIZJA and the income and outgo sums to the report's columns, and PROWIZJA_CALC and
// KSR_CALC, which stay null for rows with LOKALNA = 1.
const QString kStanySql = QStringLiteral(
    "select r.*, r.PROWIZJA_SPRZEDAZ + r.PROWIZJA_INNE as PROWIZJA, r.ZAK + r.PRZ as PRZYCHOD, "
    "r.SPR + r.ROZ as ROZCHOD, "
    "iif(r.LOKALNA = 1, null, r.PROWIZJA_SPRZEDAZ + r.PROWIZJA_INNE) as PROWIZJA_CALC, "
    "iif(r.LOKALNA = 1, null, r.KSR) as KSR_CALC "
    "from N_RAP_REMANENT(:DATA1, :DATA2, :NOGOLD) r");
// PRZYCHOD carries KWOTA only for RODZAJ 1 and ROZCHOD only for RODZAJ 2; the left join keeps rows
// whose cashier is missing, with KASJER null.
const QString kKasaSql = QStringLiteral(
    "select k.ID, k.DATA, k.NRKASY, k.NRTRANS, k.RODZAJ, k.KWOTA, k.STATUS, k.NRKASJERA, k.DEPOZYT, k.NRTRANSR, "
    "k.TRID, k.IDOPERACJI, k.OPIS, iif(k.RODZAJ = 1, k.KWOTA, null) as PRZYCHOD, "
    "iif(k.RODZAJ = 2, k.KWOTA, null) as ROZCHOD, c.NAZWA as KASJER "
    "from KASA k left join KASJERZY c on c.IDKASJERA = k.NRKASJERA "
    "where k.DATA = :DATA order by k.NRTRANS, k.RODZAJ, k.NRKASY");
// SETTLED is the summed ILOSC of the transaction's ROZLICZENIA rows, null when there are none;
// DOCNO is D+ for RODZAJ 5, else D-, then the date, desk and number, so desk 3, transaction 12
// ends in /3/12.
const QString kRozliczeniaSql = QStringLiteral(
    "select t.DATA, t.WALUTA, t.NRKASY, t.NRTRANS, t.TRID, t.ILOSC, t.RODZAJ, t.CENA1, t.WARTOSC, t.STATUS, "
    "t.BANK, t.NRKASJERA, (select sum(r.ILOSC) from ROZLICZENIA r where r.TRID = t.TRID) as SETTLED, "
    "iif(t.RODZAJ = 5, 'D+', 'D-') || ' ' || cast(t.DATA as varchar(10)) || '/' || t.NRKASY || '/' || t.NRTRANS "
    "as DOCNO "
    "from TRANSAKCJE t where t.STATUS = 1 and t.RODZAJ in (5, 6) and t.DATA between :D1 and :D2 "
    "order by t.DATA, t.NRTRANS");
const QString kRozliczenia2Sql = QStringLiteral(
    "select ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC, INNA_WARTOSC from ROZLICZENIA where TRID = :TRID "
    "order by DATA, ID");

// The settlement a document was written with: the ROZLICZENIA member of its
// link group, with the settlement while it stands (ID null once deleted).
const QString kOwningSettlementSql = QStringLiteral(
    "select first 1 r.ID, t.NRKASY2 || '-' || t.NRTRANS, t.DATA from POWIAZANE_POZYCJE d join POWIAZANE_POZYCJE p "
    "on p.WIAZANIE_ID = d.WIAZANIE_ID and p.TABELA = 'ROZLICZENIA' left join ROZLICZENIA r on r.ID = p.ITEM_ID "
    "left join TRANSAKCJE t on t.TRID = r.TRID where d.TABELA = 'KASA' and d.ITEM_ID = :ID");
// The bank operation a document was written with (in its link group, or named
// by the document), while that operation stands; the first written of them.
const QString kOwningOperationSql = QStringLiteral(
    "select first 1 o.IDOPERACJI, k.NAZWA from KONTO_OPERACJE o left join KONTO k on k.IDKONTA = o.IDKONTA where "
    "o.IDOPERACJI = :OP or o.IDOPERACJI in (select p.ITEM_ID from POWIAZANE_POZYCJE d join POWIAZANE_POZYCJE p on "
    "p.WIAZANIE_ID = d.WIAZANIE_ID and p.TABELA = 'KONTO_OPERACJE' where d.TABELA = 'KASA' and d.ITEM_ID = :ID) "
    "order by o.IDOPERACJI");

// The line of the transaction table a document was paid with (a supply paid
// from the desk's cash).
const QString kOwningLineSql =
    QStringLiteral("select RODZAJ, NRKASY, NRKASY2, NRTRANS, LP, DATA, STATUS from TRANSAKCJE where TRID = :TRID");

// Null reads as 0, so an empty PRZYCHOD or ROZCHOD adds nothing to the sums.
Money moneyOf(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

const QString &CashStateData::StanySql()
{
    return kStanySql;
}

const QString &CashStateData::KasaSql()
{
    return kKasaSql;
}

const QString &CashStateData::RozliczeniaSql()
{
    return kRozliczeniaSql;
}

const QString &CashStateData::RozliczeniaDetailSql()
{
    return kRozliczenia2Sql;
}

// Both report bounds are the same day; NOGOLD takes 0 when withGold is true, 1 otherwise.
db::RowSet CashStateData::Stany(const QDate &date, bool withGold) const
{
    return SelectRowSet(m_database, kStanySql, {{QStringLiteral("DATA1"), date},
                              {QStringLiteral("DATA2"), date},
                              {QStringLiteral("NOGOLD"), withGold ? 0 : 1}});
}

db::RowSet CashStateData::Kasa(const QDate &date) const
{
    return SelectRowSet(m_database, kKasaSql, {{QStringLiteral("DATA"), date}});
}

db::RowSet CashStateData::Rozliczenia(const QDate &from, const QDate &to) const
{
    return SelectRowSet(m_database, kRozliczeniaSql, {{QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}});
}

db::RowSet CashStateData::RozliczeniaDetail(qint64 trId) const
{
    return SelectRowSet(m_database, kRozliczenia2Sql, {{QStringLiteral("TRID"), trId}});
}

// Column positions are looked up once by name. Only rows with STATUS 1 count, and a nonzero
// DEPOZYT sends a row to the deposit sums: a deposit row with PRZYCHOD 50 adds 50 to
// depositPrzychod and nothing to przychod.
CashBookTotals CashStateData::Totals(const db::RowSet &kasa)
{
    CashBookTotals totals;
    const int status = kasa.fieldIndex(QStringLiteral("STATUS"));
    const int deposit = kasa.fieldIndex(QStringLiteral("DEPOZYT"));
    const int in = kasa.fieldIndex(QStringLiteral("PRZYCHOD"));
    const int out = kasa.fieldIndex(QStringLiteral("ROZCHOD"));
    for (int row = 0; row < kasa.rowCount(); ++row) {
        if (kasa.value(row, status).toInt() != 1)
            continue;
        const bool isDeposit = kasa.value(row, deposit).toInt() != 0;
        (isDeposit ? totals.depositPrzychod : totals.przychod) += moneyOf(kasa.value(row, in));
        (isDeposit ? totals.depositRozchod : totals.rozchod) += moneyOf(kasa.value(row, out));
    }
    return totals;
}

// The first owner found wins, in the order settlement, bank operation, transaction line, deposit;
// nothing returned means no owner forbids the delete.
std::optional<QString> CashStateData::DeleteRefusal(const db::Row &kasaRow) const
{
    const qint64 id = kasaRow.value(QStringLiteral("ID")).toLongLong();
    // A settlement's document goes with the settlement, whatever bank operations stand beside it.
    const db::RowSet settlement = SelectRowSet(m_database, kOwningSettlementSql, {{QStringLiteral("ID"), id}});
    // A link whose settlement ID is null means the settlement is gone, and it gives no refusal.
    if (settlement.rowCount() > 0 && !settlement.value(0, 0).isNull())
        return kBelongsToSettlement.arg(settlement.value(0, 0).toLongLong())
            .arg(settlement.value(0, 1).toString(), settlement.value(0, 2).toDate().toString(Qt::ISODate));
    // The bank operation is looked up only when no settlement link exists at all; a link to a
    // deleted settlement skips this lookup.
    if (settlement.rowCount() == 0) {
        const QVariant operationId = kasaRow.value(QStringLiteral("IDOPERACJI"));
        const db::RowSet operation = SelectRowSet(
            m_database, kOwningOperationSql,
            {{QStringLiteral("ID"), id},
             {QStringLiteral("OP"), operationId.isNull() ? qint64(-1) : operationId.toLongLong()}});
        if (operation.rowCount() > 0)
            return kBelongsToOperation.arg(operation.value(0, 0).toLongLong()).arg(operation.value(0, 1).toString());
    }
    if (const QVariant trid = kasaRow.value(QStringLiteral("TRID")); !trid.isNull()) {
        const std::optional<db::Row> line =
            m_database.GetSqlHelper().SelectRow(kOwningLineSql, {{QStringLiteral("TRID"), trid.toLongLong()}});
        // A TRID whose line is gone from TRANSAKCJE still forbids the delete, with its own text.
        if (!line)
            return kBelongsToMissingTransaction;
        const data::TransactionLine owner{line->value(0).toInt(), line->value(1).toInt(), line->value(2).toInt(),
                                          line->value(3).toInt(),  line->value(4).toInt(), line->value(5).toDate()};
        // A cancelled operation's documents went with it and are deleted with it.
        const bool cancelled = line->value(6).toInt() == 0;
        // STATUS 0 on the line picks the cancelled text; both texts name the line and its window.
        return (cancelled ? kBelongsToCancelledTransaction : kBelongsToTransaction)
            .arg(data::TransactionLineLabel(owner), data::TransactionLineWindow(owner.kind));
    }
    // A deposit document is refused only when nothing above owns it.
    if (kasaRow.value(QStringLiteral("DEPOZYT")).toInt() != 0)
        return QStringLiteral("Dokument należy do depozytu - usuń go razem z tą operacją depozytu.");
    return std::nullopt;
}

} // namespace wx::cash
