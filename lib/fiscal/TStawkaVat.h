#pragma once
// One VAT rate as a fiscal printer reports it.

#include <QString>

namespace wx::fiscal {

struct TStawkaVat {
    int Index = 0;       // 1-based position in the printer's table
    double Value = 0.0;  // percent
    QString Text;        // what the user is shown
    bool Active = false;
};

} // namespace wx::fiscal
