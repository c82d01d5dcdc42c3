#include "src/data/ReadKasaRow.h"

#include "platform/db/ValueConversion.h"
#include "src/data/NullAsZero.h"

namespace wx::data {

namespace {

std::optional<std::int64_t> optionalId(const db::Row &row, const QString &field)
{
    const QVariant &value = row.value(field);
    if (db::isNullValue(value))
        return std::nullopt;
    return value.toLongLong();
}

} // namespace

TOperacjaKasowa ReadKasaRow(const db::Row &query)
{
    TOperacjaKasowa operation;
    if (query.isEmpty())
        return operation;
    operation.Data = query.value(QStringLiteral("DATA")).toDate();
    operation.NrKasy = query.value(QStringLiteral("NRKASY")).toInt();
    operation.NrTrans = query.value(QStringLiteral("NRTRANS")).toInt();
    operation.Rodzaj = std::int16_t(query.value(QStringLiteral("RODZAJ")).toInt());
    operation.Kwota = MoneyOrZero(query.value(QStringLiteral("KWOTA")), QStringLiteral("KWOTA"));
    operation.Opis = query.value(QStringLiteral("OPIS")).toString();
    operation.Status = std::int16_t(query.value(QStringLiteral("STATUS")).toInt());
    operation.NrKasjera = query.value(QStringLiteral("NRKASJERA")).toInt();
    operation.Depozyt = std::int16_t(query.value(QStringLiteral("DEPOZYT")).toInt());
    operation.NrTransR = optionalId(query, QStringLiteral("NRTRANSR"));
    operation.TrId = optionalId(query, QStringLiteral("TRID"));
    operation.IdOperacji = optionalId(query, QStringLiteral("IDOPERACJI"));
    operation.Id = query.value(QStringLiteral("ID")).toLongLong();
    return operation;
}

} // namespace wx::data
