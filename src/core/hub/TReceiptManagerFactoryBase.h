#pragma once
// Makes the receipt managers of one layout. Each receipt layout registers one
// factory (ReceiptFactoryRegistry); the printer settings list them by caption
// and keep the chosen id.

#include "src/core/hub/IReceiptManager.h"

#include <QString>

#include <memory>

namespace wx::core {

class IDatabase;

class TReceiptManagerFactoryBase {
public:
    virtual ~TReceiptManagerFactoryBase() = default;
    virtual int GetId() const = 0;
    virtual QString GetCaption() const = 0;
    virtual std::unique_ptr<IReceiptManager> CreateManager(IDatabase &database) const = 0;
};

} // namespace wx::core
