#include "src/datamod/CellStyle.h"

#include <QBrush>
#include <QFont>

namespace wx::datamod {

QVariant CellStyle::data(int role) const
{
    switch (role) {
    case Qt::ForegroundRole:
        return textColor ? QVariant(QBrush(*textColor)) : QVariant();
    case Qt::BackgroundRole:
        return color ? QVariant(QBrush(*color)) : QVariant();
    case Qt::FontRole: {
        if (!bold && !strikeOut && fontName.isEmpty() && fontSize <= 0)
            return {};
        // Only what the style sets is resolved, so the view's own font gives the rest.
        QFont font;
        if (bold)
            font.setBold(true);
        if (strikeOut)
            font.setStrikeOut(true);
        if (!fontName.isEmpty())
            font.setFamily(fontName);
        if (fontSize > 0)
            font.setPointSize(fontSize);
        return font;
    }
    default:
        return {};
    }
}

} // namespace wx::datamod
