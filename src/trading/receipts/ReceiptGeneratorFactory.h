#pragma once
// A receipt layout's factory: its id, its caption and how it makes its manager
// (a Manager constructed from the printing context and the database).

#include "src/core/hub/ReceiptFactoryRegistry.h"

#include <QString>

#include <memory>

namespace wx::trading {

struct TransactionPrinting;

template <typename Manager>
class ReceiptGeneratorFactory : public core::TReceiptManagerFactoryBase {
public:
    ReceiptGeneratorFactory(int id, QString caption, const TransactionPrinting &printing)
        : m_id(id), m_caption(std::move(caption)), m_printing(printing)
    {
    }
    int GetId() const override { return m_id; }
    QString GetCaption() const override { return m_caption; }
    std::unique_ptr<core::IReceiptManager> CreateManager(core::IDatabase &database) const override
    {
        return std::make_unique<Manager>(m_printing, database);
    }

private:
    int m_id;
    QString m_caption;
    const TransactionPrinting &m_printing;
};

template <typename Manager>
void RegisterReceiptGenerator(core::ReceiptFactoryRegistry &registry, int id, const char *caption,
                              const TransactionPrinting &printing)
{
    registry.Register(std::make_unique<ReceiptGeneratorFactory<Manager>>(id, QString::fromUtf8(caption), printing));
}

} // namespace wx::trading
