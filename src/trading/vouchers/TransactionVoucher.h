#pragma once
// What the two transaction vouchers share: the transaction they print, its
// lines as the form's data, and the texts read from the settings and the hub's
// services (office block, cashier, footer text, GDPR clause).

#include "src/printing/forms/BandedForm.h"
#include "src/trading/vouchers/IVoucherModel.h"
#include "src/trading/vouchers/IVoucherReport.h"

#include <QStringList>

#include <memory>

namespace wx::core {
class RowSetRows;
}

namespace wx::trading {

struct TransactionPrinting;

class TransactionVoucher : public IVoucherModel, public IVoucherReport {
public:
    explicit TransactionVoucher(const TransactionPrinting &printing);
    ~TransactionVoucher() override;

    void SetModel(const TTransakcjaModel &model) override;
    printing::BandedForm &Report() override { return m_form; }
    // A transaction voucher prints no duplicate mark.
    void SetDuplicate(bool) override {}

protected:
    const TTransakcjaModel &Model() const;
    // The row of the lines the detail band prints now.
    int Row() const { return m_row; }
    // Makes the band's prints follow the current line.
    void TrackRow(printing::FormBand &detail);

    QStringList OfficeLines() const;
    QString CashierName() const;
    QStringList FooterLines() const;
    // The clause from "rodo.rtf" as rich text; empty without the service or the file.
    QString RodoHtml() const;
    bool NotBearer() const;
    // "DOWÓD KUPNA ", "DOWÓD SPRZEDAŻY " or "DOWÓD KUPNA/SPRZEDAŻY " by the lines' kinds.
    QString TitleText() const;
    // "Zakup" or "Sprzedaż" for a mixed transaction, else the currency code.
    QString KindColumn(int row) const;

    printing::BandedForm m_form;

private:
    const TransactionPrinting &m_printing;
    const TTransakcjaModel *m_model = nullptr;
    std::unique_ptr<core::RowSetRows> m_rows;
    int m_row = -1;
};

} // namespace wx::trading
