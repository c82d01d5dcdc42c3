#pragma once
// Paints a laid-out form with a QPainter: one page, or every page onto a paged
// device (a printer, a PDF writer) laid out for that device.

#include "src/printing/forms/LaidOutForm.h"

#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

namespace wx::printing {

void paintFormPage(QPainter &painter, const QList<FormDrawing> &page);
// Begins painting on the device, a new page between the form's pages; false
// when the device cannot be painted on.
bool paintForm(const LaidOutForm &form, QPagedPaintDevice &device);

// The page of the form without margins: the layout keeps the form's margins
// itself, measured from the paper's edge.
QPageLayout formPageLayout(const FormPage &page);

} // namespace wx::printing
