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

FormLabel &label(FormBand &band, FormBox box, const QString &caption, FormAlign align)
{
    FormLabel &added = band.add<FormLabel>(box);
    added.caption = caption;
    added.align = align;
    return added;
}

FormLabel &computed(FormBand &band, FormBox box, std::function<QString()> text, FormAlign align)
{
    FormLabel &added = band.add<FormLabel>(box);
    added.onText = std::move(text);
    added.align = align;
    return added;
}

void field(FormBand &band, FormBox box, const QString &name, const QString &format)
{
    auto &added = band.add<printing::FormDataField>(box);
    added.field = name;
    added.format = format;
}

void pageHeader(printing::BandedForm &form, const core::TAppParams &params, qreal width)
{
    FormBand &header = form.addBand(BandKind::PageHeader, 12);
    computed(header, {0, 0, width / 2, 5}, [] { return printing::OfficeLineText(0); });
    computed(header, {0, 5, width / 2, 5}, [] { return printing::OfficeLineText(1); });
    computed(header, {width / 2, 0, width / 2, 5}, [&params] { return printing::PrintTimeText(params); }, FormAlign::Right);
    computed(header, {width / 2, 5, width / 2, 5}, [&params] { return printing::PrintedByText(params); }, FormAlign::Right);
}

void pageFooter(printing::BandedForm &form, qreal width)
{
    FormBand &footer = form.addBand(BandKind::PageFooter, 6);
    computed(footer, {0, 1, width / 2, 5}, [] { return printing::VersionText(); });
    auto &page = footer.add<printing::FormSystemData>({width - 40, 1, 40, 5});
    page.prefix = QStringLiteral("Strona:");
    page.align = FormAlign::Right;
}

FormLabel *titleBand(printing::BandedForm &form, qreal width)
{
    FormBand &title = form.addBand(BandKind::Title, 10);
    FormLabel &text = label(title, {0, 2, width, 6}, QString(), FormAlign::Centre);
    text.font.bold = true;
    return &text;
}

} // namespace wx::reports
