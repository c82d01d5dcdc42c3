/*
 * Builds the amount text of a bank operation or a settlement, from an in-memory record or from a
 * row read by id, and passes it to data::SaveAmountText. Operations go through operationText,
 * which puts the exchange value on the line only for an exchange whose value is nonzero.
 * Settlements always pass their value under the outflow kind. The stored variants return an empty
 * string when no row matches the id.
 */
#include "src/bank/BankSaveAmounts.h"

#include "src/bank/BankValues.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/data/SaveAmountText.h"

namespace wx::bank {

namespace {

// The operation kind that marks an exchange; compared with TOperacjaBankowa::kind and with the
// RODZAJ column.
constexpr std::uint8_t kExchangeKind = 2;
// Every settlement line is written with this kind as its first field.
constexpr int kOutflowKind = 6;

// Left join: an operation whose account row is gone still yields a row, and its Null WALUTA reads
// as an empty currency.
const QString kStoredOperationSql = QStringLiteral(
    "select o.KWOTA, k.WALUTA, o.RODZAJ, o.WARTOSC_WYMIANY from KONTO_OPERACJE o left join KONTO k on (k.IDKONTA = "
    "o.IDKONTA) where o.IDOPERACJI = :ID");
const QString kStoredSettlementSql =
    QStringLiteral("select ILOSC, WALUTA, WARTOSC from ROZLICZENIA where ID = :ID");

QString operationText(Money amount, const QString &currency, bool exchange, Money exchangeValue)
{
    // Kind 0 and no value give a plain amount; the value is added only in the exchange case below.
    data::SavedLine line{0, currency, amount, std::nullopt};
    if (exchange && !exchangeValue.isZero())
        line.value = exchangeValue;
    return data::SaveAmountText(line);
}

} // namespace

QString OperationAmountText(core::IDatabase &database, const TOperacjaBankowa &operation)
{
    return operationText(operation.amount, TKontaBankoweDb(database).GetCurrency(operation.accountId),
                         operation.kind == kExchangeKind, MoneyOf(operation.exchangeValue));
}

QString StoredOperationAmountText(core::IDatabase &database, std::int64_t operationId)
{
    const std::optional<db::Row> row =
        core::TSqlDataHelper(database).SelectRow(kStoredOperationSql, {{QStringLiteral("ID"), qint64(operationId)}});
    if (!row)
        return {};
    // Columns follow the select order KWOTA, WALUTA, RODZAJ, WARTOSC_WYMIANY, and a Null amount
    // reads as 0 through MoneyOf.
    return operationText(MoneyOf((*row)[0]), (*row)[1].toString(), (*row)[2].toInt() == kExchangeKind,
                         MoneyOf((*row)[3]));
}

QString SettlementAmountText(const RozliczenieSettlement &settlement)
{
    return data::SaveAmountText({kOutflowKind, settlement.currency, settlement.quantity, settlement.value});
}

QString StoredSettlementAmountText(core::IDatabase &database, std::int64_t settlementId)
{
    const std::optional<db::Row> row =
        core::TSqlDataHelper(database).SelectRow(kStoredSettlementSql, {{QStringLiteral("ID"), qint64(settlementId)}});
    if (!row)
        return {};
    // ILOSC is column 0 and WALUTA column 1, so the argument order here differs from the select's.
    return data::SaveAmountText({kOutflowKind, (*row)[1].toString(), MoneyOf((*row)[0]), MoneyOf((*row)[2])});
}

} // namespace wx::bank
