#pragma once
// The printed rate table of one day: the code, name, units and the buy and sell
// rates of the currencies and gold items valid on the day, under the office's
// report header lines, the print time and the printing cashier (settings 25 and
// 26), a centred title and the column captions, with the program version below.
// Rates are written with "." before the decimals and "," between thousands; a
// number wider than its column is printed as a column of "#".
//
// Run by PrintTextReport with the day as the parameter:
//
//     TKursyWalut report(database, params);
//     PrintTextReport(params, report, title, QVariant(date), false, false, false);
//
// The lines follow the fixed-width text layout that the program's text reports
// share: header lines, a rule, the captions, a rule, one line per row, a rule.

#include "platform/db/RowSet.h"
#include "src/printing/TDefaultReport.h"

#include <QDateTime>

#include <functional>

namespace wx::core {
class IDatabase;
class TAppParams;
}

namespace wx::trading {

class TKursyWalut : public printing::TDefaultReport {
public:
    TKursyWalut(core::IDatabase &database, const core::TAppParams &params);

    // The clock of the print time; the local time unless set.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Loads the day's rates; the parameter is the day (a QDate), anything else
    // raises std::invalid_argument "TKursyWalut - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    // Builds the lines from the loaded rates.
    void BuildReport() override;

    const db::RowSet &Rates() const { return m_rates; }

private:
    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    std::function<QDateTime()> m_clock;
    db::RowSet m_rates;
};

} // namespace wx::trading
