/*
 * Builds the graphic turnover forms. The AmountColumnsForm constructor splits the printed width
 * equally among its columns. For each column it adds a header caption and a detail cell, plus a
 * summary cell when the column is summed. Detail amounts and sums are computed by lambdas that
 * read rows and m_sums at print time, so SetDataSet must run before printing; it walks the rows
 * once to fill the sums and then rewinds. The two subclasses give only their column lists.
 */
#include "src/reports/TurnoverReportForms.h"

#include "lib/base/NumberFormat.h"
#include "src/printing/ReportRows.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/ReportFormParts.h"

namespace wx::reports {

namespace {

using printing::BandKind;
using printing::FormAlign;
using printing::FormBand;

const QString kMask = QStringLiteral("###,###,##0.00");

// "--" where the amount's text is that of 0.
QString detailAmount(Money value)
{
    // Any amount whose text equals the text of zero prints "--", so one that rounds to zero under
    // the mask does as well.
    const QString text = formatNumber(kMask, value);
    return text == formatNumber(kMask, Money()) ? QStringLiteral("--") : text;
}

// A long caption on two lines, broken at the blank nearest its middle.
QStringList captionLines(const QString &caption)
{
    // A caption of up to 14 characters, or one with no blank, stays on one line.
    if (caption.size() <= 14 || !caption.contains(u' '))
        return {caption};
    qsizetype best = -1;
    // Among blanks equally far from the middle the strict < keeps the first one. Example:
    // "Sprzedaż gotówka" has 16 characters, its middle is 8 and its blank is at 8, giving
    // "Sprzedaż" / "gotówka".
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == u' ' && (best < 0 || qAbs(i - caption.size() / 2) < qAbs(best - caption.size() / 2)))
            best = i;
    return {caption.left(best), caption.mid(best + 1)};
}

} // namespace

AmountColumnsForm::AmountColumnsForm(const core::TAppParams &params, const std::vector<Column> &columns)
    : m_columns(columns)
{
    page.landscape = true;
    setFont(QStringLiteral("Arial"), 8);
    const qreal width = FormPrintedWidth(*this);
    AddHeaderAndTitle(params);

    FormBand &header = addBand(BandKind::ColumnHeader, 10);
    header.frame.bottom = true;
    FormBand &detail = addBand(BandKind::Detail, 5);
    FormBand &summary = addBand(BandKind::Summary, 7);
    summary.frame.top = true;
    // Every column gets the same width, and each cell is step-1 wide, leaving one unit between
    // columns; for example, 10 columns on a width of 270 give a step of 27 and cells 26 wide.
    const qreal step = width / qreal(columns.size());
    qreal left = 0;
    for (const Column &column : m_columns) {
        const QString field = QString::fromLatin1(column.field);
        const FormAlign align = column.amount ? FormAlign::Right : FormAlign::Left;
        const QStringList caption = captionLines(QString::fromUtf8(column.caption));
        for (qsizetype line = 0; line < caption.size(); ++line)
            FormCaption(header, {left, qreal(line) * 5, step - 1, 5}, caption[line], align);
        if (!column.amount)
            FormField(detail, {left, 0, step - 1, 5}, field,
                      field == u"DATA" ? QStringLiteral("yyyy/mm/dd") : QString());
        else
            FormComputed(detail, {left, 0, step - 1, 5},
                         [this, field] { return detailAmount(field.isEmpty() ? Money() : MoneyOf(rows->value(field))); },
                         align);
        // The sum comes from m_sums, which SetDataSet fills.
        if (column.summed)
            FormComputed(summary, {left, 1, step - 1, 5}, [this, field] { return formatNumber(kMask, Sum(field)); },
                         align);
        left += step;
    }
    FormPageFooter(*this, width);
}

void AmountColumnsForm::SetDataSet(core::ReportRows *dataSet)
{
    rows = dataSet;
    m_sums.clear();
    // With no rows the sums stay empty, and Sum gives zero for every column.
    if (!dataSet)
        return;
    for (dataSet->first(); !dataSet->atEnd(); dataSet->next())
        for (const Column &column : m_columns)
            if (column.summed)
                m_sums[QString::fromLatin1(column.field)] += MoneyOf(dataSet->value(QString::fromLatin1(column.field)));
    // The walk leaves the cursor at the end, so it is moved back to the first row for printing.
    dataSet->first();
}

Money AmountColumnsForm::Sum(const QString &field) const
{
    const auto found = m_sums.find(field);
    // A field that was never summed gives zero rather than an error.
    return found == m_sums.end() ? Money() : found->second;
}

// Sales by bank transfer (SPRWP) are not kept apart: the column shows 0.
TObrotyOkresoweForm::TObrotyOkresoweForm(const core::TAppParams &params)
    : AmountColumnsForm(params, {{"DATA", "Data", false, false},
                                 {"ZAKW", "Kupno", true},
                                 {"SPRW", "Sprzedaż gotówka", true},
                                 {"", "Sprzedaż przelew", true},
                                 {"MMPW", "Wpłata dewiz", true},
                                 {"MMRW", "Wypłata dewiz", true},
                                 {"KP", "Wpłata gotówki", true},
                                 {"KW", "Wypłata gotówki", true}})
{
}

// Quantity columns are amounts that are not summed; the value columns and the commission are
// summed.
TRepOverviewForm::TRepOverviewForm(const core::TAppParams &params)
    : AmountColumnsForm(params, {{"WALUTA", "Waluta", false, false},
                                 {"ZAK", "Zakup dewiz", false},
                                 {"ZAKW", "Zakup dewiz wartość", true},
                                 {"SPR", "Sprzedaż dewiz", false},
                                 {"SPRW", "Sprzedaż dewiz wartość (gotówka)", true},
                                 {"PRZ", "Wpłata dewiz", false},
                                 {"PRZW", "Wpłata dewiz wartość", true},
                                 {"ROZ", "Wypłata dewiz", false},
                                 {"ROZW", "Wypłata dewiz wartość", true},
                                 {"PROWIZJA", "Prowizja", true}})
{
}

} // namespace wx::reports
