#pragma once
// The pieces every report form of the reports is built from: labels (fixed or
// computed), data fields, the page header with the office lines, print time and
// cashier, the bold centred title and the page footer with the version and the
// page number.

#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormDataField.h"
#include "src/printing/forms/FormLabel.h"

#include <functional>

namespace wx::core {
class TAppParams;
}

namespace wx::reports {

printing::FormLabel &FormCaption(printing::FormBand &band, printing::FormBox box, const QString &caption,
                                 printing::FormAlign align = printing::FormAlign::Left);
printing::FormLabel &FormComputed(printing::FormBand &band, printing::FormBox box, std::function<QString()> text,
                                  printing::FormAlign align = printing::FormAlign::Left);
printing::FormDataField &FormField(printing::FormBand &band, printing::FormBox box, const QString &name,
                                   const QString &format = {});
// A free text field (a customer, a description): its lines, and lines wider
// than the box broken at their words, print one under the other and the row
// grows with them.
printing::FormDataField &FormTextField(printing::FormBand &band, printing::FormBox box, const QString &name);

// Office lines on the left, print time and user on the right.
void FormPageHeader(printing::BandedForm &form, const core::TAppParams &params, qreal width);
// The version on the left, "Strona:" and the page number on the right.
void FormPageFooter(printing::BandedForm &form, qreal width);
// The title band; its label takes the title later.
printing::FormLabel *FormTitleBand(printing::BandedForm &form, qreal width);
// The width between the page's margins.
qreal FormPrintedWidth(const printing::BandedForm &form);

// A report form whose title band takes the report's title.
class TitledReportForm : public printing::BandedForm {
public:
    void SetTitle(const QString &title) { m_title->caption = title; }

protected:
    // Call once the page is set: the page header and the title band.
    void AddHeaderAndTitle(const core::TAppParams &params);

private:
    printing::FormLabel *m_title = nullptr;
};

} // namespace wx::reports
