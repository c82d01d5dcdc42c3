#pragma once
// The measures a report form is designed in: millimetres on the page, fonts in
// points. The layout turns them into the pixels of the device it prints on.

#include <QString>

namespace wx::printing {

enum class FormAlign { Left, Right, Centre };

// Where an element sits in its band: millimetres from the band's top-left
// corner inside the page margins.
struct FormBox {
    qreal left = 0;
    qreal top = 0;
    qreal width = 0;
    qreal height = 0;
};

// An element's font; an empty family or a size of 0 takes the form's default.
struct FormFont {
    QString family;
    qreal pointSize = 0;
    bool bold = false;
    bool italic = false;
};

struct FormMargins {
    qreal left = 10;
    qreal top = 10;
    qreal right = 10;
    qreal bottom = 10;
};

// The page in millimetres, as it stands in portrait; landscape swaps the sides.
struct FormPage {
    qreal width = 210;
    qreal height = 297;
    bool landscape = false;
    FormMargins margins;

    qreal printedWidth() const { return landscape ? height : width; }
    qreal printedHeight() const { return landscape ? width : height; }
};

inline qreal millimetresToPixels(qreal millimetres, qreal dpi)
{
    return millimetres * dpi / 25.4;
}

inline qreal pixelsToMillimetres(qreal pixels, qreal dpi)
{
    return pixels * 25.4 / dpi;
}

} // namespace wx::printing
