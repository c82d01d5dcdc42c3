/*
 * Computes column widths by sharing the available width, with captions as a floor whenever the
 * captions fit.
 */
#include "lib/widgets/GridColumnWidths.h"

#include <algorithm>

namespace wx {

QList<int> SharedColumnWidths(const QList<int> &captions, const QList<int> &texts, int available)
{
    QList<int> widths = captions;
    const qsizetype last = widths.size() - 1;
    if (last < 0)
        return widths;
    int captionTotal = 0;
    int wishTotal = 0;
    QList<int> wishes;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        // A wish is at least 1 and at least the caption; a column with no text entry counts 0 for
        // its texts.
        wishes << std::max({1, captions[i], texts.value(i)});
        captionTotal += captions[i];
        wishTotal += wishes[i];
    }
    if (captionTotal >= available)
        return widths;
    int given = 0;
    for (qsizetype i = 0; i < last; ++i) {
        // Captions {50, 50}, texts {150, 50}, 200 available: wishes total 200, so the first column
        // gets 150. With 160 available it gets 50 + 100 * 60 / 100 = 110, and the last gets the
        // remaining 50. The qint64 product keeps large widths from overflowing.
        if (wishTotal <= available)
            widths[i] = int(qint64(wishes[i]) * available / wishTotal);
        else
            widths[i] = captions[i]
                        + int(qint64(wishes[i] - captions[i]) * (available - captionTotal) / (wishTotal - captionTotal));
        given += widths[i];
    }
    // The rounding's remainder goes to the last column.
    widths[last] = available - given;
    return widths;
}

} // namespace wx
