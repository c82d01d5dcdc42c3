#include "src/data/TransactionLineLabel.h"

namespace wx::data {

namespace {

constexpr int kSupplyKind = 5;
constexpr int kOutflowKind = 6;

} // namespace

QString TransactionNumberText(int shownDesk, int number, int lp)
{
    QString text = QStringLiteral("%1-%2").arg(shownDesk).arg(number);
    if (lp != 0)
        text += QStringLiteral("/%1").arg(lp);
    return text;
}

QString TransactionLineLabel(const TransactionLine &line)
{
    const QString kind = line.kind == kSupplyKind    ? QStringLiteral("zasilenie")
                         : line.kind == kOutflowKind ? QStringLiteral("odprowadzenie")
                                                     : QStringLiteral("transakcja");
    return QStringLiteral("%1 %2 kasy nr %3 z dnia %4")
        .arg(kind, TransactionNumberText(line.shownDesk, line.number, line.lp))
        .arg(line.desk)
        .arg(line.date.toString(Qt::ISODate));
}

QString TransactionLineWindow(int kind)
{
    return kind == kSupplyKind || kind == kOutflowKind ? QStringLiteral("Historia zasileń i odprowadzeń")
                                                       : QStringLiteral("Historia kupna/sprzedaży");
}

} // namespace wx::data
