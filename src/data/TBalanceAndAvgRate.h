#pragma once
// The office's stock of one currency on a day (STANY): quantity, PLN value and
// the average rate the database keeps for it.

#include "lib/base/Money.h"

#include <QList>
#include <QString>

namespace wx::data {

struct TBalanceAndAvgRate {
    QString Waluta;
    Money Balance;       // BZ_CALC
    Money Value;         // BZW_CALC
    double AvgRate = 0;  // KURS_SREDNI
};

using TBalanceAndAvgRates = QList<TBalanceAndAvgRate>;

} // namespace wx::data
