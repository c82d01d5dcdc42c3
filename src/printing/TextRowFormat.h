#pragma once
// The fixed-width rows of the text documents.

#include <QList>
#include <QString>
#include <QStringList>

namespace wx::printing {

// One column of a row: its width and alignment (0 left, 1 right, 2 centred).
struct RowColumn {
    int width = 0;
    int alignment = 0;
};

// Each value aligned in its column, filled with blanks and cut to the width, the
// cells joined. Layout and values of different lengths throw std::invalid_argument.
QString FormatRow(const QList<RowColumn> &layout, const QStringList &values);

// The label, a blank and the value right-aligned in the rest of `width` (cut to it).
QString LabelValue(const QString &label, const QString &value, int width);

} // namespace wx::printing
