#include "src/reports/CashReportParams.h"

#include "lib/base/DateTimeFormat.h"

#include <stdexcept>

namespace wx::reports {

std::optional<std::pair<QDate, QDate>> PeriodParams(const QVariant &params, const char *error)
{
    if (!params.isValid() || params.isNull())
        return std::nullopt;
    if (params.typeId() != QMetaType::QVariantList)
        throw std::invalid_argument(error);
    const QVariantList list = params.toList();
    if (list.size() < 2)
        throw std::invalid_argument(error);
    const QDate d1 = list.at(0).toDate();
    const QDate d2 = list.at(1).toDate();
    if (!d1.isValid() || !d2.isValid() || d2 < d1)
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
    if (d1 == d2)
        return forDay + formatShortDate(d1);
    return forPeriod + formatShortDate(d1) + QStringLiteral(" - ") + formatShortDate(d2);
}

QString CashDocumentSymbol(int kind, int number, const QString &dateText)
{
    return (kind == 2 ? QStringLiteral("KW ") : QStringLiteral("KP ")) + QString::number(number) + u'/' + dateText;
}

} // namespace wx::reports
