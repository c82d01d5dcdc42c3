#pragma once
// One currency or gold item (a WALUTY row) on its way between the currency list
// and the edit dialog TNowaWalutaForm (WalutaFormBinding).
//
// The multiplier is a power of ten from 1 to 1 000 000 and the dialog offers it
// as a list of seven items; a stored multiplier outside that range or not a
// power of ten is shown as the nearest item by its trailing zeros.

#include "src/trading/currencies/TDataModel.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace wx::trading {

// WALUTY.GOLD
inline const QString kGoldYes = QStringLiteral("T");
inline const QString kGoldNo = QStringLiteral("N");
// The symbol is the table's three-character key.
inline constexpr int kSymbolLength = 3;
// Items of the multiplier list: 1, 10, ..., 1 000 000.
inline constexpr int kMultiplierCount = 7;

class TWaluta : public TDataModel {
public:
    std::int32_t multiplier = 1;    // MNOZNIK
    QString name;                   // NAZWA
    std::int16_t boardPosition = 0; // TABLICA: 0 keeps the currency off the boards
    QString alternativeSymbol;      // KODWALUTY
    std::int16_t tablePosition = 0; // TABELA
    QString symbol;                 // WALUTA
    QString country;                // PANSTWO
    bool gold = false;              // GOLD
    std::int32_t boardDecimals = 0; // DPT
    std::int32_t screenDecimals = 0; // DPE

    void Clear();

    // Clears, then reads the row; a Null column gives its default (MNOZNIK -1,
    // texts empty, numbers 0).
    void LoadFromDataSet(const db::Row &row) override;
    void SaveToDataSet(db::RowSet &dataSet, int row) const override;

    // The value, or the default when the value is Null.
    static QVariant ValueOr(const QVariant &value, const QVariant &defaultValue);
    // 10 to the power of the index; an index outside the list counts as its
    // nearest end.
    static std::int32_t MultiplierFromIndex(int index);
    // The number of trailing zeros, within the list: 0 for 1 and for a multiplier
    // of 0 or below, 6 for 1 000 000 and above.
    static int IndexFromMultiplier(std::int32_t multiplier);
};

} // namespace wx::trading
