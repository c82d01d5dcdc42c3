#pragma once
// Lines of text, each broken at its own line breaks and wrapped at word
// boundaries to the box's width; the band grows when they need more room than
// the box has. Empty lines keep their
// place (the office block prints all its lines, empty ones too).

#include "src/printing/forms/FormElement.h"

#include <QStringList>

#include <functional>

namespace wx::printing {

class FormMemo : public FormElement {
public:
    QStringList lines;
    std::function<QStringList()> onLines; // when set, replaces the lines
    FormFont font;
    FormAlign align = FormAlign::Left;

    qreal layOut(const FormContext &context, QPointF origin, QList<FormDrawing> &out) const override;
};

// The lines `text` takes in `width` pixels of the font, wrapped at word
// boundaries (a word longer than the width is broken).
QStringList wrapText(const QString &text, const QFont &font, qreal width, QPaintDevice *device);

} // namespace wx::printing
