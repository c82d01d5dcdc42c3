#pragma once
// A day's purchases, sales and closing stock of one currency, for the office
// (STANY) or for one desk (STANY_KASY, which holds no value or average rate).

#include "lib/base/Money.h"

#include <QString>

namespace wx::data {

struct TTransactionInfo {
    QString Waluta;
    Money Zak;           // ZAK
    Money Spr;           // SPR
    Money Balance;       // BZ_CALC, or the desk's BZ
    Money Value;         // BZW_CALC; 0 for a desk
    double AvgRate = 0;  // KURS_SREDNI; 0 for a desk
};

} // namespace wx::data
