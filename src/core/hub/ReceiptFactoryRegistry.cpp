/*
 * Keeps owned receipt-manager factories in a vector sorted by id, and exposes the single
 * program-wide registry through free functions. Register inserts each factory at its sorted place
 * and refuses a null factory or a duplicate id. At indexes by position, and Find searches by id.
 */
#include "src/core/hub/ReceiptFactoryRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace wx::core {

void ReceiptFactoryRegistry::Register(std::unique_ptr<TReceiptManagerFactoryBase> factory)
{
    if (!factory)
        throw std::invalid_argument("no receipt factory given");
    const int id = factory->GetId();
    // lower_bound finds the first entry whose id is not below the new one. For example, with ids
    // 0, 2, 3 and a new id 1 it gives the place before 2, which keeps the order.
    const auto position = std::lower_bound(m_factories.begin(), m_factories.end(), id,
                                           [](const auto &entry, int value) { return entry->GetId() < value; });
    // An entry at that place with the same id is a duplicate; it is refused before the vector
    // changes.
    if (position != m_factories.end() && (*position)->GetId() == id)
        throw std::invalid_argument("receipt factory id " + std::to_string(id) + " is already registered");
    m_factories.insert(position, std::move(factory));
}

TReceiptManagerFactoryBase &ReceiptFactoryRegistry::At(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("Indeks dla ReceiptFactories poza zakresem");
    return *m_factories[std::size_t(index)];
}

TReceiptManagerFactoryBase *ReceiptFactoryRegistry::Find(int id) const
{
    // A linear scan by id, so Find stays correct when the ids have gaps and an index no longer
    // equals its id.
    for (const auto &factory : m_factories)
        if (factory->GetId() == id)
            return factory.get();
    return nullptr;
}

ReceiptFactoryRegistry &ReceiptFactoryRegistry::instance()
{
    // Built on the first call and shared from then on.
    static ReceiptFactoryRegistry registry;
    return registry;
}

void RegisterReceiptFactory(std::unique_ptr<TReceiptManagerFactoryBase> factory)
{
    ReceiptFactoryRegistry::instance().Register(std::move(factory));
}

int GetReceiptFactoryCount()
{
    return ReceiptFactoryRegistry::instance().Count();
}

TReceiptManagerFactoryBase &GetReceiptFactory(int index)
{
    return ReceiptFactoryRegistry::instance().At(index);
}

} // namespace wx::core
