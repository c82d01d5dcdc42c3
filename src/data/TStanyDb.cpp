#include "src/data/TStanyDb.h"

#include "src/core/settings/TAppParams.h"
#include "src/data/NullAsZero.h"

namespace wx::data {

namespace {

const QString kBalanceSql = QStringLiteral("SELECT BZ_CALC FROM STANY WHERE DATA = :DATA AND WALUTA = :WALUTA");
const QString kBalanceAndAvgRateSql =
    QStringLiteral("select BZ_CALC, BZW_CALC, KURS_SREDNI from STANY WHERE DATA = :DATA AND WALUTA = :WALUTA");
const QString kDeskBalanceSql =
    QStringLiteral("select BZ from STANY_KASY WHERE DATA = :DATA AND WALUTA = :WALUTA AND NRKASY = :NRKASY");
const QString kBalancesAndAvgRatesSql =
    QStringLiteral("select WALUTA, BZ_CALC, BZW_CALC, KURS_SREDNI from STANY WHERE DATA = :DATA");
const QString kDeskTransactionInfoSql =
    QStringLiteral("select ZAK, SPR, BZ from STANY_KASY WHERE DATA = :DATA AND WALUTA = :WALUTA AND NRKASY = :NRKASY");
const QString kTransactionInfoSql = QStringLiteral(
    "select ZAK, SPR, BZ_CALC, BZW_CALC, KURS_SREDNI from STANY WHERE DATA = :DATA AND WALUTA = :WALUTA");

Money moneyAt(const db::Row &row, int index)
{
    return MoneyOrZero(row.value(index), row.fields().at(index).name);
}

double doubleAt(const db::Row &row, int index)
{
    return DoubleOrZero(row.value(index), row.fields().at(index).name);
}

} // namespace

TStanyDb::TStanyDb(core::IDatabase &database, const core::TAppParams &params)
    : TSqlDataHelper(database)
    , m_params(params)
{
}

Money TStanyDb::GetBalance(const QString &currency, const QDate &date)
{
    return MoneyOrZero(SelectValue(kBalanceSql, {{QStringLiteral("DATA"), date}, {QStringLiteral("WALUTA"), currency}}),
                       QStringLiteral("BZ_CALC"));
}

TBalanceAndAvgRate TStanyDb::GetBalanceAndAvgRate(const QString &currency, const QDate &date)
{
    TBalanceAndAvgRate result;
    result.Waluta = currency;
    const QList<db::Row> rows =
        SelectRows(kBalanceAndAvgRateSql, {{QStringLiteral("DATA"), date}, {QStringLiteral("WALUTA"), currency}});
    if (rows.isEmpty())
        return result;
    result.Balance = moneyAt(rows.first(), 0);
    result.Value = moneyAt(rows.first(), 1);
    result.AvgRate = doubleAt(rows.first(), 2);
    return result;
}

Money TStanyDb::GetDeskBalance(const QString &currency, int desk, const QDate &date)
{
    return MoneyOrZero(SelectValue(kDeskBalanceSql, {{QStringLiteral("DATA"), date},
                                                     {QStringLiteral("WALUTA"), currency},
                                                     {QStringLiteral("NRKASY"), desk}}),
                       QStringLiteral("BZ"));
}

TBalanceAndAvgRates TStanyDb::GetBalancesAndAvgRates(const QDate &date)
{
    m_rates.clear();
    ForEachRow(kBalancesAndAvgRatesSql, {{QStringLiteral("DATA"), date}},
               [this](int recordNumber, int recordCount, const db::Row &row) {
                   if (recordNumber == 1)
                       m_rates.resize(recordCount);
                   TBalanceAndAvgRate &rate = m_rates[recordNumber - 1];
                   rate.Waluta = row.value(0).toString();
                   rate.Balance = moneyAt(row, 1);
                   rate.Value = moneyAt(row, 2);
                   rate.AvgRate = doubleAt(row, 3);
               });
    return m_rates;
}

TTransactionInfo TStanyDb::GetDeskTransactionInfo(const QString &currency, const QDate &date)
{
    TTransactionInfo info;
    info.Waluta = currency;
    const QList<db::Row> rows = SelectRows(kDeskTransactionInfoSql, {{QStringLiteral("DATA"), date},
                                                                     {QStringLiteral("WALUTA"), currency},
                                                                     {QStringLiteral("NRKASY"), m_params.Login().DeskNo()}});
    if (rows.isEmpty())
        return info;
    info.Zak = moneyAt(rows.first(), 0);
    info.Spr = moneyAt(rows.first(), 1);
    info.Balance = moneyAt(rows.first(), 2);
    return info;
}

TTransactionInfo TStanyDb::GetTransactionInfo(const QString &currency, const QDate &date)
{
    TTransactionInfo info;
    info.Waluta = currency;
    const QList<db::Row> rows =
        SelectRows(kTransactionInfoSql, {{QStringLiteral("DATA"), date}, {QStringLiteral("WALUTA"), currency}});
    if (rows.isEmpty())
        return info;
    info.Zak = moneyAt(rows.first(), 0);
    info.Spr = moneyAt(rows.first(), 1);
    info.Balance = moneyAt(rows.first(), 2);
    info.Value = moneyAt(rows.first(), 3);
    info.AvgRate = doubleAt(rows.first(), 4);
    return info;
}

} // namespace wx::data
