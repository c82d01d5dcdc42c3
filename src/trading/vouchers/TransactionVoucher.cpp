/*
 * Holds what the A4 and 72 mm transaction vouchers share. SetModel keeps a pointer to the
 * transaction, which therefore has to outlive the printing, and hands the transaction's Lines to
 * the form as rows. Derived forms call TrackRow on their detail band to learn which line is
 * printing. They read texts through the helpers here, which throw when SetModel was never called.
 */
#include "src/trading/vouchers/TransactionVoucher.h"

#include "lib/base/RtfRichText.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/hub/TAppCenter.h"
#include "src/printing/RowSetRows.h"
#include "src/trading/receipts/PaymentTexts.h"
#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/receipts/TransactionPrinting.h"
#include "src/trading/vouchers/VoucherTexts.h"

#include <stdexcept>

namespace wx::trading {

TransactionVoucher::TransactionVoucher(const TransactionPrinting &printing) : m_printing(printing)
{
}

TransactionVoucher::~TransactionVoucher() = default;

void TransactionVoucher::SetModel(const TTransakcjaModel &model)
{
    m_model = &model;
    // The rows wrap the model's Lines table under the name "Lines".
    m_rows = std::make_unique<core::RowSetRows>(model.Lines, QStringLiteral("Lines"));
    m_form.rows = m_rows.get();
}

const TTransakcjaModel &TransactionVoucher::Model() const
{
    // Every helper that needs the transaction goes through here, so a missing SetModel raises a
    // logic_error instead of dereferencing null.
    if (!m_model)
        throw std::logic_error("Dowód bez transakcji: brak SetModel.");
    return *m_model;
}

void TransactionVoucher::TrackRow(printing::FormBand &detail)
{
    auto previous = std::move(detail.beforePrint);
    // Any beforePrint the band already had is kept and runs after the row is recorded, so that
    // handler can use Row() for the current line.
    detail.beforePrint = [this, previous = std::move(previous)](printing::BandPrint &print) {
        m_row = print.row;
        if (previous)
            previous(print);
    };
}

QStringList TransactionVoucher::OfficeLines() const
{
    return VoucherOfficeBlock(&m_printing.params);
}

QString TransactionVoucher::CashierName() const
{
    return m_printing.CashierName(Model().CashierId);
}

QStringList TransactionVoucher::FooterLines() const
{
    return DocumentFooterLines(m_printing.params);
}

QString TransactionVoucher::RodoHtml() const
{
    // With no GDPR service the clause is empty; otherwise its RTF text is converted to Qt rich
    // text.
    return m_printing.hub.Rodo ? RtfToRichText(m_printing.hub.Rodo->GetRodoText(true)) : QString();
}

bool TransactionVoucher::NotBearer() const
{
    return Model().NotBearer;
}

QString TransactionVoucher::TitleText() const
{
    // The purchase check comes first, so it decides the title if both flags are set.
    if (Model().PurchasesOnly)
        return QStringLiteral("DOWÓD KUPNA ");
    if (Model().SalesOnly)
        return QStringLiteral("DOWÓD SPRZEDAŻY ");
    return QStringLiteral("DOWÓD KUPNA/SPRZEDAŻY ");
}

QString TransactionVoucher::KindColumn(int row) const
{
    // A mixed transaction shows each line's kind, purchase or sale; otherwise the column shows the
    // line's currency.
    return Model().Mixed ? LineKindText(Model().LineKind(row)) : Model().LineCurrency(row);
}

} // namespace wx::trading
