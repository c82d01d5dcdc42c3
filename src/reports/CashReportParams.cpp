/*
 * Turns a report's QVariant parameters into checked values. ListParams gates every list, IdParam
 * and PeriodParams build on it, and DateParam checks each date. Malformed input throws
 * std::invalid_argument with the caller's message, while an invalid or Null parameter yields
 * std::nullopt. The file also builds the titles and the KP/KW symbols the cash reports print.
 */
#include "src/reports/CashReportParams.h"

#include "lib/base/DateTimeFormat.h"

#include <stdexcept>

namespace wx::reports {

std::optional<QVariantList> ListParams(const QVariant &params, int count, const char *error)
{
    // An invalid QVariant and a Null one both count as no parameters and give nothing rather than
    // an exception.
    if (!params.isValid() || params.isNull())
        return std::nullopt;
    if (params.typeId() != QMetaType::QVariantList)
        throw std::invalid_argument(error);
    QVariantList list = params.toList();
    // Extra elements are accepted; only too few throw, e.g. count 2 with a one-element list.
    if (list.size() < count)
        throw std::invalid_argument(error);
    return list;
}

std::optional<qint64> IdParam(const QVariant &params, const char *error)
{
    const std::optional<QVariantList> list = ListParams(params, 1, error);
    if (!list)
        return std::nullopt;
    bool ok = false;
    // A non-numeric first element leaves ok false and throws.
    const qint64 id = list->at(0).toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(error);
    return id;
}

QDate DateParam(const QVariant &value, const char *error)
{
    // A QDateTime keeps only its date part; any other type goes through toDate, and a non-date
    // value gives an invalid date, which throws.
    const QDate date = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    if (!date.isValid())
        throw std::invalid_argument(error);
    return date;
}

std::optional<std::pair<QDate, QDate>> PeriodParams(const QVariant &params, const char *error)
{
    const std::optional<QVariantList> list = ListParams(params, 2, error);
    if (!list)
        return std::nullopt;
    const QDate d1 = DateParam(list->at(0), error);
    const QDate d2 = DateParam(list->at(1), error);
    // Equal dates make a one-day period; only a reversed pair throws.
    if (d2 < d1)
        throw std::invalid_argument(error);
    return std::pair{d1, d2};
}

void RunPreparing(const InfoRunner &info, const std::function<void()> &work)
{
    if (info)
        info(QStringLiteral("Przygotowanie danych ..."), work);
    else
        work();
}

QString PeriodTitle(const QString &forDay, const QString &forPeriod, const QDate &d1, const QDate &d2)
{
    // One day: forDay followed by the single date, with no range.
    if (d1 == d2)
        return forDay + formatShortDate(d1);
    return forPeriod + formatShortDate(d1) + QStringLiteral(" - ") + formatShortDate(d2);
}

QString CashDocumentSymbol(int kind, int number, const QString &dateText)
{
    // Any kind other than 2, e.g. 0 or 1, gives "KP ".
    return (kind == 2 ? QStringLiteral("KW ") : QStringLiteral("KP ")) + QString::number(number) + u'/' + dateText;
}

} // namespace wx::reports
