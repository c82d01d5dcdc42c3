#pragma once
// Lays a banded form out on pages for a device (its resolution and font
// metrics): runs the form's and the bands' handlers, breaks pages, repeats the
// page header and footer. Paint the result with FormPainting.h; lay out again
// for another device. A form without data gives no pages.

#include "src/printing/forms/LaidOutForm.h"

#include <QDateTime>

class QPaintDevice;

namespace wx::printing {

class BandedForm;

LaidOutForm layOutForm(const BandedForm &form, QPaintDevice *device,
                       const QDateTime &printTime = QDateTime::currentDateTime());

} // namespace wx::printing
