/*
 * Validates one currency line before the line dialog accepts it, checking the day's rate table,
 * the cash and stock balances and the GIIF threshold. SetDate loads the day's rates and resets the
 * choice, and SelectCurrency then loads the stock figures for one of those rates. Check validates
 * using whatever kind m_kind holds; without a prior SelectCurrency it refuses with
 * Field::Currency. A refusal returns the field to focus, or an empty Outcome when no single field
 * is at fault. An accepted line is either merged by the callback or appended through ITransLines.
 */
#include "src/trading/retail/PozTransChecks.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/settings/RateTolerance.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/DeskShortage.h"
#include "src/data/TSrodkiDb.h"
#include "src/data/TStanyDb.h"
#include "src/trading/retail/CheckTransactionThreshold.h"
#include "src/trading/retail/ITransLines.h"
#include "src/trading/rates/TKursyDb.h"

namespace wx::trading {

namespace {

// These are the flag values of the rate table: T marks gold, N gives quantities two decimals, and
// any other flag gives none.
const QString kGold = QStringLiteral("T");
const QString kNoCash = QStringLiteral("Brak wystarczającej ilości gotówki w kasie.");
const QString kNoCurrency = QStringLiteral("Brak wystarczającej ilości waluty.");
const QString kCurrency = QStringLiteral("N");

void notice(const QString &text)
{
    MsgDlg(text, MsgDlgType::Information, MsgDlgBtn::Cancel, 0);
}

// A Null rate reads as 0, which rateRefused takes to mean no rate, so any price is accepted for
// it.
double rateOrZero(const QVariant &value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

} // namespace

// Desk mode is read once here, so a later change of that setting is not seen by this object.
PozTransChecks::PozTransChecks(core::IDatabase &database, const core::TAppParams &params, ITransLines &lines,
                                 ThresholdRule threshold)
    : m_database(database), m_params(params), m_lines(lines), m_threshold(std::move(threshold)),
      m_deskMode(params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean())
{
}

void PozTransChecks::SetDate(const QDate &date)
{
    m_date = date;
    loadRates();
}

void PozTransChecks::loadRates()
{
    // Reloading drops the chosen index and its stock figures, since the old index would point into
    // the new list.
    m_currencies.clear();
    m_chosen = -1;
    m_officeStock = {};
    m_deskStock = {};
    TKursyDb rates(m_database);
    rates.ForEachRateOfDay(m_date, [&](int, int, const db::Row &row) {
        TKurs rate;
        rate.currency = row.value(0).toString();
        rate.name = row.value(1).toString();
        rate.buyRate = rateOrZero(row.value(2));
        rate.sellRate = rateOrZero(row.value(3));
        // A multiplier of 0 or Null would make every price and value meaningless:
        // such a rate refers to one unit.
        const int multiplier = row.value(4).isNull() ? 0 : row.value(4).toInt();
        rate.multiplier = multiplier > 0 ? multiplier : 1;
        rate.goldFlag = row.value(5).toString();
        rate.tableNumber = row.value(6).toInt();
        m_currencies.push_back(rate);
    });
}

int PozTransChecks::FindByTableNumber(int tableNumber) const
{
    // This is a linear search: the first rate with that table number wins, and -1 is returned when
    // there is none.
    for (std::size_t i = 0; i < m_currencies.size(); ++i)
        if (m_currencies[i].tableNumber == tableNumber)
            return int(i);
    return -1;
}

void PozTransChecks::SelectCurrency(int index)
{
    // An index out of range throws rather than clearing the current choice.
    if (index < 0 || index >= int(m_currencies.size()))
        throw std::invalid_argument("Waluta = nil");
    m_chosen = index;
    loadStockInfo();
}

int PozTransChecks::Multiplier() const
{
    // Without a chosen currency the multiplier is 1, so Value still divides by a positive number.
    return Chosen() ? Chosen()->multiplier : 1;
}

bool PozTransChecks::IsGold() const
{
    return Chosen() && Chosen()->goldFlag == kGold;
}

int PozTransChecks::QuantityDecimals() const
{
    // Flag N gives 2 decimals; flag T, any other flag or no chosen currency gives 0.
    return Chosen() && Chosen()->goldFlag == kCurrency ? 2 : 0;
}

std::optional<double> PozTransChecks::ProposedPrice() const
{
    // A purchase proposes the buy rate and a sale the sell rate; any other kind proposes nothing.
    if (!Chosen())
        return std::nullopt;
    if (m_kind == LineKind::Purchase)
        return Chosen()->buyRate;
    if (m_kind == LineKind::Sale)
        return Chosen()->sellRate;
    return std::nullopt;
}

bool PozTransChecks::PriceEditable() const
{
    // Every kind other than a purchase follows the sell-rate setting.
    return m_kind == LineKind::Purchase ? m_params.AllowBuyRateChange()
                                   : m_params.AllowSellRateChange();
}

Money PozTransChecks::Value(std::optional<Money> quantity, std::optional<double> price) const
{
    if (!quantity || !price)
        return {};
    // The same unit price and rounding as the saved line's value.
    return Money::multiply(*quantity, *price / Multiplier(), 2);
}

void PozTransChecks::loadStockInfo()
{
    m_officeStock = {};
    m_deskStock = {};
    if (!Chosen())
        return;
    data::TStanyDb stany(m_database, m_params);
    m_deskStock = stany.GetDeskTransactionInfo(Chosen()->currency, m_date);
    m_officeStock = stany.GetTransactionInfo(Chosen()->currency, m_date);
}

bool PozTransChecks::rateRefused(double tableRate, double price, double tolerance) const
{
    // A table rate of 0 (no rate) takes any price.
    if (tableRate == 0 || core::InTolerance(price, tableRate, tolerance, tolerance))
        return false;
    return core::RateDeviationRefused(m_params);
}

std::optional<QString> PozTransChecks::cashRefusal(Money value) const
{
    data::TSrodkiDb srodki(m_database, m_params);
    // In desk mode the cash is the desk's cash; otherwise it is the office's cash on the line's
    // date.
    const Money cash = m_deskMode ? srodki.GetDeskCashBalance(m_date) : srodki.GetCashBalance(m_date);
    // The other lines' net outflow is added to the new value. For example, lines paying out 300
    // net plus a new purchase worth 500 need 800 in cash, while sales on those lines lower that
    // figure.
    if (m_lines.PlnOutflowTotal(Chosen()->currency) + value <= cash)
        return std::nullopt;
    if (!m_deskMode)
        return kNoCash;
    return deskRefusal(kNoCash, core::TAppParams::GetLocalCurrency(), cash);
}

std::optional<QString> PozTransChecks::stockRefusal(Money quantity) const
{
    const QString &currency = Chosen()->currency;
    const Money wanted = m_lines.SaleQuantityTotal(currency) + quantity;
    data::TStanyDb stany(m_database, m_params);
    if (m_deskMode) {
        // In desk mode the desk balance must cover the sale first, and its shortage message is
        // used. The office-wide check below runs in both modes.
        const Money held = stany.GetDeskBalance(currency, m_params.Login().DeskNo(), m_date);
        if (wanted > held)
            return deskRefusal(kNoCurrency, currency, held);
    }
    if (wanted > stany.GetBalance(currency, m_date))
        return kNoCurrency;
    return std::nullopt;
}

QString PozTransChecks::deskRefusal(const QString &refusal, const QString &currency, Money held) const
{
    // A desk whose day started from 0 may hold the money all the same: say why.
    return core::DeskShortageMessage(
        refusal, core::WithUncarriedNotice(m_database, {m_params.Login().DeskNo(), currency, held, {}}, m_date));
}

PozTransChecks::Outcome PozTransChecks::Check(std::optional<Money> quantity, std::optional<double> price)
{
    if (!Chosen()) {
        notice(QStringLiteral("Musisz wybrać walutę."));
        return {false, Field::Currency};
    }
    if (!quantity || *quantity <= Money()) {
        notice(QStringLiteral("Musisz wprowadzić poprawną ilość."));
        return {false, Field::Quantity};
    }
    if (!price || !(*price > 0)) {
        notice(QStringLiteral("Musisz wprowadzić poprawny kurs wymiany."));
        return {false, Field::Price};
    }
    const TKurs &rate = *Chosen();
    // A purchase's rate is checked before its cash, so a refused rate never reads the balance. A
    // sale's rate and stock are checked only after the threshold rule.
    if (m_kind == LineKind::Purchase && rateRefused(rate.buyRate, *price, m_params.BuyRateTolerance()))
        return {false, Field::Price};
    const Money value = Value(quantity, price);
    if (m_kind == LineKind::Purchase)
        if (const std::optional<QString> refusal = cashRefusal(value)) {
            notice(*refusal);
            return {};
        }
    // Without a threshold rule the result is 0 (kThresholdNoRate), which neither refuses the line
    // nor requires registration.
    const quint8 threshold = m_threshold ? m_threshold(value) : quint8(0);
    // CheckTransactionThreshold shows its own message before it refuses, so no notice is added
    // here.
    if (threshold == kThresholdRefused)
        return {};
    if (m_kind == LineKind::Sale && rateRefused(rate.sellRate, *price, m_params.SellRateTolerance()))
        return {false, Field::Price};
    if (m_kind == LineKind::Sale)
        if (const std::optional<QString> refusal = stockRefusal(*quantity)) {
            notice(*refusal);
            return {};
        }

    // The callback and the stored line get the price of a single unit; a price of 425 with a
    // multiplier of 100 becomes 4.25.
    const double unitPrice = *price / rate.multiplier;
    const int merged = m_callback ? m_callback(m_kind, rate.currency, *quantity, unitPrice) : 0;
    if (merged == kLineRefused)
        return {};
    // A line merged by the callback is not appended again; any other answer that was not a refusal
    // appends a new line.
    if (merged != kLineMerged)
        m_lines.AppendLine({m_kind, rate.currency, *quantity, unitPrice, rate.goldFlag == kGold});
    // Only an accepted line makes the transaction need registering.
    if (threshold == kThresholdRegister)
        m_lines.SetGiifRequired();
    return {true, Field::None};
}

} // namespace wx::trading
