/*
 * Turns the bank's JSON body into tables and checks the whole answer before returning any of it.
 * ParseNbpTables reads the array and rejects an empty answer or a surplus one. parseTable checks
 * each table's kind, number, date bounds and requested period. parseRate checks each currency
 * entry. Every failure throws MalformedAnswer, through malformed for a fault in the answer or
 * notAsked for a sound answer to another question, so the caller gets either all the tables or
 * none.
 */
#include "src/nbp/NbpTableJson.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>

namespace wx::nbp {

namespace {

// Every format fault ends here with the same Polish opening sentence; nothing after the call runs.
[[noreturn]] void malformed(const QString &what)
{
    throw MalformedAnswer(QStringLiteral("Niepoprawna odpowiedź serwera NBP: %1").arg(what).toStdString());
}

// A sound answer to another question: taken in, it would overwrite days nobody
// asked for, or let one table of a day silently win over another.
[[noreturn]] void notAsked(const QString &what)
{
    throw MalformedAnswer(QStringLiteral("Odpowiedź serwera NBP zawiera %1.").arg(what).toStdString());
}

// A member that is missing, is not a string, or holds only whitespace fails the answer; the text
// returned is trimmed, so " A " reads as "A".
QString requiredText(const QJsonObject &object, const char *member)
{
    const QJsonValue value = object.value(QLatin1String(member));
    if (!value.isString() || value.toString().trimmed().isEmpty())
        malformed(QStringLiteral("brak pola \"%1\"").arg(QLatin1String(member)));
    return value.toString().trimmed();
}

// Three letters A-Z, as the bank's codes (ISO 4217) are.
bool isCurrencyCode(const QString &code)
{
    // Compares UTF-16 units, so a lower-case or accented letter fails; parseRate upper-cases
    // first, so "eur" passes as "EUR".
    if (code.size() != 3)
        return false;
    for (const QChar letter : code) {
        if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
            return false;
    }
    return true;
}

double requiredRate(const QJsonObject &object, const char *member, const QString &code)
{
    const QJsonValue value = object.value(QLatin1String(member));
    const double rate = value.toDouble();
    if (!value.isDouble() || !std::isfinite(rate) || rate < kMinRate || rate > kMaxRate)
        malformed(QStringLiteral("niepoprawny kurs \"%1\" waluty %2").arg(QLatin1String(member), code));
    return rate;
}

// Table C entries must carry both bid and ask, and A and B entries only mid; any other members of
// an entry are ignored.
NbpRate parseRate(const QJsonValue &value, bool buySell)
{
    if (!value.isObject())
        malformed(QStringLiteral("niepoprawna pozycja tabeli"));
    const QJsonObject object = value.toObject();
    NbpRate rate;
    rate.code = requiredText(object, "code").toUpper();
    if (!isCurrencyCode(rate.code))
        malformed(QStringLiteral("niepoprawny kod waluty \"%1\"").arg(rate.code));
    if (buySell) {
        rate.buy = requiredRate(object, "bid", rate.code);
        rate.sell = requiredRate(object, "ask", rate.code);
    } else {
        rate.average = requiredRate(object, "mid", rate.code);
    }
    return rate;
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// The number is read before the kind is compared, and the kind before the date, so a table of
// another kind is reported as not asked for even when its date is also bad.
NbpTable parseTable(const QJsonValue &value, const QString &kind, const std::optional<DatePeriod> &requested,
                    const QDate &today)
{
    if (!value.isObject())
        malformed(QStringLiteral("niepoprawna tabela"));
    const QJsonObject object = value.toObject();
    NbpTable table;
    table.kind = requiredText(object, "table");
    table.number = requiredText(object, "no");
    // The comparison is exact after trimming, so "a" asked as "A" counts as another kind.
    if (table.kind != kind)
        notAsked(QStringLiteral("tabelę %1 (%2) zamiast tabeli %3").arg(table.kind, table.number, kind));
    // An impossible date such as 2024-02-30 gives an invalid QDate and fails just below.
    table.effectiveDate = QDate::fromString(requiredText(object, "effectiveDate"), Qt::ISODate);
    if (!table.effectiveDate.isValid())
        malformed(QStringLiteral("niepoprawna data tabeli"));
    // A date out of these bounds would stay "the newest table" for good, or
    // would file rates under a day the bank never had.
    if (table.effectiveDate > today.addDays(1))
        malformed(QStringLiteral("tabela %1 z dnia %2 jest późniejsza niż jutrzejsza")
                      .arg(table.number, isoDate(table.effectiveDate)));
    if (table.effectiveDate < kFirstTableDate)
        malformed(QStringLiteral("tabela %1 z dnia %2 jest wcześniejsza niż pierwsza tabela NBP (%3)")
                      .arg(table.number, isoDate(table.effectiveDate), isoDate(kFirstTableDate)));
    // Both bounds are inclusive: for 2024-01-01..2024-01-31, a table of 2024-01-31 is kept and one
    // of 2024-02-01 is refused.
    if (requested && (table.effectiveDate < requested->from || table.effectiveDate > requested->to))
        notAsked(QStringLiteral("tabelę %1 z dnia %2, o który nie pytano").arg(table.number, isoDate(table.effectiveDate)));
    const QJsonValue rates = object.value(QLatin1String("rates"));
    if (!rates.isArray())
        malformed(QStringLiteral("brak kursów tabeli %1").arg(table.number));
    // Which rate members are required follows the requested kind, which was already matched
    // against the table's own.
    const bool buySell = kind == QLatin1String("C");
    QSet<QString> codes;
    for (const QJsonValue &value : rates.toArray()) {
        const NbpRate rate = parseRate(value, buySell);
        // Codes are compared after upper-casing, so "usd" and "USD" in one table are the same
        // currency twice.
        if (codes.contains(rate.code))
            malformed(QStringLiteral("waluta %1 występuje w tabeli %2 więcej niż raz").arg(rate.code, table.number));
        codes.insert(rate.code);
        // Equal bid and ask pass; only a bid above the ask fails.
        if (buySell && *rate.buy > *rate.sell)
            malformed(QStringLiteral("kurs kupna waluty %1 jest wyższy niż kurs sprzedaży w tabeli %2")
                          .arg(rate.code, table.number));
        table.rates.append(rate);
    }
    // An empty "rates" array fails the same way as a missing one.
    if (table.rates.isEmpty())
        malformed(QStringLiteral("brak kursów tabeli %1").arg(table.number));
    return table;
}

} // namespace

QList<NbpTable> ParseNbpTables(const QByteArray &body, const QString &kind, const std::optional<DatePeriod> &requested,
                               const QDate &today)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A JSON syntax error, or a top-level object instead of an array, fails at once.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        malformed(QStringLiteral("to nie jest lista tabel"));
    const QJsonArray array = document.array();
    // "No table in the period" is the bank's 404; an answer must bring tables.
    if (array.isEmpty())
        malformed(QStringLiteral("brak tabel"));
    // The bank has one current table of each kind.
    if (!requested && array.size() > 1)
        notAsked(QStringLiteral("tabel: %1 zamiast jednej aktualnej").arg(array.size()));
    QList<NbpTable> tables;
    // Keeps the first table's number for each date, so the error can name both tables of that day.
    QHash<QDate, QString> numberOfDay;
    for (const QJsonValue &value : array) {
        NbpTable table = parseTable(value, kind, requested, today);
        const auto earlier = numberOfDay.constFind(table.effectiveDate);
        if (earlier != numberOfDay.constEnd())
            notAsked(QStringLiteral("dwie tabele z dnia %1: %2 i %3")
                         .arg(isoDate(table.effectiveDate), *earlier, table.number));
        numberOfDay.insert(table.effectiveDate, table.number);
        tables.append(std::move(table));
    }
    return tables;
}

} // namespace wx::nbp
