#pragma once
// A voucher of the trading side as a report's form: the report owns the voucher
// and prints or previews its banded form under the voucher's own job title.

#include "src/printing/IReportForm.h"
#include "src/printing/forms/BandedForm.h"

#include <memory>

namespace wx::reports {

template <typename Voucher>
class VoucherReportForm : public printing::IReportForm {
public:
    VoucherReportForm(std::unique_ptr<Voucher> voucher, QString title)
        : m_voucher(std::move(voucher)), m_title(std::move(title))
    {
    }

    Voucher &voucher() { return *m_voucher; }
    const QString &title() const { return m_title; }

    void Print(const printing::FormPrintSettings &settings) override { m_voucher->Report().Print(titled(settings)); }
    void Preview(const printing::FormPrintSettings &settings) override
    {
        m_voucher->Report().Preview(titled(settings));
    }

private:
    printing::FormPrintSettings titled(printing::FormPrintSettings settings) const
    {
        settings.title = m_title;
        return settings;
    }

    std::unique_ptr<Voucher> m_voucher;
    QString m_title;
};

} // namespace wx::reports
