/*
 * Answers the transfer dialog's lookups, each with one query through the database's SQL helper,
 * and returns plain Choice and DeskStock values. The class keeps no state except the database
 * reference. The free functions build the Polish texts that explain why no destination or no
 * currency can be offered.
 */
#include "src/cash/TransferChoices.h"

#include "src/core/connection/IDatabase.h"
#include "src/core/sql/ISqlDataHelper.h"
#include "src/core/workdays/UncarriedDeskOpening.h"
#include "lib/base/DateTimeFormat.h"

namespace wx::cash {

QList<Choice> TransferChoices::Cashiers() const
{
    QList<Choice> list;
    // Column 0 is the cashier's id and column 1 the name; rows come sorted by name.
    for (const db::Row &row :
         m_database.GetSqlHelper().SelectRows(QStringLiteral("select IDKASJERA, NAZWA from KASJERZY order by NAZWA")))
        list.append({row.value(0).toInt(), row.value(1).toString()});
    return list;
}

QList<Choice> TransferChoices::OtherOpenDesks(int desk, const QDate &date) const
{
    QList<Choice> list;
    // The left join keeps desks that have no terminal row. An empty name falls back to the desk
    // number, and the sending desk itself is excluded.
    for (const db::Row &row : m_database.GetSqlHelper().SelectRows(
             QStringLiteral("select d.NRKASY, t.NAZWA from DNI_KASY d left join TERMINALE t on t.NRKASY = d.NRKASY "
                            "where d.DATA = :DATA and d.NRKASY <> :NRKASY order by d.NRKASY"),
             {{QStringLiteral("DATA"), date}, {QStringLiteral("NRKASY"), desk}})) {
        const int number = row.value(0).toInt();
        const QString name = row.value(1).toString();
        list.append({number, name.isEmpty() ? QString::number(number) : name});
    }
    return list;
}

QString TransferChoices::DeskName(int desk) const
{
    const QString name = m_database.GetSqlHelper()
                             .SelectValue(QStringLiteral("select NAZWA from TERMINALE where NRKASY = :NRKASY"),
                                          {{QStringLiteral("NRKASY"), desk}})
                             .toString();
    // An empty or missing terminal name gives the number as text, so desk 3 without a name shows
    // "3".
    return name.isEmpty() ? QString::number(desk) : name;
}

bool TransferChoices::HasDay(int desk, const QDate &date) const
{
    // Any number of day rows above 0 counts as having the day.
    return m_database.GetSqlHelper()
               .SelectValue(QStringLiteral("select count(*) from DNI_KASY where NRKASY = :NRKASY and DATA = :DATA"),
                            {{QStringLiteral("NRKASY"), desk}, {QStringLiteral("DATA"), date}})
               .toInt()
        > 0;
}

std::optional<Choice> TransferChoices::DeskCashier(int desk, const QDate &date) const
{
    const std::optional<db::Row> row = m_database.GetSqlHelper().SelectRow(
        QStringLiteral("select d.IDKASJERA, k.NAZWA from DNI_KASY d left join KASJERZY k on k.IDKASJERA = d.IDKASJERA "
                       "where d.NRKASY = :NRKASY and d.DATA = :DATA"),
        {{QStringLiteral("NRKASY"), desk}, {QStringLiteral("DATA"), date}});
    // A missing day row and a day whose cashier is NULL both give nothing. Because of the left
    // join, a cashier id without a KASJERZY row comes back with an empty name.
    if (!row || row->value(0).isNull())
        return std::nullopt;
    return Choice{row->value(0).toInt(), row->value(1).toString()};
}

QList<DeskStock> TransferChoices::Stocks(int desk, const QDate &date) const
{
    QList<DeskStock> list;
    // Only balances (BZ) above 0 are listed. The left join keeps currencies that have no WALUTY
    // row, and these sort by a NULL TABELA.
    for (const db::Row &row : m_database.GetSqlHelper().SelectRows(
             QStringLiteral("select s.WALUTA, s.BZ from STANY_KASY s left join WALUTY w on w.WALUTA = s.WALUTA "
                            "where s.NRKASY = :NRKASY and s.DATA = :DATA and s.BZ > 0 order by w.TABELA, s.WALUTA"),
             {{QStringLiteral("NRKASY"), desk}, {QStringLiteral("DATA"), date}}))
        list.append({row.value(0).toString().trimmed(), row.value(1).value<Money>()});
    return list;
}

QString NoDestinationReason(int desk, bool deskHasDay, const QDate &date)
{
    // This common tail, which tells how a desk's day gets opened, is appended to both reasons.
    const QString opening = QStringLiteral("Dzień kasy otwiera logowanie kasjera na stanowisku tej kasy albo F4 "
                                           "\"Stan początkowy\" w oknie \"Rozliczenia kasjera\".");
    // The sending desk's own missing day is reported first; only when it has one is the lack of
    // any other open desk given as the reason.
    if (!deskHasDay)
        return QStringLiteral("Kasa nr %1 nie ma dnia kasy %2, więc nie może przekazać pieniędzy. ")
                   .arg(desk)
                   .arg(formatShortDate(date))
            + opening;
    return QStringLiteral("Żadna inna kasa nie ma dnia kasy %1, więc nie ma do której kasy przekazać pieniędzy. ")
               .arg(formatShortDate(date))
        + opening;
}

QString NoCurrencyReason(core::IDatabase &database, int desk, const QDate &date)
{
    QString reason = QStringLiteral("Kasa nr %1 nie ma w dniu %2 żadnej waluty do przekazania.")
                         .arg(desk)
                         .arg(formatShortDate(date));
    // The notice is added on its own line only when one is returned for this desk and date.
    if (const std::optional<QString> uncarried = core::UncarriedDeskOpeningNotice(database, desk, date))
        reason += QLatin1Char('\n') + *uncarried;
    return reason;
}

} // namespace wx::cash
