/*
 * Builds the day-numbered labels of a transaction from its counters and date, with formatDateTime
 * producing the date parts.
 */
#include "src/printing/DocumentNumbers.h"

#include "lib/base/DateTimeFormat.h"

#include <QStringBuilder>

namespace wx::core {

namespace {

QString yymmdd(const QDate &date)
{
    return formatDateTime(QStringLiteral("yymmdd"), date);
}

} // namespace

QString FormatNumberOfDay(int first, int second, const QDate &date)
{
    // The arguments print in reverse order: first = 23 and second = 1 give "1/23 z dnia " and the
    // date.
    return QStringLiteral("%1/%2 z dnia %3").arg(second).arg(first).arg(formatDateTime(QStringLiteral("yyyy/mm/dd"), date));
}

QString FormatDayDocNumber(int number, const QDate &date)
{
    return QStringLiteral("%1/%2").arg(yymmdd(date)).arg(number);
}

QString FormatDayDocNumber2(int transactionNumber, int itemNumber, int deskNumber, const QDate &date)
{
    Q_UNUSED(itemNumber);
    // Transaction 17 at desk 2 on 2024-03-01 gives "240301/2-17".
    return yymmdd(date) % u'/' % QString::number(deskNumber) % u'-' % QString::number(transactionNumber);
}

} // namespace wx::core
