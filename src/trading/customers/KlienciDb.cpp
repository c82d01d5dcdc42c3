#include "src/trading/customers/KlienciDb.h"

#include "src/core/sql/WriteScope.h"

namespace wx::trading {

namespace {

// Banks are kind 1; "not banks" are the ordinary customers, kind 0 (Null counts
// as 0), without non-residents (2) and politically exposed persons (3).
const QString kBanksOnly = QStringLiteral(" and BANK = 1");
const QString kNoBanks = QStringLiteral(" and coalesce(BANK, 0) = 0");
const QString kActiveOnly = QStringLiteral(" and AKTYWNY = 'A'");
// CONTAINING ignores letter case; STARTING WITH does not. Neither knows wildcards.
// The text is typed at the length of a name: without the casts the server would
// take it at the length of the column and refuse a text longer than a tax id.
const QString kSearch = QStringLiteral(" and (NAZWA containing cast(:NAZWA as varchar(%1))"
                                       " or VATID starting with cast(:NIP as varchar(%1)))")
                            .arg(KlienciDb::kSearchLength);

const QString kSelectCustomer =
    QStringLiteral("select IDKLIENTA, NAZWA, VATID from KLIENCI where IDKLIENTA = :IDKLIENTA");
const QString kInsertCustomer = QStringLiteral(
    "insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK) values (:IDKLIENTA, :NAZWA, :VATID, 0)");

} // namespace

KlienciDb::KlienciDb(core::IDatabase &database) : TSqlDataHelper(database) {}

void KlienciDb::LoadList(const Filter &filter, db::RowSet &list)
{
    QString sql = QStringLiteral("select * from KLIENCI where IDKLIENTA > 0");
    if (filter.banks)
        sql += *filter.banks ? kBanksOnly : kNoBanks;
    if (filter.activeOnly)
        sql += kActiveOnly;
    core::SqlParams params;
    if (filter.search) {
        sql += kSearch;
        params = {{QStringLiteral("NAZWA"), *filter.search}, {QStringLiteral("NIP"), *filter.search}};
    }
    sql += QStringLiteral(" order by VATID");
    SelectToMemData(sql, params, list);
}

CustomerChoice KlienciDb::FindOrAdd(db::Transaction &transaction, const CustomerChoice &customer)
{
    const core::TransactionBinding borrowed(transaction, {this});
    CustomerChoice stored = customer;
    if (customer.id != kNewCustomerId) {
        const std::optional<db::Row> row = SelectRow(kSelectCustomer, {{QStringLiteral("IDKLIENTA"), customer.id}});
        if (row) {
            stored.name = row->value(1).toString();
            stored.vatId = row->value(2).toString();
            return stored;
        }
    }
    stored.id = GenId(QStringLiteral("GEN_KLIENT"));
    ExecSQL(transaction, kInsertCustomer,
            {{QStringLiteral("IDKLIENTA"), stored.id},
             {QStringLiteral("NAZWA"), customer.name},
             {QStringLiteral("VATID"), customer.vatId}});
    return stored;
}

} // namespace wx::trading
