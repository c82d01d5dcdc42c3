/*
 * Registers the four text receipt layouts under ids 0 to 3. Each factory keeps only a reference to
 * `printing`, and its manager is built later, when the registry asks for one with a database.
 */
#include "src/trading/receipts/ReceiptGenerators.h"

#include "src/trading/receipts/ReceiptGeneratorFactory.h"
#include "src/trading/receipts/TDefaultReceiptManager.h"
#include "src/trading/receipts/TPos58ReceiptManager.h"
#include "src/trading/receipts/TRegularReceiptManager.h"
#include "src/trading/receipts/TWideReceiptManager.h"

namespace wx::trading {

void RegisterReceiptGenerators(core::ReceiptFactoryRegistry &registry, const TransactionPrinting &printing)
{
    // Manager type, id and caption are registered together, so changing an id changes which layout
    // a stored choice selects.
    RegisterReceiptGenerator<TDefaultReceiptManager>(registry, 0, "Wydruk domyślny", printing);
    RegisterReceiptGenerator<TRegularReceiptManager>(registry, 1, "Wydruk o szerokości 60 znaków", printing);
    RegisterReceiptGenerator<TWideReceiptManager>(registry, 2, "Wydruk tekstowy o szerokości 80 znaków", printing);
    RegisterReceiptGenerator<TPos58ReceiptManager>(registry, 3, "Wydruk tekstowy na drukarce paragonowej 58mm",
                                                   printing);
}

} // namespace wx::trading
