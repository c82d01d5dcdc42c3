/*
 * Runs the SQL of saving one retail transaction: the number lookup, the customer lookup and
 * insert, the header row, and for each line an insert followed by its stock, funds and desk
 * bookings. Every write goes through writeTransaction, which refuses to run outside the bound
 * write transaction. New customer and line ids come from the GEN_KLIENT and GEN_TRID generators.
 */
#include "src/trading/retail/TransSaveDb.h"

#include "lib/base/Exceptions.h"
#include "src/core/sql/SharedDayRows.h"

namespace wx::trading {

namespace {

// An absent id becomes a null parameter.
QVariant nullable(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// An empty text is stored as NULL, not as an empty string.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

TransSaveDb::TransSaveDb(core::IDatabase &database) : TSqlDataHelper(database) {}

db::Transaction &TransSaveDb::writeTransaction()
{
    // A write with no transaction bound throws AssertionFailed instead of running.
    if (!BoundTransaction())
        throw AssertionFailed(QStringLiteral("TTransSaveDb: brak transakcji zapisu"));
    return *BoundTransaction();
}

int TransSaveDb::NextNumber(const QDate &date, int desk, bool retailOnly)
{
    const core::SqlParams params{{"DATA", date}, {"NRKASY", desk}};
    // With retailOnly the max covers only RODZAJ 1 and 2 (purchases and sales), so cash operations
    // do not move the starting point.
    const QString maxSql = retailOnly
        ? QStringLiteral("select max(NRTRANS) from TRANSAKCJE where DATA = :DATA and RODZAJ between 1 and 2"
                         " and NRKASY = :NRKASY")
        : QStringLiteral("select max(NRTRANS) from TRANSAKCJE where DATA = :DATA and NRKASY = :NRKASY");
    const QVariant highest = SelectValue(maxSql, params);
    // With no row for the day and desk the max is null, so numbering starts at 1.
    int number = highest.isNull() ? 1 : highest.toInt() + 1;
    // Under the retail numbering the rows of other kinds (and headers of any
    // kind) may already hold the next numbers: step over them.
    const QList<db::Row> taken = SelectRows(
        QStringLiteral("select NRTRANS from TRANSAKCJE where DATA = :DATA and NRKASY = :NRKASY and NRTRANS >= :N"
                       " union select NRTRANS from TRANSAKCJA_KLIENT where DATA = :DATA and NRKASY = :NRKASY"
                       " and NRTRANS >= :N order by 1"),
        {{"DATA", date}, {"NRKASY", desk}, {"N", number}});
    // The union lists the taken numbers at or above the candidate in ascending order without
    // duplicates, so the walk stops at the first gap. Candidate 5 with taken 5, 6 and 8 moves to
    // 6, then to 7, and stops at 8, giving 7.
    for (const db::Row &row : taken) {
        if (row.value(0).toInt() != number)
            break;
        ++number;
    }
    return number;
}

std::optional<std::pair<QString, QString>> TransSaveDb::FindCustomer(qint64 customerId)
{
    const QList<db::Row> rows = SelectRows(
        QStringLiteral("select IDKLIENTA, NAZWA, VATID from KLIENCI where IDKLIENTA = :ID"), {{"ID", customerId}});
    if (rows.isEmpty())
        return std::nullopt;
    // Column 0 is the id itself; only the name and VAT id of the first row are returned.
    return std::pair{rows.first().value(1).toString(), rows.first().value(2).toString()};
}

qint64 TransSaveDb::InsertCustomer(const QString &name, const QString &vatId)
{
    // The id is drawn before the insert so that the same value is written and returned.
    const qint64 id = GenId(QStringLiteral("GEN_KLIENT"));
    ExecSQL(writeTransaction(),
            QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK) values (:IDKLIENTA, :NAZWA, :VATID, 0)"),
            {{"IDKLIENTA", id}, {"NAZWA", name}, {"VATID", textOrNull(vatId)}});
    return id;
}

void TransSaveDb::InsertHeader(const TransHeaderRow &header)
{
    // PRZELEW is always written as 0. An empty VAT id, an absent customer id and an absent GIIF id
    // become NULL.
    ExecSQL(writeTransaction(),
            QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, VATID, IDKLIENTA, PRZELEW,"
                           " LINKID, GIIF, GIIF_ID) values (:DATA, :NRKASY, :NRTRANS, :NAZWA, :VATID, :IDKLIENTA, 0,"
                           " :LINKID, :GIIF, :GIIF_ID)"),
            {{"DATA", header.date},
             {"NRKASY", header.desk},
             {"NRTRANS", header.number},
             {"NAZWA", header.name},
             {"VATID", textOrNull(header.vatId)},
             {"IDKLIENTA", nullable(header.customerId)},
             {"LINKID", header.linkId},
             {"GIIF", header.giifKind},
             {"GIIF_ID", nullable(header.giifId)}});
}

qint64 TransSaveDb::StoreAndBookLine(const TransLineRow &line)
{
    db::Transaction &transaction = writeTransaction();
    // The GEN_TRID value is both the row's TRID and the TRID handed to the purchase or sale
    // booking, which ties the booking to this row.
    const qint64 trid = GenId(QStringLiteral("GEN_TRID"));
    // STATUS 1, BANK 0, KOSZT2 0 and KSR 0 are fixed, and NRKASY2 repeats the desk number.
    ExecSQL(transaction,
            QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC,"
                           " STATUS, NRKASJERA, TRID, BANK, NRKASY2, KOSZT2, KSR, LINKID) values (:DATA, :NRKASY,"
                           " :NRTRANS, :LP, :RODZAJ, :WALUTA, :CENA1, :ILOSC, :WARTOSC, 1, :NRKASJERA, :TRID, 0,"
                           " :NRKASY, 0, 0, :LINKID)"),
            {{"DATA", line.date},
             {"NRKASY", line.desk},
             {"NRTRANS", line.number},
             {"LP", line.lineNo},
             {"RODZAJ", static_cast<int>(line.kind)},
             {"WALUTA", line.currency},
             {"CENA1", line.price},
             {"ILOSC", QVariant::fromValue(line.quantity)},
             {"WARTOSC", QVariant::fromValue(line.value)},
             {"NRKASJERA", line.cashier},
             {"TRID", trid},
             {"LINKID", line.linkId}});
    // Quantity and value are wrapped once and shared by the two booking calls that follow.
    const QVariant quantity = QVariant::fromValue(line.quantity);
    const QVariant value = QVariant::fromValue(line.value);
    // The office's stock and funds: left for the save's commit.
    const int later = core::SharedDayRowsLater(transaction);
    // Only purchases book through N_ZAKUP_DEWIZ; every other kind goes through N_SPRZEDAZ_DEWIZ.
    if (line.kind == LineKind::Purchase)
        ExecProc(transaction, QStringLiteral("N_ZAKUP_DEWIZ"),
                 {{"DATA", line.date}, {"WALUTA", line.currency}, {"ILOSC", quantity}, {"WARTOSC", value}, {"TRID", trid},
                  {"ODLOZ", later}});
    else
        ExecProc(transaction, QStringLiteral("N_SPRZEDAZ_DEWIZ"),
                 {{"TRID", trid}, {"DATA", line.date}, {"WALUTA", line.currency}, {"ILOSC", quantity}, {"WARTOSC", value},
                  {"ODLOZ", later}});
    // The desk's record always gets OK 1 and DEPOZYT 0, whatever the line's kind.
    ExecProc(transaction, QStringLiteral("TRANSAKCJA_KASJERA"),
             {{"OK", 1},
              {"DATA", line.date},
              {"NRKASY", line.desk},
              {"RODZAJ", static_cast<int>(line.kind)},
              {"WALUTA", line.currency},
              {"ILOSC", quantity},
              {"WARTOSC", value},
              {"DEPOZYT", 0}});
    return trid;
}

} // namespace wx::trading
