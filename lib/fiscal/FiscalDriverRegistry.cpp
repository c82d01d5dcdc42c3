#include "lib/fiscal/FiscalDriverRegistry.h"

namespace wx::fiscal {

void FiscalDriverRegistry::Register(const QString &vendor, Maker maker)
{
    for (auto &entry : m_makers) {
        if (entry.first.compare(vendor, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(maker);
            return;
        }
    }
    m_makers.emplace_back(vendor, std::move(maker));
}

bool FiscalDriverRegistry::Knows(const QString &vendor) const
{
    return find(vendor) != nullptr;
}

std::unique_ptr<IFiscalPrinter> FiscalDriverRegistry::Create(const QString &vendor) const
{
    const Maker *maker = find(vendor);
    return maker && *maker ? (*maker)() : nullptr;
}

FiscalDriverRegistry &FiscalDriverRegistry::instance()
{
    static FiscalDriverRegistry registry;
    return registry;
}

const FiscalDriverRegistry::Maker *FiscalDriverRegistry::find(const QString &vendor) const
{
    if (vendor.isEmpty())
        return nullptr;
    for (const auto &entry : m_makers) {
        if (entry.first.compare(vendor, Qt::CaseInsensitive) == 0)
            return &entry.second;
    }
    return nullptr;
}

} // namespace wx::fiscal
