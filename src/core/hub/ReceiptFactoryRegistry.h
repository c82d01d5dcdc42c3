#pragma once
// The registered receipt-manager factories in ascending id order, so that a
// factory's index equals its id while the ids run 0, 1, 2, ... without gaps.
// Receipt layouts register their factories at start, before the first print.

#include "src/core/hub/TReceiptManagerFactoryBase.h"

#include <memory>
#include <vector>

namespace wx::core {

class ReceiptFactoryRegistry {
public:
    // Takes the factory; std::invalid_argument when its id is already registered.
    void Register(std::unique_ptr<TReceiptManagerFactoryBase> factory);
    int Count() const { return int(m_factories.size()); }
    // std::out_of_range "Indeks dla ReceiptFactories poza zakresem" outside 0..Count()-1.
    TReceiptManagerFactoryBase &At(int index) const;
    // The factory with the id; nullptr when none has it.
    TReceiptManagerFactoryBase *Find(int id) const;
    void Clear() { m_factories.clear(); }

    // The program's registry.
    static ReceiptFactoryRegistry &instance();

private:
    std::vector<std::unique_ptr<TReceiptManagerFactoryBase>> m_factories;
};

// The program's registry through the names the printing code uses.
void RegisterReceiptFactory(std::unique_ptr<TReceiptManagerFactoryBase> factory);
int GetReceiptFactoryCount();
TReceiptManagerFactoryBase &GetReceiptFactory(int index);

} // namespace wx::core
