/*
 * Implements IStorageInterface so that CurrencyExists answers from the currencies set and logs
 * each symbol to asked; a test can check both the verdict and which symbols were looked up. Every
 * other override returns an empty, false or zero value, or does nothing. GetCashiers hands out a
 * reference to one member RowSet that this class never fills.
 */
#pragma once
// A storage service that knows only a set of currency symbols, for the edit
// dialog's existence check; everything else answers nothing.

#include "src/core/hub/IStorageInterface.h"

#include <QSet>

class FakeStorage : public wx::core::IStorageInterface {
public:
    // The set is moved in; with the default, no currency exists.
    explicit FakeStorage(QSet<QString> currencies = {}) : currencies(std::move(currencies)) {}

    QSet<QString> currencies;
    // The symbols CurrencyExists was asked about, in order.
    QStringList asked;

    // Records the symbol before answering, so asked also holds lookups that returned false,
    // repeats included.
    bool CurrencyExists(const QString &currency) override
    {
        asked << currency;
        return currencies.contains(currency);
    }

    QString NextGoldId() override { return {}; }
    void EnsureStockRow(const QString &, const QDate &) override {}
    void EnsureRateRow(const QString &, const QDate &) override {}
    std::optional<wx::db::Row> GetCurrencyModel() override { return std::nullopt; }
    bool DayExists(const QDate &) override { return false; }
    wx::Money GetBalance(const QString &, const QDate &) override { return {}; }
    wx::core::DepositKpKwPln GetDepositKpKwPln(const QDate &) override { return {}; }
    QDate FirstDayOfYear(int) override { return {}; }
    QString GetSql(const QString &) override { return {}; }
    QString GetCashierName(int) override { return {}; }
    // Leaves both Money outputs as they were and reports false.
    bool GetLastStock(const QString &, const QDate &, wx::Money &, wx::Money &) override { return false; }
    int TransactionCount(const QDate &) override { return 0; }
    wx::db::RowSet &GetCashiers() override { return m_cashiers; }
    void LoadActiveCashiers(wx::db::RowSet &) override {}
    // Empties the caller's list rather than leaving it as passed.
    void ListCurrencies(QStringList &list, bool, const QDate &) override { list.clear(); }
    void FillCurrencyCheckCombo(QStandardItemModel &, bool, const QDate &) override {}
    void RefreshCashiers() override {}
    void LoadCurrencies(wx::db::RowSet &) override {}
    void LoadDaysOfMonth(int, int, wx::db::RowSet &) override {}

private:
    wx::db::RowSet m_cashiers;
};
