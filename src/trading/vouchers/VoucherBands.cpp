/*
 * Helpers that add labels, data fields, memos and whole bands to a BandedForm with the voucher
 * defaults, and that read table cells. Computed labels, memos and rich text keep a callback that
 * the form calls when it draws, so they show the data present at print time rather than at layout.
 */
#include "src/trading/vouchers/VoucherBands.h"

#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FieldText.h"
#include "src/printing/forms/FormRichText.h"

namespace wx::trading::vouchers {

using namespace printing;

namespace {

qreal printedWidth(const BandedForm &form)
{
    // The page width inside the left and right margins, so the office block and the clause span
    // the printable area; for example, a width of 210 with 10 mm margins gives 190.
    return form.page.printedWidth() - form.page.margins.left - form.page.margins.right;
}

} // namespace

FormLabel &addText(FormBand &band, FormBox box, const QString &caption, FormAlign align, FormFont font)
{
    FormLabel &label = band.add<FormLabel>(box);
    label.caption = caption;
    label.align = align;
    label.font = font;
    return label;
}

FormLabel &addText(FormBand &band, FormBox box, std::function<QString()> text, FormAlign align, FormFont font)
{
    // The label starts with an empty caption; its text comes only from the callback at print time.
    FormLabel &label = addText(band, box, QString(), align, font);
    label.onText = std::move(text);
    return label;
}

FormDataField &addField(FormBand &band, FormBox box, const QString &field, const QString &format, FormAlign align,
                        FormFont font)
{
    FormDataField &added = band.add<FormDataField>(box);
    added.field = field;
    added.format = format;
    added.align = align;
    added.font = font;
    return added;
}

FormMemo &addLines(FormBand &band, FormBox box, std::function<QStringList()> lines, FormAlign align, FormFont font)
{
    FormMemo &memo = band.add<FormMemo>(box);
    memo.onLines = std::move(lines);
    memo.align = align;
    memo.font = font;
    return memo;
}

QVariant cellValue(const db::RowSet &table, int row, const QString &field)
{
    // A negative or too large row, or an unknown field, returns an invalid QVariant before
    // table.value is reached.
    if (row < 0 || row >= table.rowCount() || table.fieldIndex(field) < 0)
        return {};
    return table.value(row, field);
}

QString cellText(const db::RowSet &table, int row, const QString &field, const QString &format)
{
    return fieldText(cellValue(table, row, field), format);
}

QString CancelledBanner(const db::RowSet &table, const QString &banner)
{
    const QVariant status = cellValue(table, 0, QStringLiteral("STATUS"));
    // A missing STATUS, as in an empty table or one without the field, is invalid and shows no
    // banner. Only a real 0 shows it.
    return status.isValid() && status.toInt() == 0 ? banner : QString();
}

void addOfficeBlock(BandedForm &form, std::function<QStringList()> lines, FormFont font)
{
    // The page header is one line high, with the memo spanning the printed width.
    FormBand &header = form.addBand(BandKind::PageHeader, kLineHeight);
    addLines(header, {0, 0, printedWidth(form), kLineHeight}, std::move(lines), FormAlign::Centre, font);
}

void addRodoBand(BandedForm &form, std::function<QString()> html, std::function<bool()> when)
{
    FormBand &band = form.addBand(BandKind::Summary, kLineHeight);
    // The condition is asked on every print of the band; the band's print context is ignored.
    band.printWhen = [when = std::move(when)](const BandPrint &) { return when(); };
    FormRichText &clause = band.add<FormRichText>({0, 2, printedWidth(form), kLineHeight});
    clause.onHtml = std::move(html);
    // The clause prints at 7 points.
    clause.font.pointSize = 7;
}

} // namespace wx::trading::vouchers
