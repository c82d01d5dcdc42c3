#pragma once
// The transaction register's report form (portrait): the office lines, print
// time and cashier at the top, the title, a group per day with its Polish day
// name, a row per transaction line and the totals of purchases, sales,
// supplies and takings (and of the deposits when asked) at the end. Only
// valid lines (STATUS 1) count in the totals.

#include "lib/base/Money.h"
#include "src/reports/ReportFormParts.h"

#include <array>

namespace wx::core {
class TAppParams;
}

namespace wx::printing {
class FormLabel;
}

namespace wx::reports {

// "Niedziela" … "Sobota" for the date's day.
QString PolishDayName(const QDate &date);

class TRapTransForm : public TitledReportForm {
public:
    explicit TRapTransForm(const core::TAppParams &params);

    // The register's rows (not owned); the totals are summed from them.
    void SetDataSet(core::ReportRows *dataSet);
    // 0: shows or hides the deposit totals; other indexes do nothing.
    void SetValue(int index, bool value);

    // The value totals of kinds 1 to 6 (index 0 for kind 1).
    std::array<Money, 6> totals{};
    bool showDeposits = false;
};

} // namespace wx::reports
