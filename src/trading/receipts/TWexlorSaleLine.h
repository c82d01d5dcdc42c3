#pragma once
// The receipt line of one stored transaction line. Price and Unit refer to the
// currency's multiplier ("100szt" at the price of 100 units), so the quantity is
// counted in those units as well: quantity × price is the line's value.

#include "lib/fiscal/TReceiptLine.h"

namespace wx::trading {

class TTransakcjaModel;

class TWexlorSaleLine : public fiscal::TReceiptLine {
public:
    // The line's RODZAJ: 1 purchase, 2 sale.
    qint16 Kind = 0;
    bool IsPurchase() const override { return Kind == 1; }
    // Fills the line from row `row` of the model's lines; `vatIndex` is setting 132.
    void LoadFromDataSet(const TTransakcjaModel &model, int row, int vatIndex);
};

} // namespace wx::trading
