#pragma once
// The printed text of a field's value: numbers with a picture mask
// ("###,###,##0.00") and dates with format letters, both in the current
// regional settings; a Null value prints nothing.

#include <QString>
#include <QVariant>

namespace wx::printing {

QString fieldText(const QVariant &value, const QString &format);

} // namespace wx::printing
