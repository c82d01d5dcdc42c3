/*
 * Drives the office's database the way the program does and mirrors every committed step into a
 * LedgerModel, so the engine's STANY, SRODKI and STANY_KASY rows can be checked against an
 * independent recomputation. Each driver method does its database work inside inTransaction() and
 * updates the model only after the commit returned, so a step that throws leaves the model as it
 * was. readBooks() reads the three tables into a Books value; booksMatchModel() checks it against
 * the model and booksEqual() checks two of them against each other, each gathering every
 * difference as one line of a single gtest failure.
 */
#include "support/OfficeDriver.h"

#include <QStringList>

#include <set>

namespace wx::test {

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// It has to match the model's local currency: cash documents go to this currency's desk row here,
// while the model counts them only on its own local currency's row.
const QString kLocal = QStringLiteral("PLN");
// "Today" for the recalculations the program runs up to the calendar date:
// later than any day a test works on.
const QDate kToday(2100, 1, 1);

// Binds each named value and runs the statement in the caller's transaction; nothing is committed
// here.
void execute(const db::Attachment &attachment, db::Transaction &tx, const QString &sql, const Values &values = {})
{
    db::Statement statement = attachment.prepare(tx, sql);
    for (const auto &[name, value] : values)
        statement.set(name, value);
    statement.execute(tx);
}

// Returns the first column of the first row, or an invalid QVariant when there is no row, which
// callers then read as 0 or as an invalid date.
QVariant value(const db::Attachment &attachment, db::Transaction &tx, const QString &sql, const Values &values = {})
{
    db::Statement statement = attachment.prepare(tx, sql);
    for (const auto &[name, v] : values)
        statement.set(name, v);
    db::ResultSet rows = statement.open(tx);
    return rows.next() ? rows.value(0) : QVariant();
}

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

QString text(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Appends "name: database x, model y" when the two differ.
template <typename T>
void compare(QStringList &out, const QString &where, const char *name, const T &got, const T &want)
{
    // Only differing figures add a line. Doubles print with 17 significant digits, so two average
    // rates that look alike at fewer digits still show how they differ.
    if (got == want)
        return;
    if constexpr (std::is_same_v<T, Money>)
        out << QStringLiteral("%1 %2: database %3, expected %4").arg(where, QLatin1StringView(name), got.toString(), want.toString());
    else
        out << QStringLiteral("%1 %2: database %3, expected %4")
                   .arg(where, QLatin1StringView(name))
                   .arg(got, 0, 'g', 17)
                   .arg(want, 0, 'g', 17);
}

// The names are those of the columns readBooks selects, so each message points at a column of the
// row.
void compareStock(QStringList &out, const QString &where, const StockFigures &got, const StockFigures &want)
{
    compare(out, where, "BO", got.bo, want.bo);
    compare(out, where, "BOW", got.bow, want.bow);
    compare(out, where, "ZAK", got.zak, want.zak);
    compare(out, where, "ZAKW", got.zakw, want.zakw);
    compare(out, where, "SPR", got.spr, want.spr);
    compare(out, where, "SPRW", got.sprw, want.sprw);
    compare(out, where, "PRZ", got.prz, want.prz);
    compare(out, where, "PRZW", got.przw, want.przw);
    compare(out, where, "ROZ", got.roz, want.roz);
    compare(out, where, "ROZW", got.rozw, want.rozw);
    compare(out, where, "KOSZT_SPRZEDAZ", got.kosztSprzedaz, want.kosztSprzedaz);
    compare(out, where, "KOSZT_INNE", got.kosztInne, want.kosztInne);
    compare(out, where, "PROWIZJA_SPRZEDAZ", got.prowizjaSprzedaz, want.prowizjaSprzedaz);
    compare(out, where, "PROWIZJA_INNE", got.prowizjaInne, want.prowizjaInne);
    compare(out, where, "BZ_CALC", got.bz, want.bz);
    compare(out, where, "BZW_CALC", got.bzw, want.bzw);
    compare(out, where, "KURS_SREDNI", got.kursSredni, want.kursSredni);
}

void compareFunds(QStringList &out, const QString &where, const FundsFigures &got, const FundsFigures &want)
{
    compare(out, where, "BO", got.bo, want.bo);
    compare(out, where, "ZAK", got.zak, want.zak);
    compare(out, where, "SPR", got.spr, want.spr);
    compare(out, where, "PRZ", got.prz, want.prz);
    compare(out, where, "ROZ", got.roz, want.roz);
    compare(out, where, "BZ", got.bz, want.bz);
}

void compareTurnovers(QStringList &out, const QString &where, const DeskTurnovers &got, const DeskTurnovers &want)
{
    compare(out, where, "ZAK", got.zak, want.zak);
    compare(out, where, "SPR", got.spr, want.spr);
    compare(out, where, "KP", got.kp, want.kp);
    compare(out, where, "KW", got.kw, want.kw);
    compare(out, where, "TRP", got.trp, want.trp);
    compare(out, where, "TRW", got.trw, want.trw);
}

::testing::AssertionResult result(const QStringList &differences)
{
    // No differences is success; otherwise all of them go into one message, one per line.
    if (differences.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Runs one statement in a transaction of its own and commits it at once.
void runCommitted(const db::Attachment &attachment, const QString &sql, const Values &values)
{
    db::Transaction tx = attachment.startTransaction();
    execute(attachment, tx, sql, values);
    tx.commit();
}

QVariant queryValue(const db::Attachment &attachment, const QString &sql, const Values &values)
{
    // A read transaction of its own, committed once the value is taken.
    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    QVariant v = value(attachment, tx, sql, values);
    tx.commit();
    return v;
}

Books readBooks(const db::Attachment &attachment)
{
    Books books;
    // One read transaction serves all three tables; each block's braces end its statement and
    // result set before the commit below.
    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    {
        // The indexes read below follow this select list: 0 is the currency, 1 the day, and 2 to
        // 18 the figures in StockFigures order.
        db::Statement q = attachment.prepare(
            tx, QStringLiteral("select WALUTA, DATA, BO, BOW, ZAK, ZAKW, SPR, SPRW, PRZ, PRZW, ROZ, ROZW,"
                               " KOSZT_SPRZEDAZ, KOSZT_INNE, PROWIZJA_SPRZEDAZ, PROWIZJA_INNE,"
                               " BZ_CALC, BZW_CALC, KURS_SREDNI from STANY"));
        db::ResultSet rows = q.open(tx);
        while (rows.next()) {
            StockFigures f;
            f.bo = rows.value(2).value<Money>();
            f.bow = rows.value(3).value<Money>();
            f.zak = rows.value(4).value<Money>();
            f.zakw = rows.value(5).value<Money>();
            f.spr = rows.value(6).value<Money>();
            f.sprw = rows.value(7).value<Money>();
            f.prz = rows.value(8).value<Money>();
            f.przw = rows.value(9).value<Money>();
            f.roz = rows.value(10).value<Money>();
            f.rozw = rows.value(11).value<Money>();
            f.kosztSprzedaz = rows.value(12).value<Money>();
            f.kosztInne = rows.value(13).value<Money>();
            f.prowizjaSprzedaz = rows.value(14).value<Money>();
            f.prowizjaInne = rows.value(15).value<Money>();
            f.bz = rows.value(16).value<Money>();
            f.bzw = rows.value(17).value<Money>();
            f.kursSredni = rows.value(18).toDouble();
            // Keyed by currency and then day; a second row with the same key would replace the
            // first.
            books.stock[rows.value(0).toString()][rows.value(1).toDate()] = f;
        }
    }
    {
        db::Statement q = attachment.prepare(tx, QStringLiteral("select DATA, BO, ZAK, SPR, PRZ, ROZ, BZ from SRODKI"));
        db::ResultSet rows = q.open(tx);
        while (rows.next()) {
            FundsFigures f;
            f.bo = rows.value(1).value<Money>();
            f.zak = rows.value(2).value<Money>();
            f.spr = rows.value(3).value<Money>();
            f.prz = rows.value(4).value<Money>();
            f.roz = rows.value(5).value<Money>();
            f.bz = rows.value(6).value<Money>();
            books.funds[rows.value(0).toDate()] = f;
        }
    }
    {
        db::Statement q = attachment.prepare(
            tx, QStringLiteral("select NRKASY, DATA, WALUTA, BO, ZAK, SPR, KP, KW, TRP, TRW, STAN_FAKT, BZ, ROZNICA"
                               " from STANY_KASY"));
        db::ResultSet rows = q.open(tx);
        while (rows.next()) {
            DeskRow r;
            r.bo = rows.value(3).value<Money>();
            r.turnovers = {rows.value(4).value<Money>(), rows.value(5).value<Money>(), rows.value(6).value<Money>(),
                           rows.value(7).value<Money>(), rows.value(8).value<Money>(), rows.value(9).value<Money>()};
            // When the column reads as an invalid QVariant, stanFakt stays empty, which the
            // comparisons below treat as no count.
            if (rows.value(10).isValid())
                r.stanFakt = rows.value(10).value<Money>();
            r.bz = rows.value(11).value<Money>();
            r.roznica = rows.value(12).value<Money>();
            // Keyed by desk, day and currency, the same order the comparison loops unpack.
            books.desks[{rows.value(0).toInt(), rows.value(1).toDate(), rows.value(2).toString()}] = r;
        }
    }
    tx.commit();
    return books;
}

::testing::AssertionResult booksMatchModel(const Books &books, const LedgerModel &model)
{
    QStringList out;
    // The model gets exactly the days the database has, so want.at(day) always finds its day, and
    // the model carries its openings between those same days.
    for (const auto &[currency, rows] : books.stock) {
        std::vector<QDate> days;
        for (const auto &[day, figures] : rows)
            days.push_back(day);
        const auto want = model.stock(currency, days);
        for (const auto &[day, figures] : rows)
            compareStock(out, QStringLiteral("STANY %1 %2").arg(currency, text(day)), figures, want.at(day));
    }
    std::vector<QDate> fundDays;
    for (const auto &[day, figures] : books.funds)
        fundDays.push_back(day);
    const auto funds = model.funds(fundDays);
    for (const auto &[day, figures] : books.funds)
        compareFunds(out, QStringLiteral("SRODKI %1").arg(text(day)), figures, funds.at(day));

    // every active operation has the rows it was booked into
    for (const auto &l : model.lines) {
        if (!l.active)
            continue;
        const auto cur = books.stock.find(l.currency);
        if (cur == books.stock.end() || !cur->second.count(l.day))
            out << QStringLiteral("line %1: no STANY row %2 %3").arg(l.trid).arg(l.currency, text(l.day));
        // Only purchases and sales need a funds row, as only they are counted by the model's
        // funds().
        if ((l.kind == kPurchase || l.kind == kSale) && !books.funds.count(l.day))
            out << QStringLiteral("line %1: no SRODKI row %2").arg(l.trid).arg(text(l.day));
    }
    // Each active cash document moves the funds and needs the row of its day.
    for (const auto &d : model.docs)
        if (d.active && !books.funds.count(d.day))
            out << QStringLiteral("document %1: no SRODKI row %2").arg(d.id).arg(text(d.day));

    for (const auto &[key, row] : books.desks) {
        const auto &[desk, day, currency] = key;
        const QString where = QStringLiteral("STANY_KASY %1 %2 %3").arg(desk).arg(text(day), currency);
        compareTurnovers(out, where, row.turnovers, model.desk(desk, day, currency));
        // BO is checked against the model's opening, which is 0 unless the desk day was carried.
        compare(out, where, "BO", row.bo, model.deskOpening(desk, day, currency));
        // BZ is recomputed from the row's own BO and turnovers, so a wrong BO is reported once,
        // under BO, and not again under BZ.
        const Money bz = deskClosing(currency == model.localCurrency(), row.bo, row.turnovers);
        compare(out, where, "BZ", row.bz, bz);
        // ROZNICA is the count minus the closing: a count of 100 against a closing of 95 gives 5;
        // with no count it is -95.
        compare(out, where, "ROZNICA", row.roznica, row.stanFakt.value_or(Money()) - bz);
    }
    return result(out);
}

::testing::AssertionResult booksEqual(const Books &a, const Books &b)
{
    QStringList out;
    // The STANY sizes count currencies, not rows. The loops below walk only `a`, so rows present
    // only in `b` show up only through this line.
    if (a.stock.size() != b.stock.size() || a.funds.size() != b.funds.size() || a.desks.size() != b.desks.size())
        out << QStringLiteral("different rows: STANY %1/%2 currencies, SRODKI %3/%4, STANY_KASY %5/%6")
                   .arg(a.stock.size())
                   .arg(b.stock.size())
                   .arg(a.funds.size())
                   .arg(b.funds.size())
                   .arg(a.desks.size())
                   .arg(b.desks.size());
    for (const auto &[currency, rows] : a.stock) {
        const auto other = b.stock.find(currency);
        for (const auto &[day, figures] : rows) {
            const QString where = QStringLiteral("STANY %1 %2").arg(currency, text(day));
            if (other == b.stock.end() || !other->second.count(day))
                out << where + QStringLiteral(": missing");
            else
                compareStock(out, where, figures, other->second.at(day));
        }
    }
    for (const auto &[day, figures] : a.funds) {
        const QString where = QStringLiteral("SRODKI %1").arg(text(day));
        if (!b.funds.count(day))
            out << where + QStringLiteral(": missing");
        else
            compareFunds(out, where, figures, b.funds.at(day));
    }
    for (const auto &[key, row] : a.desks) {
        const auto &[desk, day, currency] = key;
        const QString where = QStringLiteral("STANY_KASY %1 %2 %3").arg(desk).arg(text(day), currency);
        const auto other = b.desks.find(key);
        if (other == b.desks.end()) {
            out << where + QStringLiteral(": missing");
            continue;
        }
        compare(out, where, "BO", row.bo, other->second.bo);
        compareTurnovers(out, where, row.turnovers, other->second.turnovers);
        compare(out, where, "BZ", row.bz, other->second.bz);
        // STAN_FAKT is compared as an optional, so a missing count differs from a count of 0.
        if (row.stanFakt != other->second.stanFakt)
            out << QStringLiteral("%1 STAN_FAKT: %2, %3")
                       .arg(where, row.stanFakt ? row.stanFakt->toString() : QStringLiteral("null"),
                            other->second.stanFakt ? other->second.stanFakt->toString() : QStringLiteral("null"));
    }
    return result(out);
}

OfficeDriver::OfficeDriver(const db::Attachment &attachment, LedgerModel &model)
    : m_attachment(attachment)
    , m_model(model)
{
}

void OfficeDriver::inTransaction(const std::function<void(db::Transaction &)> &work)
{
    db::Transaction tx = m_attachment.startTransaction();
    try {
        work(tx);
        tx.commit();
    } catch (...) {
        // The rollback is skipped when the transaction already ended; the exception is rethrown
        // either way, so the caller's model update below the call never runs.
        if (tx.isActive())
            tx.rollback();
        throw;
    }
}

void OfficeDriver::addCurrency(const QString &code, int table, bool gold)
{
    // The code is used as the currency's name as well; only the local code is marked local.
    runCommitted(m_attachment,
                 QStringLiteral("insert into WALUTY (WALUTA, NAZWA, MNOZNIK, TABELA, ODDNIA, USUNIETA, LOKALNA, GOLD)"
                                " values (:W, :W, 1, :T, '2000-01-01', 0, :L, :G)"),
                 {{"W", code}, {"T", table}, {"L", code == kLocal ? 1 : 0}, {"G", gold ? "T" : "N"}});
}

void OfficeDriver::setStocktaking(int year, const QString &currency, Money quantity, Money value)
{
    // The database row goes in first; the model follows only if the insert did not throw.
    runCommitted(m_attachment,
                 QStringLiteral("insert into REMAN (ROK, WALUTA, NRKASY, ILOSC, WARTOSC) values (:R, :W, 0, :I, :V)"),
                 {{"R", year}, {"W", currency}, {"I", money(quantity)}, {"V", money(value)}});
    m_model.setStocktaking(year, currency, quantity, value);
}

void OfficeDriver::openDay(const QDate &day)
{
    // As the program creates a day: the last one closed, the new one inserted.
    inTransaction([&](db::Transaction &tx) {
        // Closes every earlier open day before the new day is inserted open.
        execute(m_attachment, tx, QStringLiteral("update DNI set STAN = 2 where STAN = 1 and DATA < :D"), {{"D", day}});
        execute(m_attachment, tx,
                QStringLiteral("insert into DNI (DATA, NRKASY, STAN, DATAO, NRKASJERAO, CM, HOST)"
                               " values (:D, 1, 1, current_timestamp, 1, 2, null)"),
                {{"D", day}});
    });
}

void OfficeDriver::openDeskDay(const QDate &day, int desk, int cashier)
{
    // Both counts are taken before the procedure runs, since afterwards the day's row exists and
    // the earlier rows could no longer tell a new day from a repeated call.
    const bool existed =
        queryValue(m_attachment, QStringLiteral("select count(*) from DNI_KASY where DATA = :D and NRKASY = :K"),
                   {{"D", day}, {"K", desk}})
            .toLongLong()
        > 0;
    const bool hasPrevious =
        queryValue(m_attachment, QStringLiteral("select count(*) from DNI_KASY where NRKASY = :K and DATA < :D"),
                   {{"D", day}, {"K", desk}})
            .toLongLong()
        > 0;
    inTransaction([&](db::Transaction &tx) {
        db::ProcedureCall call = m_attachment.procedure(QStringLiteral("UTWORZ_DZIEN_KASY"));
        call.set("DZIEN", day).set("NRKASY", desk).set("IDKASJERA", cashier).set("ZAWSZE", 1).set("AKTUALIZACJA", 0);
        call.execute(tx);
    });
    // Every desk day is recorded, but a day that already existed is never marked carried, even
    // when called again.
    m_model.deskDays.insert({desk, day});
    // ZAWSZE = 1: a new day with a previous one is carried from it.
    if (!existed && hasPrevious)
        m_model.carriedDeskDays.insert({desk, day});
}

qint64 OfficeDriver::saveTransaction(const QDate &day, int desk, const std::vector<LineInput> &lines)
{
    qint64 link = 0;
    std::vector<LedgerLine> stored;
    inTransaction([&](db::Transaction &tx) {
        link = m_attachment.genId(tx, QStringLiteral("GEN_TRANS_LINK"));
        // The next transaction number for this day and desk, read in the same transaction as the
        // inserts that use it.
        const int number =
            value(m_attachment, tx,
                  QStringLiteral("select coalesce(max(NRTRANS), 0) + 1 from TRANSAKCJE where DATA = :D and NRKASY = :K"),
                  {{"D", day}, {"K", desk}})
                .toInt();
        execute(m_attachment, tx,
                QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, VATID, IDKLIENTA,"
                               " PRZELEW, LINKID, GIIF) values (:D, :K, :N, 'OKAZICIEL', null, 0, 0, :L, 0)"),
                {{"D", day}, {"K", desk}, {"N", number}, {"L", link}});
        int lp = 0;
        for (const LineInput &input : lines) {
            LedgerLine l;
            l.trid = m_attachment.genId(tx, QStringLiteral("GEN_TRID"));
            l.linkId = link;
            l.day = day;
            l.desk = desk;
            l.kind = input.kind;
            l.currency = input.currency;
            l.quantity = input.quantity;
            l.value = input.value;
            // The unit price: 420 for 100 units gives 4.2; a zero quantity stores 0 instead of
            // dividing.
            const double rate = input.quantity.isZero() ? 0.0 : input.value.toDouble() / input.quantity.toDouble();
            execute(m_attachment, tx,
                    QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC,"
                                   " WARTOSC, STATUS, NRKASJERA, TRID, BANK, NRKASY2, KOSZT2, KSR, LINKID)"
                                   " values (:D, :K, :N, :LP, :R, :W, :C, :I, :V, 1, 1, :T, 0, :K, 0, 0, :L)"),
                    {{"D", day}, {"K", desk}, {"N", number}, {"LP", ++lp}, {"R", input.kind}, {"W", input.currency},
                     {"C", rate}, {"I", money(input.quantity)}, {"V", money(input.value)}, {"T", l.trid}, {"L", link}});
            // Any kind other than purchase, sale or supply is booked as an outflow.
            const char *booking = input.kind == kPurchase ? "N_ZAKUP_DEWIZ"
                                  : input.kind == kSale   ? "N_SPRZEDAZ_DEWIZ"
                                  : input.kind == kSupply ? "N_WPLATA_DEWIZ"
                                                         : "N_WYPLATA_DEWIZ";
            db::ProcedureCall book = m_attachment.procedure(QLatin1StringView(booking));
            book.set("DATA", day).set("WALUTA", input.currency).set("ILOSC", input.quantity).set("WARTOSC", input.value);
            // Supply bookings get no TRID; every other kind passes the line's.
            if (input.kind != kSupply)
                book.set("TRID", l.trid);
            book.execute(tx);
            // Each line also goes through the desk booking, after the office-wide one.
            db::ProcedureCall deskBooking = m_attachment.procedure(QStringLiteral("TRANSAKCJA_KASJERA"));
            deskBooking.set("OK", 1).set("DATA", day).set("NRKASY", desk).set("RODZAJ", input.kind);
            deskBooking.set("WALUTA", input.currency).set("ILOSC", input.quantity).set("WARTOSC", input.value);
            deskBooking.set("DEPOZYT", 0).execute(tx);
            stored.push_back(l);
        }
    });
    // The lines reach the model only after the whole transaction committed, so a failure part way
    // leaves none of them there.
    m_model.lines.insert(m_model.lines.end(), stored.begin(), stored.end());
    return link;
}

qint64 OfficeDriver::saveCashDocument(const QDate &day, int desk, int kind, Money amount, const QDate &workingDate)
{
    qint64 id = 0;
    inTransaction([&](db::Transaction &tx) {
        id = m_attachment.genId(tx, QStringLiteral("GEN_KASA_ID"));
        // Cash documents are numbered per day, desk and kind.
        const int number = value(m_attachment, tx,
                                 QStringLiteral("select coalesce(max(NRTRANS), 0) + 1 from KASA"
                                                " where DATA = :D and NRKASY = :K and RODZAJ = :R"),
                                 {{"D", day}, {"K", desk}, {"R", kind}})
                               .toInt();
        // The document pays for no line (TRID null), so the model records trid 0 and cancelLink
        // never deactivates it.
        execute(m_attachment, tx,
                QStringLiteral("insert into KASA (DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, OPIS, STATUS, NRKASJERA,"
                               " DEPOZYT, NRTRANSR, TRID, IDOPERACJI, ID)"
                               " values (:D, :K, :N, :R, :KW, 'test', 1, 1, 0, null, null, null, :ID)"),
                {{"D", day}, {"K", desk}, {"N", number}, {"R", kind}, {"KW", money(amount)}, {"ID", id}});
        // Kind 1 books an inflow of funds; every other kind an outflow.
        db::ProcedureCall funds = m_attachment.procedure(kind == 1 ? QStringLiteral("N_PRZYCHOD") : QStringLiteral("N_ROZCHOD"));
        funds.set("OK", 1).set("DATA", day).set("KWOTA", amount).execute(tx);
        // the desk's PLN row, as the cash document window updates it
        execute(m_attachment, tx,
                kind == 1 ? QStringLiteral("UPDATE STANY_KASY a SET a.KP = a.KP + :KWOTA"
                                           " WHERE a.NRKASY = :NRKASY AND a.DATA = :DATA AND a.WALUTA = :WALUTA")
                          : QStringLiteral("UPDATE STANY_KASY a SET a.KW = a.KW + :KWOTA"
                                           " WHERE a.NRKASY = :NRKASY AND a.DATA = :DATA AND a.WALUTA = :WALUTA"),
                {{"KWOTA", money(amount)}, {"NRKASY", desk}, {"DATA", day}, {"WALUTA", kLocal}});
        // Only a document dated before the working date triggers the recalculation from its day
        // onward; one on the working date relies on the updates above.
        if (day < workingDate) {
            db::ProcedureCall recalc = m_attachment.procedure(QStringLiteral("N_AKTUALIZUJ_KASE_OKRES"));
            recalc.set("DATA1", day).set("DATA2", kToday).set("LOKALNA", kLocal).execute(tx);
        }
    });
    m_model.docs.push_back({id, day, desk, kind, amount, 0, true});
    return id;
}

void OfficeDriver::deleteCashDocument(qint64 id)
{
    inTransaction([&](db::Transaction &tx) {
        // An unknown id reads as an invalid date and nothing is deleted, though the model's
        // document with that id is still dropped below.
        const QDate day = value(m_attachment, tx, QStringLiteral("select DATA from KASA where ID = :ID"), {{"ID", id}}).toDate();
        if (!day.isValid())
            return;
        execute(m_attachment, tx, QStringLiteral("delete from KASA where ID = :ID"), {{"ID", id}});
        // A deletion always recalculates from the document's day onward, whatever the working
        // date.
        db::ProcedureCall recalc = m_attachment.procedure(QStringLiteral("N_AKTUALIZUJ_KASE_OKRES"));
        recalc.set("DATA1", day).set("DATA2", kToday).set("LOKALNA", kLocal).execute(tx);
    });
    std::erase_if(m_model.docs, [&](const LedgerCashDoc &d) { return d.id == id; });
}

void OfficeDriver::transfer(const QDate &day, int fromDesk, int toDesk, const QString &currency, Money amount)
{
    inTransaction([&](db::Transaction &tx) {
        const qint64 id = m_attachment.genId(tx, QStringLiteral("GEN_TRANSFERY_ID"));
        execute(m_attachment, tx,
                QStringLiteral("insert into TRANSFERY (IDTRANSFERU, DATA, NRKASY1, NRKASY2, IDKASJERA1, IDKASJERA2,"
                               " WALUTA, KWOTA, DATACZAS) values (:ID, :D, :K1, :K2, 1, 1, :W, :KW, current_timestamp)"),
                {{"ID", id}, {"D", day}, {"K1", fromDesk}, {"K2", toDesk}, {"W", currency}, {"KW", money(amount)}});
    });
    // No booking procedure runs for a transfer; the model's desk() counts it on both desks
    // directly from this list.
    m_model.transfers.push_back({day, fromDesk, toDesk, currency, amount});
}

int OfficeDriver::cancel(qint64 linkId)
{
    int cancelled = 0;
    inTransaction([&](db::Transaction &tx) {
        db::ProcedureCall call = m_attachment.procedure(QStringLiteral("N_ANULUJ_TRANS"));
        // Returns the number the procedure reports; the model's own count is not returned, so a
        // test can compare the two.
        cancelled = call.set("LINKID", linkId).set("LOKALNA", kLocal).execute(tx).value(QStringLiteral("RESULT")).toInt();
    });
    m_model.cancelLink(linkId);
    return cancelled;
}

void OfficeDriver::remove(qint64 linkId)
{
    inTransaction([&](db::Transaction &tx) {
        m_attachment.procedure(QStringLiteral("N_USUN_TRANS")).set("LINKID", linkId).execute(tx);
    });
    // The model forgets the link only after the procedure committed.
    m_model.removeLink(linkId);
}

std::vector<qint64> OfficeDriver::tridsOf(qint64 linkId)
{
    std::vector<qint64> trids;
    db::Transaction tx = m_attachment.startTransaction(db::TransactionOptions::forReading());
    // Ordered by LP, so the trids come in the order the lines were given to saveTransaction.
    db::Statement q = m_attachment.prepare(tx, QStringLiteral("select TRID from TRANSAKCJE where LINKID = :L order by LP"));
    db::ResultSet rows = q.set("L", linkId).open(tx);
    while (rows.next())
        trids.push_back(rows.value(0).toLongLong());
    tx.commit();
    return trids;
}

} // namespace wx::test
