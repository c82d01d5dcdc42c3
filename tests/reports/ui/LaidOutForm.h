#pragma once
// The texts of a report form laid out at 300 dpi at the fixed print time, one
// line per text, for golden comparisons.

#include "reports/CashReportsTest.h"

#include "src/printing/forms/FormLayout.h"

#include <QImage>

namespace wx::test {

inline QString laidOutText(printing::BandedForm &form)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    return printing::layOutForm(form, &image, kPrintTime).textList().join(u'\n') + u'\n';
}

} // namespace wx::test
