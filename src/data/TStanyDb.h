#pragma once
// The office's stock of each currency per day (STANY: quantity, PLN value and
// average rate) and each desk's state per day and currency (STANY_KASY). The
// database's booking procedures keep both; this class only reads. A missing
// row reads as zeros.

#include "lib/base/Money.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/data/TBalanceAndAvgRate.h"
#include "src/data/TTransactionInfo.h"

#include <QDate>

namespace wx::core {
class TAppParams;
}

namespace wx::data {

class TStanyDb : public core::TSqlDataHelper {
public:
    // `params` gives this workstation's desk number at the time of each read.
    TStanyDb(core::IDatabase &database, const core::TAppParams &params);

    // The office's closing quantity of the currency.
    Money GetBalance(const QString &currency, const QDate &date);
    // The office's closing quantity, value and average rate of the currency.
    TBalanceAndAvgRate GetBalanceAndAvgRate(const QString &currency, const QDate &date);
    // A desk's closing state of the currency.
    Money GetDeskBalance(const QString &currency, int desk, const QDate &date);
    // Every currency the office's stock has a row for on the day; also kept in Rates().
    TBalanceAndAvgRates GetBalancesAndAvgRates(const QDate &date);
    // This desk's purchases, sales and closing state of the currency.
    TTransactionInfo GetDeskTransactionInfo(const QString &currency, const QDate &date);
    // The office's purchases, sales, closing quantity, value and average rate.
    TTransactionInfo GetTransactionInfo(const QString &currency, const QDate &date);

    // What the last GetBalancesAndAvgRates read.
    const TBalanceAndAvgRates &Rates() const { return m_rates; }

private:
    const core::TAppParams &m_params;
    TBalanceAndAvgRates m_rates;
};

} // namespace wx::data
