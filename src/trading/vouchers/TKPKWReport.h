#pragma once
// The PLN cash document of a desk: KP (money paid in, RODZAJ 1) or KW (paid
// out), over one row of a memory table with the fields NRTRANS, NRKASY, DATA,
// RODZAJ, DEPOZYT, STATUS, KWOTA, OPIS and NRKASJERA.

#include "platform/db/RowSet.h"
#include "src/printing/forms/BandedForm.h"

#include <functional>
#include <memory>

namespace wx::core {
class RowSetRows;
}

namespace wx::trading {

class TKPKWReport {
public:
    using CashierNames = std::function<QString(int cashierId)>;

    explicit TKPKWReport(CashierNames cashierName);
    ~TKPKWReport();

    // Keeps its own copy of the first row, which the form prints; an empty
    // table prints nothing.
    void SetDataSet(const db::RowSet &table);
    printing::BandedForm &Report() { return m_form; }

private:
    QString Text(const QString &field, const QString &format = {}) const;
    QString Title() const;

    CashierNames m_cashierName;
    db::RowSet m_table;
    std::unique_ptr<core::RowSetRows> m_rows;
    printing::BandedForm m_form;
};

} // namespace wx::trading
