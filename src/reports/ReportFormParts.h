#pragma once
// The parts the report forms share: fixed and computed labels, data fields,
// the page header (office lines, print time, who printed), the title band and
// the page footer (version and "Strona:").

#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormBand.h"
#include "src/printing/forms/FormLabel.h"

#include <functional>

namespace wx::core {
class TAppParams;
}

namespace wx::reports {

printing::FormLabel &label(printing::FormBand &band, printing::FormBox box, const QString &caption,
                           printing::FormAlign align = printing::FormAlign::Left);
printing::FormLabel &computed(printing::FormBand &band, printing::FormBox box, std::function<QString()> text,
                              printing::FormAlign align = printing::FormAlign::Left);
void field(printing::FormBand &band, printing::FormBox box, const QString &name, const QString &format = {});
// Office lines on the left, print time and user on the right.
void pageHeader(printing::BandedForm &form, const core::TAppParams &params, qreal width);
void pageFooter(printing::BandedForm &form, qreal width);
// The centred bold title; its label, to set the text later.
printing::FormLabel *titleBand(printing::BandedForm &form, qreal width);

} // namespace wx::reports
