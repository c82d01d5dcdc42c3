#include "src/trading/receipts/ReceiptGenerators.h"

#include "src/trading/receipts/TDefaultReceiptManager.h"
#include "src/trading/receipts/TPos58ReceiptManager.h"
#include "src/trading/receipts/TRegularReceiptManager.h"
#include "src/trading/receipts/TWideReceiptManager.h"

namespace wx::trading {

namespace {

// A layout's factory: its id, its caption and how it makes its manager.
template <typename Manager>
class GeneratorFactory : public core::TReceiptManagerFactoryBase {
public:
    GeneratorFactory(int id, QString caption, const TransactionPrinting &printing)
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
void add(core::ReceiptFactoryRegistry &registry, int id, const char *caption, const TransactionPrinting &printing)
{
    registry.Register(std::make_unique<GeneratorFactory<Manager>>(id, QString::fromUtf8(caption), printing));
}

} // namespace

void RegisterReceiptGenerators(core::ReceiptFactoryRegistry &registry, const TransactionPrinting &printing)
{
    add<TDefaultReceiptManager>(registry, 0, "Wydruk domyślny", printing);
    add<TRegularReceiptManager>(registry, 1, "Wydruk o szerokości 60 znaków", printing);
    add<TWideReceiptManager>(registry, 2, "Wydruk tekstowy o szerokości 80 znaków", printing);
    add<TPos58ReceiptManager>(registry, 3, "Wydruk tekstowy na drukarce paragonowej 58mm", printing);
}

} // namespace wx::trading
