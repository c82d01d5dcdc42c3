#pragma once
// A report form laid out on pages: per page the texts, lines and rich-text
// blocks to draw, in the pixels of the device it was laid out for. Painting
// it is then a plain walk (FormPainting.h); tests read its texts.

#include "src/printing/forms/FormGeometry.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>

#include <memory>

class QTextDocument;

namespace wx::printing {

struct FormDrawing {
    enum class Kind { Text, Line, RichText };
    Kind kind = Kind::Text;
    QRectF rect;         // a text's or a rich-text block's place
    QString text;        // a text; the plain text of a rich-text block
    QFont font;
    FormAlign align = FormAlign::Left;
    QLineF line;
    qreal penWidth = 0;  // pixels
    std::shared_ptr<QTextDocument> document; // a rich-text block, laid out
};

// A text as the layout placed it, for checking a layout: page from 1,
// millimetres from the page's top-left corner.
struct PlacedText {
    int page = 0;
    QString text;
    qreal left = 0;
    qreal top = 0;
    qreal width = 0;
    qreal height = 0;
};

struct LaidOutForm {
    FormPage page;
    qreal dpi = 0; // of the device laid out for
    QList<QList<FormDrawing>> pages;

    // Every text and rich-text block, page by page, in drawing order.
    QList<PlacedText> texts() const;
    // Just their texts, in the same order.
    QStringList textList() const;
};

} // namespace wx::printing
