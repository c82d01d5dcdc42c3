#pragma once
// The document of one currency supply or withdrawal ("Przesunięcie dewiz"): a
// text table of its lines with the office, the number and the cashier, or the
// supply/withdrawal voucher form with setting 44.
//
// Run with [link number of the operation].

#include "platform/db/RowSet.h"
#include "src/printing/TDefaultReport.h"

#include <memory>

namespace wx::core {
class IDatabase;
class RowSetRows;
class TTabularReport;
} // namespace wx::core

namespace wx::reports {

class TCurrencyMovementReport : public printing::TDefaultReport {
public:
    // `hidePriceOn56`: the client setting that leaves prices and values out.
    TCurrencyMovementReport(core::IDatabase &database, const core::TAppParams &params, bool hidePriceOn56);
    ~TCurrencyMovementReport() override;

    // [link]: reads the header and the lines. Null does nothing; anything else
    // raises std::invalid_argument "Przesunięcie dewiz - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    // Nothing for an operation without lines.
    void BuildReport() override;

private:
    QStringList headerLines(int width) const;
    QStringList footerLines(int width) const;

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    bool m_hidePrice;
    db::RowSet m_header;
    db::RowSet m_lines;
    std::unique_ptr<core::RowSetRows> m_rows;
    std::unique_ptr<core::TTabularReport> m_tabular;
};

} // namespace wx::reports
