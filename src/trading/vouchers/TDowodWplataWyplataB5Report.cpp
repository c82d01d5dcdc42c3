/*
 * Builds the banded form of the currency supply or withdrawal voucher and fills it from a header
 * table and a lines table. The constructor lays out every band once. Its computed labels are
 * lambdas that read the copied tables only when the form draws, so SetDataSets must be called
 * before the form is printed. SetDataSets copies both tables and points the form's rows at a new
 * RowSetRows over the lines copy. The form's beforePrint resets the line counter and recomputes
 * the sum over all lines. The detail band numbers each line, and the summary shows the sum and the
 * cashier of the first line.
 */
#include "src/trading/vouchers/TDowodWplataWyplataB5Report.h"

#include "lib/base/SharedTypes.h"
#include "lib/base/StrUtils.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/forms/FieldText.h"
#include "src/printing/forms/FormDataField.h"
#include "src/trading/vouchers/VoucherBands.h"
#include "src/trading/vouchers/VoucherTexts.h"

namespace wx::trading {

using namespace printing;
using namespace vouchers;

namespace {

// The RODZAJ value of the first line that makes the title a withdrawal; any other value, a missing
// one included, gives a supply.
constexpr int kWithdrawal = 6;

// A WARTOSC cell can hold a Money or text. Text that Money::parse rejects counts as zero, so one
// unreadable cell does not stop the sum.
Money moneyOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    return Money::parse(value.toString()).value_or(Money());
}

} // namespace

TDowodWplataWyplataB5Report::TDowodWplataWyplataB5Report(CashierNames cashierName, bool hidePrice)
    : m_cashierName(std::move(cashierName)), m_hidePrice(hidePrice)
{
    // The sum is rebuilt from every line at the start of each run, not added up band by band. A
    // preview followed by a print therefore shows the same total; for example, lines of 100.00 and
    // 250.50 give 350.50 on each run.
    m_form.beforePrint = [this] {
        m_lineNumber = 0;
        m_sum = Money();
        for (int row = 0; row < m_lines.rowCount(); ++row)
            m_sum = m_sum + moneyOf(cellValue(m_lines, row, QStringLiteral("WARTOSC")));
    };

    // Without settings the office block holds the office's identification lines only, with no
    // document header lines.
    addOfficeBlock(m_form, [] { return VoucherOfficeBlock(); });

    FormBand &title = m_form.addBand(BandKind::Title, 18);
    addText(title, {0, 4, 190, 6}, [this] { return Title(); }, FormAlign::Centre, kTitleFont);
    addText(title, {0, 11, 190, 5},
            [this] { return QStringLiteral("Data transakcji: ") + HeaderText(QStringLiteral("DATA")); },
            FormAlign::Centre);

    FormBand &customer = m_form.addBand(BandKind::Title, 8);
    addText(customer, {0, 1, 20, 5}, QStringLiteral("Klient:"), FormAlign::Left, kBold);
    addLines(customer, {20, 1, 170, 5}, [this] { return SplitAtLineBreaks(HeaderText(QStringLiteral("NAZWA"))); });

    FormBand &captions = m_form.addBand(BandKind::ColumnHeader, 7);
    captions.frame = {true, true, true, true};
    addText(captions, {1, 1, 9, 5}, QStringLiteral("Lp."), FormAlign::Left, kBold);
    addText(captions, {10, 1, 40, 5}, QStringLiteral("Rodzaj"), FormAlign::Left, kBold);
    addText(captions, {50, 1, 20, 5}, QStringLiteral("Waluta"), FormAlign::Left, kBold);
    addText(captions, {70, 1, 35, 5}, QStringLiteral("Ilość dewiz"), FormAlign::Right, kBold);
    addText(captions, {105, 1, 45, 5}, QStringLiteral("Cena dewiz za 1 szt."), FormAlign::Right, kBold);
    addText(captions, {150, 1, 39, 5}, QStringLiteral("Wartość dewiz"), FormAlign::Right, kBold);

    FormBand &line = m_form.addBand(BandKind::Detail, 6);
    line.frame = {false, true, true, true};
    // The counter rises before the line's labels are drawn, so the first line shows 1. The last
    // line drops its bottom edge because the summary band draws a top edge there.
    line.beforePrint = [this](BandPrint &print) {
        ++m_lineNumber;
        if (print.lastRow)
            print.frame.bottom = false;
    };
    addText(line, {1, 0.5, 9, 5}, [this] { return QString::number(m_lineNumber); });
    addText(line, {10, 0.5, 40, 5}, [this] {
        // Reads RODZAJ from the form's current row. With no rows yet, or past the end, it falls
        // back to entry 0 of TransKindNames.
        return TransKindNames[m_rows && !m_rows->atEnd() ? m_rows->value(QStringLiteral("RODZAJ")).toInt() : 0];
    });
    addField(line, {50, 0.5, 20, 5}, QStringLiteral("WALUTA")).align = FormAlign::Left;
    addField(line, {70, 0.5, 35, 5}, QStringLiteral("ILOSC"), QStringLiteral("###,###,##0.##"));
    addField(line, {105, 0.5, 45, 5}, QStringLiteral("CENA1"));
    addField(line, {150, 0.5, 39, 5}, QStringLiteral("WARTOSC"), QStringLiteral("###,###,##0.00"));

    FormBand &summary = m_form.addBand(BandKind::Summary, 24);
    summary.frame.top = true;
    // The hidePrice setting blanks only this caption; the sum beside it still prints.
    addText(summary, {70, 2, 80, 5}, [this] { return m_hidePrice ? QString() : QStringLiteral("Wartość dewiz w PLN"); },
            FormAlign::Right, kBold);
    addText(summary, {150, 2, 39, 5}, [this] { return fieldText(QVariant::fromValue(m_sum), QStringLiteral("###,###,##0.00")); },
            FormAlign::Right, kBold);
    addText(summary, {0, 10, 15, 5}, QStringLiteral("Kasa:"));
    addText(summary, {15, 10, 20, 5}, [this] { return HeaderText(QStringLiteral("NRKASY")); });
    addText(summary, {100, 10, 35, 5}, QStringLiteral("Kasjer walutowy:"));
    addText(summary, {135, 10, 55, 5}, [this] {
        // The cashier comes from the first line only; without a name lookup the field stays empty.
        return m_cashierName ? m_cashierName(cellValue(m_lines, 0, QStringLiteral("NRKASJERA")).toInt()) : QString();
    });
    addText(summary, {0, 17, 190, 5},
            [this] { return CancelledBanner(m_header, QStringLiteral("!!! OPERACJA ANULOWANA !!!")); },
            FormAlign::Centre, kBold);
}

