#pragma once
// The office's PLN funds per day (SRODKI) and this desk's PLN cash (the local
// currency's STANY_KASY row). The database keeps both; this class only reads.
// A day without a row reads as 0.

#include "lib/base/Money.h"
#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>

namespace wx::core {
class TAppParams;
}

namespace wx::data {

class TSrodkiDb : public core::TSqlDataHelper {
public:
    // `params` gives this workstation's desk number at the time of each read.
    TSrodkiDb(core::IDatabase &database, const core::TAppParams &params);

    // The whole office's PLN funds at the end of the day.
    Money GetCashBalance(const QDate &date);
    // This desk's PLN cash at the end of the day.
    Money GetDeskCashBalance(const QDate &date);

private:
    const core::TAppParams &m_params;
};

} // namespace wx::data
