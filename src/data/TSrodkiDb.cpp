#include "src/data/TSrodkiDb.h"

#include "src/core/settings/TAppParams.h"
#include "src/data/NullAsZero.h"

namespace wx::data {

namespace {

const QString kCashBalanceSql = QStringLiteral("select BZ from SRODKI WHERE DATA = :DATA");
const QString kDeskCashBalanceSql =
    QStringLiteral("select bz from stany_kasy where nrkasy = :nrkasy and data = :data and waluta = :waluta");

} // namespace

TSrodkiDb::TSrodkiDb(core::IDatabase &database, const core::TAppParams &params)
    : TSqlDataHelper(database)
    , m_params(params)
{
}

Money TSrodkiDb::GetCashBalance(const QDate &date)
{
    return MoneyOrZero(SelectValue(kCashBalanceSql, {{QStringLiteral("DATA"), date}}), QStringLiteral("BZ"));
}

Money TSrodkiDb::GetDeskCashBalance(const QDate &date)
{
    return MoneyOrZero(SelectValue(kDeskCashBalanceSql, {{QStringLiteral("nrkasy"), m_params.Login().DeskNo()},
                                                         {QStringLiteral("data"), date},
                                                         {QStringLiteral("waluta"), core::TAppParams::GetLocalCurrency()}}),
                       QStringLiteral("BZ"));
}

} // namespace wx::data
