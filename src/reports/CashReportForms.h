#pragma once
// The report forms of the two cash reports (setting 44): the office lines, the
// print time and the cashier at the top of each page, the title, the columns,
// a row per line of the cash report table, the summary and "Strona:" with the
// version at the bottom. Amounts print in the regional number settings; the
// cash report's form leaves a 0 amount empty.

#include "lib/base/Money.h"
#include "src/reports/ReportFormParts.h"

namespace wx::core {
class TAppParams;
}

namespace wx::printing {
class FormLabel;
}

namespace wx::reports {

// The cash report's form (portrait).
class TRapKasForm : public TitledReportForm {
public:
    explicit TRapKasForm(const core::TAppParams &params);

    // The rows (not owned); the running totals start again from them.
    void SetDataSet(core::ReportRows *dataSet);
    // 1: the opening balance, 2: the closing balance; other indexes do nothing.
    void SetValue(int index, Money value);

    Money purchases, sales, otherReceipts, otherPayments;
    Money opening, closing;
};

// The summary cash report's form (landscape).
class TRaportZasilenForm : public TitledReportForm {
public:
    explicit TRaportZasilenForm(const core::TAppParams &params);

    void SetDataSet(core::ReportRows *dataSet);

    Money receipts, payments;
};

} // namespace wx::reports
