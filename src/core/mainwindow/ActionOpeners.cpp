/*
 * Keeps one opener per action in a map; registering again replaces the earlier opener, and opening
 * an unregistered action returns false.
 */
#include "src/core/mainwindow/ActionOpeners.h"

namespace wx::core {

void ActionOpeners::Register(ActionId action, Opener opener)
{
    m_openers.insert_or_assign(action, std::move(opener));
}

bool ActionOpeners::Has(ActionId action) const
{
    return m_openers.contains(action);
}

bool ActionOpeners::Open(ActionId action) const
{
    const auto found = m_openers.find(action);
    return found != m_openers.end() && found->second();
}

} // namespace wx::core
