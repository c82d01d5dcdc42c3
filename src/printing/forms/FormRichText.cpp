/*
 * Lays HTML out in a QTextDocument at the box width and records it as one rich-text drawing that
 * holds the document.
 */
#include "src/printing/forms/FormRichText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

namespace wx::printing {

qreal FormRichText::layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const
{
    const QRectF box = boxRect(context, origin);
    auto document = std::make_shared<QTextDocument>();
    // Measured on the device it prints on, so points keep their size.
    document->documentLayout()->setPaintDevice(context.device);
    // A margin of 0 puts the text right at the box's edges.
    document->setDocumentMargin(0);
    document->setDefaultFont(context.font(font));
    document->setHtml(onHtml ? onHtml() : html);
    document->setTextWidth(box.width());
    // An empty document adds no drawing; the element keeps only its box height.
    if (document->isEmpty())
        return box.bottom();
    FormDrawing drawing;
    drawing.kind = FormDrawing::Kind::RichText;
    drawing.rect = QRectF(box.topLeft(), QSizeF(box.width(), document->size().height()));
    // The plain text is kept so that LaidOutForm::texts can list it.
    drawing.text = document->toPlainText();
    drawing.document = std::move(document);
    out.append(drawing);
    return std::max(box.bottom(), drawing.rect.bottom());
}

} // namespace wx::printing