TDowodWplataWyplataB5Report::~TDowodWplataWyplataB5Report() = default;

// Each call replaces the previous copies and the previous RowSetRows; the form then reads from the
// new one.
void TDowodWplataWyplataB5Report::SetDataSets(const db::RowSet &header, const db::RowSet &lines)
{
    m_header = header;
    m_lines = lines;
    m_rows = std::make_unique<core::RowSetRows>(m_lines);
    m_form.rows = m_rows.get();
}

QString TDowodWplataWyplataB5Report::HeaderText(const QString &field) const
{
    return cellText(m_header, 0, field);
}

// A withdrawal when the first line's RODZAJ is 6. For example, desk 3 and transaction 15 give
// "ZASILENIE DEWIZ NR 3/15/" followed by the formatted date; a duplicate adds " /DUPLIKAT/".
QString TDowodWplataWyplataB5Report::Title() const
{
    const bool withdrawal = cellValue(m_lines, 0, QStringLiteral("RODZAJ")).toInt() == kWithdrawal;
    QString title = withdrawal ? QStringLiteral("ODPROWADZENIE DEWIZ NR ") : QStringLiteral("ZASILENIE DEWIZ NR ");
    title += HeaderText(QStringLiteral("NRKASY")) + u'/' + HeaderText(QStringLiteral("NRTRANS")) + u'/' +
             HeaderText(QStringLiteral("DATA"));
    if (m_duplicate)
        title += QStringLiteral(" /DUPLIKAT/");
    return title;
}

} // namespace wx::trading
