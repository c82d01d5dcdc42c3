#pragma once
// A fiscal receipt whose end the printer did not confirm and whose state it did
// not tell afterwards (its answer lost, then no answer at all): it may have been
// printed or not. Reporting a plain failure would invite fiscalising the sale a
// second time, so the driver raises this instead and the caller tells the
// cashier to look at the printout first.

#include <QString>

#include <stdexcept>

namespace wx::fiscal {

class FiscalOutcomeUnknown : public std::runtime_error {
public:
    FiscalOutcomeUnknown()
        : std::runtime_error(QStringLiteral("Drukarka fiskalna nie potwierdziła zakończenia paragonu i nie można "
                                            "sprawdzić, czy go wydrukowała. Sprawdź wydruk, zanim zafiskalizujesz "
                                            "transakcję ponownie.")
                                 .toStdString())
    {
    }
};

} // namespace wx::fiscal
