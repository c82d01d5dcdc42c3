#pragma once
// The logic of the line dialog without its window: the day's currencies, the
// chosen one with its multiplier, the proposed price, the live value, the stock
// figures, and the checks of "Gotowe" in their fixed order:
//   currency chosen, quantity, price, purchase rate tolerance, PLN cash
//   (purchase), value threshold, sale rate tolerance, currency stock (sale),
//   then the window's merge callback, else the line is appended.
// Every refusal shows its message and says which field takes the focus.
//
// The cash and stock checks count the lines already entered: what the whole
// transaction pays out net (purchases less sales) together with the new
// purchase against the PLN cash, and the currency's total sale quantity
// together with the new one against its stock. In desk mode a refusal for want
// of the desk's cash or currency names the desk and what it holds.

#include "lib/base/Money.h"
#include "lib/base/SharedTypes.h"
#include "src/data/TTransactionInfo.h"
#include "src/trading/retail/TransLine.h"

#include <QDate>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::trading {

class ITransLines;

// Results of the window's merge callback.
inline constexpr int kLineRefused = 1;
inline constexpr int kLineMerged = 3;

class PozTransChecks {
public:
    // The value-threshold rule: the line's PLN value in, its result code out
    // (0 no rate, 1 passed, 2 refused, 3 registration required).
    using ThresholdRule = std::function<quint8(Money value)>;
    // The window's merge callback: (kind, code, quantity, unit price) → result.
    using LineCallback = std::function<int(LineKind kind, const QString &currency, Money quantity, double unitPrice)>;

    enum class Field { None, Currency, Quantity, Price };
    struct Outcome {
        bool accepted = false;     // a line was appended or merged: close with OK
        Field focus = Field::None; // where a refusal puts the focus
    };

    // Reads setting 68 (desk mode) once. Nothing is loaded until SetDate.
    PozTransChecks(core::IDatabase &database, const core::TAppParams &params, ITransLines &lines,
                    ThresholdRule threshold);

    void SetKind(LineKind kind) { m_kind = kind; }
    LineKind Kind() const { return m_kind; }
    // Stores the date and loads its currencies; no currency stays chosen.
    void SetDate(const QDate &date);
    const QDate &Date() const { return m_date; }
    void SetLineCallback(LineCallback callback) { m_callback = std::move(callback); }

    // One per rate of the date, in board order; a multiplier of 0 or Null reads as 1.
    const std::vector<TKurs> &Currencies() const { return m_currencies; }
    // The index of the first currency with that table number; -1 for none.
    int FindByTableNumber(int tableNumber) const;
    // Chooses the currency at the index and reads its stock figures.
    void SelectCurrency(int index);
    const TKurs *Chosen() const { return m_chosen < 0 ? nullptr : &m_currencies[std::size_t(m_chosen)]; }
    int ChosenIndex() const { return m_chosen; }
    int Multiplier() const;
    bool IsGold() const;
    // 2 for a currency (gold flag "N"), 0 for anything else.
    int QuantityDecimals() const;
    // The table's buy rate for a purchase, sell rate for a sale; none for another kind.
    std::optional<double> ProposedPrice() const;
    // Setting 5 for a purchase, 7 for a sale.
    bool PriceEditable() const;

    // price × quantity ÷ multiplier to the grosz, ties away from zero; 0 while
    // either is missing.
    Money Value(std::optional<Money> quantity, std::optional<double> price) const;

    bool DeskMode() const { return m_deskMode; }
    const data::TTransactionInfo &OfficeStock() const { return m_officeStock; }
    const data::TTransactionInfo &DeskStock() const { return m_deskStock; }
    // The figures shown: the desk's in desk mode, else the office's.
    const data::TTransactionInfo &ShownStock() const { return m_deskMode ? m_deskStock : m_officeStock; }

    // "Gotowe": runs the checks and, when all pass, merges or appends the line.
    Outcome Check(std::optional<Money> quantity, std::optional<double> price);

private:
    void loadRates();
    void loadStockInfo();
    bool rateRefused(double tableRate, double price, double tolerance) const;
    // The refusal of a purchase beyond the cash, of a sale beyond the stock;
    // in desk mode a desk's shortage names the desk and what it holds.
    std::optional<QString> cashRefusal(Money value) const;
    std::optional<QString> stockRefusal(Money quantity) const;
    QString deskRefusal(const QString &refusal, const QString &currency, Money held) const;

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    ITransLines &m_lines;
    ThresholdRule m_threshold;
    LineCallback m_callback;

    LineKind m_kind = LineKind::Purchase;
    QDate m_date;
    bool m_deskMode = false;
    std::vector<TKurs> m_currencies;
    int m_chosen = -1;
    data::TTransactionInfo m_officeStock;
    data::TTransactionInfo m_deskStock;
};

} // namespace wx::trading
