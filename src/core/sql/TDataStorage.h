#pragma once
// The storage service over the database service: the named statements of
// "sql.xml" in the support folder (loaded once, at creation) and the fixed
// queries of IStorageInterface. Reads run in a short read-only transaction of
// their own; CurrencyExists and NextGoldId read in a read-write one.

#include "src/core/connection/IDatabase.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/core/sql/TXmlContainer.h"

#include <functional>

namespace wx::core {

class TDataStorage : public IStorageInterface {
public:
    // The logged-in cashier's id, written into the rate rows it creates.
    using CashierSource = std::function<int()>;

    // "sql.xml" in the support folder.
    static QString standardSqlFile();

    TDataStorage(IDatabase &database, CashierSource loggedInCashier, const QString &sqlFile = standardSqlFile());

    const TXmlContainer &Container() const { return m_container; }

    QString NextGoldId() override;
    void EnsureStockRow(const QString &currency, const QDate &date) override;
    void EnsureRateRow(const QString &currency, const QDate &date) override;
    std::optional<db::Row> GetCurrencyModel() override;
    bool CurrencyExists(const QString &currency) override;
    bool DayExists(const QDate &date) override;
    Money GetBalance(const QString &currency, const QDate &date) override;
    DepositKpKwPln GetDepositKpKwPln(const QDate &date) override;
    QDate FirstDayOfYear(int year) override;
    QString GetSql(const QString &key) override;
    QString GetCashierName(int cashierId) override;
    bool GetLastStock(const QString &currency, const QDate &date, Money &quantity, Money &value) override;
    int TransactionCount(const QDate &date) override;
    db::RowSet &GetCashiers() override { return m_cashiers; }
    void LoadActiveCashiers(db::RowSet &table) override;
    void ListCurrencies(QStringList &list, bool withoutLocal, const QDate &date) override;
    // Each item shows the code and holds it as its short description in Qt::UserRole.
    void FillCurrencyCheckCombo(QStandardItemModel &items, bool withoutLocal, const QDate &date) override;
    void RefreshCashiers() override;
    void LoadCurrencies(db::RowSet &table) override;
    void LoadDaysOfMonth(int year, int month, db::RowSet &table) override;

private:
    // The rows of the statement read in a read-write transaction of its own.
    QList<db::Row> selectInWriteTransaction(const QString &sql, const SqlParams &params);
    // Checks with `checkKey` whether the currency has its row for the date and,
    // when not and the date is a working day, inserts it with `insertKey`, all in
    // one write transaction.
    void ensureDayRow(const QString &checkKey, const QString &insertKey, const QString &currency, const QDate &date,
                      const SqlParams &insertExtras);

    IDatabase &m_database;
    CashierSource m_loggedInCashier;
    TXmlContainer m_container;
    TSqlDataHelper m_sql;
    db::RowSet m_cashiers;
};

} // namespace wx::core
