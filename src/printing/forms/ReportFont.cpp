/*
 * Builds the font a report prints in at the given point size; a family that is fixed pitch or
 * named like one is marked as a typewriter font, so report columns keep one width.
 */
#include "src/printing/forms/ReportFont.h"

#include <QFontDatabase>

namespace wx::core {

namespace {

bool isMonospacedName(const QString &family)
{
    // This matches anywhere in the name, regardless of case. For example, "liberation mono"
    // counts, and so does any name holding "courier".
    return family.contains(u"Courier", Qt::CaseInsensitive) || family.contains(u"Mono", Qt::CaseInsensitive);
}

} // namespace

QFont reportFont(const QString &family, qreal pointSize)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    if (isMonospacedName(family) || QFontDatabase::isFixedPitch(family)) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        if (!QFontDatabase::hasFamily(family))
            font.setFamily(QStringLiteral("DejaVu Sans Mono"));
    }
    return font;
}

} // namespace wx::core
