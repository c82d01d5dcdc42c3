#pragma once
// The voucher of a currency supply (ZASILENIE) or withdrawal (ODPROWADZENIE,
// lines of RODZAJ 6) between the office and a desk, over a header table
// (NRKASY, NRTRANS, DATA, STATUS, NAZWA) and a lines table (RODZAJ, WALUTA,
// ILOSC, CENA1, WARTOSC, NRKASJERA, LP). Its value is the sum of the lines.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/printing/forms/BandedForm.h"
#include "src/trading/vouchers/IVoucherReport.h"

#include <functional>
#include <memory>

namespace wx::core {
class RowSetRows;
}

namespace wx::trading {

class TDowodWplataWyplataB5Report : public IVoucherReport {
public:
    using CashierNames = std::function<QString(int cashierId)>;

    // `hidePrice`: the client setting that leaves the value's label empty.
    TDowodWplataWyplataB5Report(CashierNames cashierName, bool hidePrice);
    ~TDowodWplataWyplataB5Report() override;

    // Keeps its own copies of the tables.
    void SetDataSets(const db::RowSet &header, const db::RowSet &lines);
    printing::BandedForm &Report() override { return m_form; }
    void SetDuplicate(bool duplicate) override { m_duplicate = duplicate; }

private:
    QString HeaderText(const QString &field) const;
    QString Title() const;

    CashierNames m_cashierName;
    bool m_hidePrice;
    bool m_duplicate = false;
    db::RowSet m_header;
    db::RowSet m_lines;
    std::unique_ptr<core::RowSetRows> m_rows;
    int m_lineNumber = 0;
    Money m_sum;
    printing::BandedForm m_form;
};

} // namespace wx::trading
