/*
 * Turns the typed desk number into a number or a reason for refusing it, asking the caller who
 * holds that number.
 */
#include "src/core/options/DeskNumberCheck.h"

#include "src/core/workdays/TTerminaleDb.h"

namespace wx::core {

DeskNumberCheck CheckDeskNumber(const QString &text, const std::function<QString(int)> &holderOf,
                                const QString &thisComputer)
{
    bool isNumber = false;
    const int deskNo = text.trimmed().toInt(&isNumber);
    if (!isNumber || deskNo <= 0)
        return {0, QStringLiteral("Numer kasy \"%1\" nie jest liczbą całkowitą większą od zera.").arg(text)};
    const QString holder = holderOf ? holderOf(deskNo) : QString();
    // A holder that matches this computer's stored name is this workstation itself, so saving its
    // own number again passes; an empty holderOf skips the check.
    if (!holder.isEmpty() && holder.compare(TTerminaleDb::StoredName(thisComputer), Qt::CaseInsensitive) != 0)
        return {0, QStringLiteral("Numer kasy %1 ma już stanowisko %2.").arg(deskNo).arg(holder)};
    return {deskNo, {}};
}

} // namespace wx::core
