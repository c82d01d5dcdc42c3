/*
 * Both functions build fixed-width rows with the padding helpers, filling each cell with blanks to
 * its width.
 */
#include "src/printing/TextRowFormat.h"

#include "lib/base/StrPadding.h"

#include <stdexcept>

namespace wx::printing {

QString FormatRow(const QList<RowColumn> &layout, const QStringList &values)
{
    if (layout.size() != values.size())
        throw std::invalid_argument("FormatRow: Tablice muszą być tej samej długości!");
    QString row;
    const QChar blank(' ');
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const RowColumn &column = layout.at(i);
        switch (column.alignment) {
        // Any alignment other than 1 or 2 falls through to left alignment.
        case 1: row += StrPadLeft(values.at(i), column.width, blank); break;
        case 2: row += StrCenter(values.at(i), column.width, blank); break;
        default: row += StrPadRight(values.at(i), column.width, blank); break;
        }
    }
    return row;
}

QString LabelValue(const QString &label, const QString &value, int width)
{
    // Example: label "Suma", value "12,50" and width 20 pad the value on the left to 20-4-1 = 15
    // characters, so the row is 20 wide.
    return label + QLatin1Char(' ') + StrPadLeft(value, width - int(label.size()) - 1, QChar(' '));
}

} // namespace wx::printing
