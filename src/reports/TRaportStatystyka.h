#pragma once
// Operation statistics of a period: numbers, quantities and values of
// purchases, sales and currency supplies and takings, split into operations
// registered in the GIIF register (above the threshold) and ordinary ones, in
// total or per currency. Text only.
//
// Run by PrintTextReport with [d1, d2, type]; type 0 in total, 1 per currency.

#include "lib/base/Money.h"
#include "src/printing/TDefaultReport.h"

#include <QDate>

#include <array>
#include <vector>

namespace wx::core {
class IDatabase;
}

namespace wx::reports {

class TRaportStatystyka : public printing::TDefaultReport {
public:
    struct Figures {
        int countAbove = 0, countOrdinary = 0;
        Money quantityAbove, quantityOrdinary;
        Money valueAbove, valueOrdinary;
    };
    // The figures of the kinds 1 to 6 (index 0 unused).
    using Block = std::array<Figures, 7>;
    struct SymbolRecord {
        QString symbol; // a currency code or "PLN"
        Block block;
    };

    TRaportStatystyka(core::IDatabase &database, const core::TAppParams &params);

    // [d1, d2, type]: gathers the figures at once. Null does nothing; anything
    // else raises std::invalid_argument "Raport statystyk - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    void BuildReport() override;

    const Block &Totals() const { return m_totals; }
    // Per currency in the order the symbols first appear.
    const std::vector<SymbolRecord> &Records() const { return m_records; }

private:
    Block &blockOf(const QString &symbol);
    QStringList totalText() const;
    QStringList perCurrencyText() const;

    core::IDatabase &m_database;
    int m_type = 0;
    Block m_totals{};
    std::vector<SymbolRecord> m_records;
};

} // namespace wx::reports
