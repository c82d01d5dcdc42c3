#pragma once
// The names the printer settings show for the text printer models, one per
// TZREscapeModel in its order, so a name's index is the model's ordinal (setting 20).

#include <QStringList>

namespace wx::printing {

const QStringList &PrinterModelNames();

} // namespace wx::printing
