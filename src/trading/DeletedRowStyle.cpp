#include "src/trading/DeletedRowStyle.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace wx::trading {

QVariant DeletedRowData(int role)
{
    switch (role) {
    case Qt::ForegroundRole:
        return QBrush(QColor(Qt::darkGray));
    case Qt::FontRole: {
        // Only the strike-out is set, so the view's own font gives the rest.
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    default:
        return {};
    }
}

} // namespace wx::trading
