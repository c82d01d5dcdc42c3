#pragma once
// One line of a receipt. Quantity and value are exact amounts, the quantity in
// single units; the price is a rate and refers to Multiplier units (a currency
// quoted per 100: Unit "100szt", quantity × price = 100 × value). Lines of a particular kind derive from it;
// filling one from a row of transaction lines belongs to the layer that reads the
// rows, so this library needs no data access.

#include "lib/base/Money.h"

#include <QString>

namespace wx::fiscal {

class TReceiptLine {
public:
    virtual ~TReceiptLine() = default;

    const QString &Unit() const { return m_unit; }
    int Multiplier() const { return m_multiplier; }
    Money Quantity() const { return m_quantity; }
    int VatIndex() const { return m_vatIndex; }
    const QString &Name() const { return m_name; }
    double Price() const { return m_price; }
    Money Value() const { return m_value; }

    void SetUnit(const QString &unit) { m_unit = unit; }
    void SetMultiplier(int multiplier) { m_multiplier = multiplier; }
    void SetQuantity(Money quantity) { m_quantity = quantity; }
    void SetVatIndex(int index) { m_vatIndex = index; }
    void SetName(const QString &name) { m_name = name; }
    void SetPrice(double price) { m_price = price; }
    void SetValue(Money value) { m_value = value; }

    // A purchase pays PLN out: the balance of a confirmation counts it against
    // the sales. Lines of a kind that knows its direction say so.
    virtual bool IsPurchase() const { return false; }

    // The currency code; the sale line sets it directly.
    QString Currency;

private:
    QString m_unit;
    int m_multiplier = 1;
    Money m_quantity;
    int m_vatIndex = 0;
    QString m_name;
    double m_price = 0.0;
    Money m_value;
};

} // namespace wx::fiscal
