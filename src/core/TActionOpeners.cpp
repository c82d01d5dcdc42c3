#include "src/core/TActionOpeners.h"

namespace wx::core {

void TActionOpeners::Register(const QString &actionName, Opener opener)
{
    m_openers.insert(actionName, std::move(opener));
}

bool TActionOpeners::Has(const QString &actionName) const
{
    return m_openers.contains(actionName);
}

bool TActionOpeners::Open(const QString &actionName) const
{
    const auto found = m_openers.constFind(actionName);
    return found != m_openers.constEnd() && (*found)();
}

} // namespace wx::core
