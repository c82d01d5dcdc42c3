/*
 * Builds two banded printed forms over report rows. TRapKasForm is a portrait cash report in
 * Courier New 7 with a PLN summary; TRaportZasilenForm is a landscape report in Arial 8 with
 * totals under the amount columns. Both share a row-number column, Rozchody and Przychody columns
 * anchored to the printed width's right edge, and a page footer. SetDataSet stores the rows, sums
 * PRZYCHOD and ROZCHOD into member totals, and rewinds. The summary lambdas read those members
 * only when the band prints, so values set before printing appear.
 */
#include "src/reports/CashReportForms.h"

#include "lib/base/NumberFormat.h"
#include "src/printing/ReportRows.h"
#include "src/printing/forms/FieldText.h"
#include "src/printing/forms/FormLabel.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/ReportFormParts.h"

namespace wx::reports {

namespace {

using printing::BandKind;
using printing::FormAlign;
using printing::FormBand;
using printing::FormBox;
using printing::FormLabel;

const QString kMask = QStringLiteral("###,###,##0.00");

Money amountOf(const core::ReportRows *rows, const QString &name)
{
    return MoneyOf(rows->value(name));
}

// An amount in the regional settings; 0 prints empty when asked.
QString amountText(Money value, bool zeroEmpty)
{
    // Example: a zero ROZCHOD in a detail row prints blank, but a zero summary total is still
    // formatted, because the summaries pass false.
    return zeroEmpty && value.isZero() ? QString() : formatNumber(kMask, value);
}

// The running number of the row.
void rowNumber(FormBand &detail, FormBox box)
{
    FormLabel *number = &FormCaption(detail, box, QString());
    // print.row is zero-based, so the first detail row shows 1. The label is reached through a
    // pointer captured when the band is built.
    detail.beforePrint = [number](printing::BandPrint &print) { number->caption = QString::number(print.row + 1); };
}

// The "Rozchody" and "Przychody" columns, each bound by name to its field
// (ROZCHOD, PRZYCHOD); a 0 amount prints empty.
void amountColumns(const printing::BandedForm &form, FormBand &columns, FormBand &detail, FormBox rozchod,
                   FormBox przychod)
{
    FormCaption(columns, rozchod, QStringLiteral("Rozchody"), FormAlign::Right);
    FormCaption(columns, przychod, QStringLiteral("Przychody"), FormAlign::Right);
    // form is captured by reference, so the lambda reads whatever row form.rows is on at print
    // time, and form must outlive the band.
    FormComputed(detail, rozchod, [&form] { return amountText(amountOf(form.rows, QStringLiteral("ROZCHOD")), true); },
             FormAlign::Right);
    FormComputed(detail, przychod, [&form] { return amountText(amountOf(form.rows, QStringLiteral("PRZYCHOD")), true); },
             FormAlign::Right);
}

} // namespace

TRapKasForm::TRapKasForm(const core::TAppParams &params)
{
    page.landscape = false;
    setFont(QStringLiteral("Courier New"), 7);
    const qreal width = FormPrintedWidth(*this);
    AddHeaderAndTitle(params);

    // Lp. | Nr transakcji | Klient | Opis | Rozchody | Przychody
    const FormBox lp{0, 0, 8, 5}, number{8, 0, 24, 5}, klient{32, 0, 70, 5}, opis{102, 0, 40, 5};
    // Both amount columns are 24 wide at width-48 and width-24, so Przychody ends exactly at the
    // printed width.
    const FormBox rozchod{width - 48, 0, 24, 5}, przychod{width - 24, 0, 24, 5};
    FormBand &columns = addBand(BandKind::ColumnHeader, 6);
    FormCaption(columns, lp, QStringLiteral("Lp."));
    FormCaption(columns, number, QStringLiteral("Nr transakcji"));
    FormCaption(columns, klient, QStringLiteral("Klient"));
    FormCaption(columns, opis, QStringLiteral("Opis"));
    columns.frame.bottom = true;

    FormBand &detail = addBand(BandKind::Detail, 5);
    rowNumber(detail, lp);
    FormField(detail, number, QStringLiteral("NRTRANS"));
    FormTextField(detail, klient, QStringLiteral("KLIENT"));
    FormTextField(detail, opis, QStringLiteral("OPIS"));
    amountColumns(*this, columns, detail, rozchod, przychod);

    FormBand &summary = addBand(BandKind::Summary, 40);
    summary.frame.top = true;
    FormCaption(summary, {0, 1, 80, 5}, QStringLiteral("Podsumowanie PLN")).font.bold = true;
    // Pointers to members let one loop lay out all six lines.
    const std::pair<const char *, Money TRapKasForm::*> lines[] = {
        {"Stan początkowy:", &TRapKasForm::opening}, {"Zakup dewiz:", &TRapKasForm::purchases},
        {"Sprzedaż dewiz:", &TRapKasForm::sales},    {"Inne przychody", &TRapKasForm::otherReceipts},
        {"Inne rozchody:", &TRapKasForm::otherPayments}, {"Stan końcowy:", &TRapKasForm::closing}};
    // The first line starts at 7, below the bold heading, and each line adds 5. The sixth line
    // therefore sits at 32 and ends at 37, inside the 40-high band.
    qreal top = 7;
    for (const auto &[caption, member] : lines) {
        FormCaption(summary, {0, top, 50, 5}, QString::fromUtf8(caption));
        // member is copied by an init-capture because a structured binding cannot be captured by
        // name before C++20. The value is read at print time.
        FormComputed(summary, {50, top, 30, 5}, [this, member = member] { return amountText(this->*member, false); },
                 FormAlign::Right);
        top += 5;
    }
    FormPageFooter(*this, width);
}

void TRapKasForm::SetDataSet(core::ReportRows *dataSet)
{
    rows = dataSet;
    // The totals are reset on every call, so passing the same rows twice does not double them.
    // opening and closing are left alone because only SetValue sets them.
    purchases = sales = otherReceipts = otherPayments = Money();
    // With null rows all four totals stay zero, and the amount columns have no rows to read.
    if (!dataSet)
        return;
    // The totals of the rows: a transaction's row has its currency, a cash
    // document's none.
    for (dataSet->first(); !dataSet->atEnd(); dataSet->next()) {
        const Money in = amountOf(dataSet, QStringLiteral("PRZYCHOD"));
        const Money out = amountOf(dataSet, QStringLiteral("ROZCHOD"));
        // Example: a row with WALUTA "USD" and ROZCHOD 400 adds 400 to purchases. A row with an
        // empty WALUTA and PRZYCHOD 50 adds 50 to otherReceipts.
        if (!dataSet->value(QStringLiteral("WALUTA")).toString().isEmpty()) {
            purchases += out;
            sales += in;
        } else {
            otherReceipts += in;
            otherPayments += out;
        }
    }
    // The loop left the cursor at the end, so it is rewound here so that printing starts from the
    // first row.
    dataSet->first();
}

void TRapKasForm::SetValue(int index, Money value)
{
    // Any index other than 1 or 2 is ignored.
    if (index == 1)
        opening = value;
    else if (index == 2)
        closing = value;
}

TRaportZasilenForm::TRaportZasilenForm(const core::TAppParams &params)
{
    page.landscape = true;
    setFont(QStringLiteral("Arial"), 8);
    const qreal width = FormPrintedWidth(*this);
    AddHeaderAndTitle(params);

    const FormBox lp{0, 0, 10, 5}, date{10, 0, 24, 5}, opis{34, 0, 120, 5}, number{154, 0, 44, 5};
    const FormBox rozchod{width - 60, 0, 30, 5}, przychod{width - 30, 0, 30, 5};
    FormBand &columns = addBand(BandKind::ColumnHeader, 6);
    FormCaption(columns, lp, QStringLiteral("Lp."));
    FormCaption(columns, date, QStringLiteral("Data"));
    FormCaption(columns, opis, QStringLiteral("Opis transakcji"));
    FormCaption(columns, number, QStringLiteral("Symbol transakcji"));
    columns.frame.bottom = true;

    FormBand &detail = addBand(BandKind::Detail, 5);
    rowNumber(detail, lp);
    FormField(detail, date, QStringLiteral("DATA"), QStringLiteral("yyyy/mm/dd"));
    FormTextField(detail, opis, QStringLiteral("OPIS"));
    FormField(detail, number, QStringLiteral("NRTRANS"));
    amountColumns(*this, columns, detail, rozchod, przychod);

    FormBand &summary = addBand(BandKind::Summary, 7);
    summary.frame.top = true;
    // The totals reuse the left edge and width of the amount columns, so each total lines up under
    // its own column.
    FormComputed(summary, {rozchod.left, 1, rozchod.width, 5}, [this] { return amountText(payments, false); }, FormAlign::Right);
    FormComputed(summary, {przychod.left, 1, przychod.width, 5}, [this] { return amountText(receipts, false); }, FormAlign::Right);
    FormPageFooter(*this, width);
}

void TRaportZasilenForm::SetDataSet(core::ReportRows *dataSet)
{
    rows = dataSet;
    receipts = payments = Money();
    if (!dataSet)
        return;
    for (dataSet->first(); !dataSet->atEnd(); dataSet->next()) {
        receipts += amountOf(dataSet, QStringLiteral("PRZYCHOD"));
        payments += amountOf(dataSet, QStringLiteral("ROZCHOD"));
    }
    // The cursor is rewound after summing for the same reason as in TRapKasForm, so printing
    // starts from the first row.
    dataSet->first();
}

} // namespace wx::reports
