#pragma once
// What an element needs while it is laid out: the device it measures on, the
// form's default font, the page it lands on, the time of the print and the
// rows its data fields read.

#include "src/printing/forms/FormGeometry.h"

#include <QDateTime>
#include <QFont>

class QPaintDevice;

namespace wx::core {
class ReportRows;
}

namespace wx::printing {

struct FormContext {
    QPaintDevice *device = nullptr;
    qreal dpi = 0;
    QFont defaultFont;
    int page = 1;
    QDateTime printTime;
    core::ReportRows *rows = nullptr; // the form's data, for fields naming no rows of their own

    qreal pixels(qreal millimetres) const { return millimetresToPixels(millimetres, dpi); }
    // The element's font resolved against the device.
    QFont font(const FormFont &font) const;
};

} // namespace wx::printing
