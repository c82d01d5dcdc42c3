#pragma once
// How a grid cell or an editor is drawn: text and background colour and the font
// changes of a named style. Each part is optional; what a style leaves unset the
// view's own font and palette give. Grid models answer their font and colour
// roles from it.

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

namespace wx::datamod {

struct CellStyle {
    std::optional<QColor> textColor;
    std::optional<QColor> color; // background
    bool bold = false;
    bool strikeOut = false;
    QString fontName; // empty: the view's font family
    int fontSize = 0; // points; 0: the view's size

    // The value for Qt::ForegroundRole, Qt::BackgroundRole or Qt::FontRole; Null for
    // the roles the style leaves alone.
    QVariant data(int role) const;
};

} // namespace wx::datamod
