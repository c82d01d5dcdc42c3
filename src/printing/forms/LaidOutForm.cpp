/*
 * Converts the drawings back into millimetre positions for checks. Texts and rich-text blocks are
 * kept, page by page; lines are skipped.
 */
#include "src/printing/forms/LaidOutForm.h"

namespace wx::printing {

QList<PlacedText> LaidOutForm::texts() const
{
    QList<PlacedText> placed;
    for (int page = 0; page < pages.size(); ++page) {
        for (const FormDrawing &drawing : pages.at(page)) {
            if (drawing.kind == FormDrawing::Kind::Line)
                continue;
            // Pages are numbered from 1, using the layout's dpi. For example, 378 px at 96 dpi is
            // about 100 mm.
            placed.append({page + 1, drawing.text, pixelsToMillimetres(drawing.rect.left(), dpi),
                           pixelsToMillimetres(drawing.rect.top(), dpi), pixelsToMillimetres(drawing.rect.width(), dpi),
                           pixelsToMillimetres(drawing.rect.height(), dpi)});
        }
    }
    return placed;
}

QStringList LaidOutForm::textList() const
{
    QStringList list;
    // Calls texts(), so it lists the same entries in the same order.
    for (const PlacedText &text : texts())
        list << text.text;
    return list;
}

} // namespace wx::printing
