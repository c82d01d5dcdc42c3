#include "src/core/workdays/DeskShortage.h"

#include "lib/base/NumberFormat.h"
#include "src/core/workdays/UncarriedDeskOpening.h"

namespace wx::core {

QString DeskShortageMessage(const QString &refusal, const DeskHolding &holding)
{
    QString text = refusal + QStringLiteral(" Do dyspozycji w kasie nr %1: %2 %3.")
                                 .arg(holding.desk)
                                 .arg(formatNumber(QStringLiteral("###,###,##0.00"), holding.held), holding.currency);
    if (holding.uncarried)
        text += QLatin1Char('\n') + *holding.uncarried;
    return text;
}

DeskHolding WithUncarriedNotice(IDatabase &database, DeskHolding holding, const QDate &date)
{
    holding.uncarried = UncarriedDeskOpeningNotice(database, holding.desk, date);
    return holding;
}

} // namespace wx::core
