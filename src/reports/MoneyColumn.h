#pragma once
// A column of a tabular report over a money field: the amount formatted with
// "." and "," straight from its fixed-point value, and a fixed-point sum as its
// summary, so no amount passes through a floating value on its way to paper.
// The sum grows through AccumulateMoneyColumns, which the report calls after
// each record.

#include "lib/base/Money.h"
#include "src/printing/ReportColumn.h"
#include "src/printing/TabularReport.h"

namespace wx::reports {

class MoneyColumn : public core::TDataFieldColumn {
public:
    MoneyColumn(core::ReportRows *dataSet, const QString &fieldName, const QString &format);

    void GetSummaryText(int index, QString &text) override;
    void ResetRunningValues() override;
    void AddCurrent();
    Money Total() const { return m_total; }

protected:
    bool appendText(QString &out) override;

private:
    Money m_total;
};

// Adds the money columns of the table to a report; the column is owned by it.
MoneyColumn *AddMoneyColumn(core::TTabularReport &report, core::ReportRows *dataSet, const QString &fieldName,
                            const QString &caption, int width, const QString &format, bool summed);

// Adds the current record to the sums of the report's money columns.
void AccumulateMoneyColumns(core::TTabularReport &report);

// The amount of a money value (Null: 0).
Money MoneyOf(const QVariant &value);

} // namespace wx::reports
