/*
 * Maps an action id to its object name by indexing the id-ordered name table.
 */
#include "src/core/mainwindow/ActionId.h"

namespace wx::core {

QString ActionName(ActionId id)
{
    return QLatin1String(kActionNames[static_cast<std::size_t>(id)].name);
}

} // namespace wx::core
