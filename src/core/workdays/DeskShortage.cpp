/*
 * Builds the refusal for a desk short of a currency: the chosen sentence, then where and how much
 * the desk holds, then any uncarried notice on a line of its own.
 */
#include "src/core/workdays/DeskShortage.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/UncarriedDeskOpening.h"

namespace wx::core {

QString DeskRefusalSentence(const QString &currency)
{
    // An exact string comparison with the local currency code; every other code gets the general
    // sentence.
    return currency == TAppParams::GetLocalCurrency() ? kNotEnoughDeskCash : kNotEnoughDeskCurrency;
}

QString DeskShortageMessage(const QString &refusal, const DeskHolding &holding)
{
    // The day is added only when it is set, giving "kasie nr 3 w dniu …" instead of "kasie nr 3".
    const QString where = holding.day ? QStringLiteral("kasie nr %1 w dniu %2").arg(holding.desk).arg(formatShortDate(*holding.day))
                                      : QStringLiteral("kasie nr %1").arg(holding.desk);
    QString text = refusal + QStringLiteral(" Do dyspozycji w %1: %2 %3.")
                                 .arg(where, formatNumberInText(QStringLiteral("###,###,##0.00"), holding.held),
                                      holding.currency);
    if (holding.uncarried)
        text += QLatin1Char('\n') + *holding.uncarried;
    return text;
}

DeskHolding WithUncarriedNotice(IDatabase &database, DeskHolding holding, const QDate &date)
{
    // Overwrites any notice already on the copy; the caller's holding is unchanged because it is
    // taken by value.
    holding.uncarried = UncarriedDeskOpeningNotice(database, holding.desk, date);
    return holding;
}

} // namespace wx::core
