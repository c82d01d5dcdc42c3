#pragma once
// The report forms of the daily turnover list (TObrotyOkresoweForm) and of
// the turnover and profit summary (TRepOverviewForm), landscape: the office
// lines, print time and cashier at the top, the title, a row per day or
// currency and the sums of the value columns. A detail amount of 0 (or none)
// prints "--".

#include "lib/base/Money.h"
#include "src/reports/ReportFormParts.h"

#include <QStringList>

#include <map>

namespace wx::core {
class TAppParams;
}

namespace wx::printing {
class FormLabel;
}

namespace wx::reports {

// A form with a column per field, the amounts summed over the rows.
class AmountColumnsForm : public TitledReportForm {
public:
    // The rows (not owned); the sums start again from them.
    void SetDataSet(core::ReportRows *dataSet);
    // The sum of a summed column.
    Money Sum(const QString &field) const;

protected:
    struct Column {
        const char *field;   // empty text: the column prints nothing but "--"
        const char *caption;
        bool summed;
        bool amount = true;  // false: the field's text
    };
    AmountColumnsForm(const core::TAppParams &params, const std::vector<Column> &columns);

private:
    std::vector<Column> m_columns;
    std::map<QString, Money> m_sums;
};

class TObrotyOkresoweForm : public AmountColumnsForm {
public:
    explicit TObrotyOkresoweForm(const core::TAppParams &params);
};

class TRepOverviewForm : public AmountColumnsForm {
public:
    explicit TRepOverviewForm(const core::TAppParams &params);
};

} // namespace wx::reports
