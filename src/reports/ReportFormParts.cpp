/*
 * Small builders for report forms: each helper adds one label or data field to a band at a given
 * box and returns a reference, so callers can set more on it. The page header, page footer and
 * title band are built from these helpers, with fixed band heights of 12, 6 and 10.
 * TitledReportForm measures the printable width once and uses it for both the header and the
 * title. It keeps the title label's pointer so that SetTitle can fill the caption after the band
 * exists.
 */
#include "src/reports/ReportFormParts.h"

#include "src/printing/ReportLabelTexts.h"
#include "src/printing/forms/FormDataField.h"
#include "src/printing/forms/FormSystemData.h"

namespace wx::reports {

using printing::BandKind;
using printing::FormAlign;
using printing::FormBand;
using printing::FormBox;
using printing::FormLabel;

FormLabel &FormCaption(FormBand &band, FormBox box, const QString &caption, FormAlign align)
{
    FormLabel &added = band.add<FormLabel>(box);
    added.caption = caption;
    added.align = align;
    return added;
}

// The text is not fixed: the label calls `text` each time it is drawn, so the value reflects the
// moment of printing.
FormLabel &FormComputed(FormBand &band, FormBox box, std::function<QString()> text, FormAlign align)
{
    FormLabel &added = band.add<FormLabel>(box);
    added.onText = std::move(text);
    added.align = align;
    return added;
}

printing::FormDataField &FormField(FormBand &band, FormBox box, const QString &name, const QString &format)
{
    auto &added = band.add<printing::FormDataField>(box);
    added.field = name;
    added.format = format;
    return added;
}

printing::FormDataField &FormTextField(FormBand &band, FormBox box, const QString &name)
{
    printing::FormDataField &added = FormField(band, box, name);
    added.wordWrap = true;
    return added;
}

void FormPageHeader(printing::BandedForm &form, const core::TAppParams &params, qreal width)
{
    // Two rows of height 5 fill the 12-high band: the office lines go in the left half, and the
    // time and user go in the right half.
    FormBand &header = form.addBand(BandKind::PageHeader, 12);
    FormComputed(header, {0, 0, width / 2, 5}, [] { return printing::OfficeLineText(0); });
    FormComputed(header, {0, 5, width / 2, 5}, [] { return printing::OfficeLineText(1); });
    // The lambda captures `params` by reference and reads it only when the band prints, so the
    // params object must outlive the form.
    FormComputed(header, {width / 2, 0, width / 2, 5}, [&params] { return printing::PrintTimeText(params); },
                 FormAlign::Right);
    FormComputed(header, {width / 2, 5, width / 2, 5}, [&params] { return printing::PrintedByText(params); },
                 FormAlign::Right);
}

void FormPageFooter(printing::BandedForm &form, qreal width)
{
    FormBand &footer = form.addBand(BandKind::PageFooter, 6);
    FormComputed(footer, {0, 1, width / 2, 5}, [] { return printing::VersionText(); });
    // The page number box is pinned 40 wide against the right edge, whatever the width is.
    auto &page = footer.add<printing::FormSystemData>({width - 40, 1, 40, 5});
    page.prefix = QStringLiteral("Strona:");
    page.align = FormAlign::Right;
}

FormLabel *FormTitleBand(printing::BandedForm &form, qreal width)
{
    FormBand &title = form.addBand(BandKind::Title, 10);
    // The caption starts empty, and the returned pointer is how the title gets filled in later.
    FormLabel &text = FormCaption(title, {0, 2, width, 6}, QString(), FormAlign::Centre);
    text.font.bold = true;
    return &text;
}

qreal FormPrintedWidth(const printing::BandedForm &form)
{
    // Example: a printed width of 210 with margins of 10 and 15 gives 185.
    return form.page.printedWidth() - form.page.margins.left - form.page.margins.right;
}

void TitledReportForm::AddHeaderAndTitle(const core::TAppParams &params)
{
    const qreal width = FormPrintedWidth(*this);
    FormPageHeader(*this, params, width);
    m_title = FormTitleBand(*this, width);
}

} // namespace wx::reports
