#include "src/data/CashDocumentLabel.h"

#include "lib/base/NumberFormat.h"
#include "src/data/TOperacjaKasowa.h"

namespace wx::data {

QString CashDocumentLabel(std::int16_t kind, int number, int desk, const QDate &date, Money amount)
{
    // Every document that is not a KP is a KW, as the engine books it.
    return QStringLiteral("%1 nr %2 kasy nr %3 z dnia %4, %5")
        .arg(kind == kKpKind ? QStringLiteral("KP") : QStringLiteral("KW"))
        .arg(number)
        .arg(desk)
        .arg(date.toString(Qt::ISODate), CashAmountText(amount));
}

QString CashAmountText(Money amount)
{
    return formatNumber(QStringLiteral("###,###,##0.00"), amount) + QStringLiteral(" zł");
}

} // namespace wx::data
