/*
 * Paints laid-out drawings with a QPainter. Texts are drawn in black in their font and alignment,
 * lines with their pen width, and rich text as its document drawn from its rect's top-left corner.
 * paintForm starts a new device page between the form's pages, and formPageLayout gives the device
 * a page without margins.
 */
#include "src/printing/forms/FormPainting.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace wx::printing {

namespace {

Qt::Alignment alignmentOf(FormAlign align)
{
    switch (align) {
    case FormAlign::Right: return Qt::AlignRight;
    case FormAlign::Centre: return Qt::AlignHCenter;
    // Left falls through to the left alignment below.
    case FormAlign::Left: break;
    }
    return Qt::AlignLeft;
}

} // namespace

void paintFormPage(QPainter &painter, const QList<FormDrawing> &page)
{
    for (const FormDrawing &drawing : page) {
        switch (drawing.kind) {
        case FormDrawing::Kind::Text:
            painter.setFont(drawing.font);
            painter.setPen(Qt::black);
            // Text hangs from the rect's top and is not cut off when it is wider or taller than
            // its rect.
            painter.drawText(drawing.rect, int(alignmentOf(drawing.align) | Qt::AlignTop | Qt::TextDontClip), drawing.text);
            break;
        case FormDrawing::Kind::Line:
            painter.setPen(QPen(Qt::black, drawing.penWidth));
            painter.drawLine(drawing.line);
            break;
        case FormDrawing::Kind::RichText:
            // save() and restore() keep the translation from moving later drawings.
            painter.save();
            painter.translate(drawing.rect.topLeft());
            drawing.document->drawContents(&painter);
            painter.restore();
            break;
        }
    }
}

bool paintForm(const LaidOutForm &form, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (qsizetype page = 0; page < form.pages.size(); ++page) {
        // A form of N pages calls newPage N − 1 times; a form with no pages paints nothing.
        if (page > 0)
            device.newPage();
        paintFormPage(painter, form.pages.at(page));
    }
    // False when either beginning or ending the painting fails.
    return painter.end();
}

QPageLayout formPageLayout(const FormPage &page)
{
    // Built from the unrotated width and height, with the orientation set apart, so A4 in
    // landscape prints 297 × 210 mm; the margins are zero because the layout applies them itself.
    const QPageSize size(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace wx::printing
