#pragma once
// The texts a report form places on its pages, laid out for a 300 dpi device
// at the reports' fixed print time: what the form tests compare with golden files.

#include "reports/CashReportsTest.h"

#include "src/printing/forms/BandedForm.h"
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
