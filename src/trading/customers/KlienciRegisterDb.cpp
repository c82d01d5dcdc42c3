/*
 * Reads and writes KLIENCI rows through TSqlDataHelper, mapping them to and from KlientRecord.
 * Save and PersonData rely on CustomerPerson to load or store the linked GIIF person. Save and
 * Remove each run in one transaction that either commits or is undone before the exception is
 * passed on. Refusal checks a record's lengths without the database; Save itself does not call it.
 */
#include "src/trading/customers/KlienciRegisterDb.h"

#include "src/core/sql/WriteScope.h"
#include "src/trading/customers/KlienciDb.h"
#include "src/trading/customers/CustomerPerson.h"

namespace wx::trading {

namespace {

// The cast gives the bound text the length of a name, kSearchLength, so a search text up to that
// length is accepted.
const QString kNameSearch =
    QStringLiteral(" and NAZWA containing cast(:NAZWA as varchar(%1))").arg(KlienciDb::kSearchLength);

// An unset link is bound as Null, so the column is cleared rather than set to 0.
QVariant optionalId(const std::optional<qint64> &id)
{
    return id ? QVariant(*id) : QVariant();
}

// An empty tax id is stored as Null; Read gives it back as an empty text.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

KlienciRegisterDb::KlienciRegisterDb(core::IDatabase &database) : TSqlDataHelper(database) {}

void KlienciRegisterDb::LoadList(bool activeOnly, const std::optional<QString> &nameSearch, db::RowSet &list)
{
    QString sql = QStringLiteral("select * from KLIENCI where IDKLIENTA > 0");
    if (activeOnly)
        sql += QStringLiteral(" and AKTYWNY = 'A'");
    core::SqlParams params;
    // An empty search text adds no condition, the same as none.
    if (nameSearch && !nameSearch->isEmpty()) {
        sql += kNameSearch;
        params = {{QStringLiteral("NAZWA"), *nameSearch}};
    }
    sql += QStringLiteral(" order by VATID");
    SelectToMemData(sql, params, list);
}

std::optional<KlientRecord> KlienciRegisterDb::Read(qint64 id)
{
    const std::optional<core::NamedRow> row =
        SelectNamedRow(QStringLiteral("select IDKLIENTA, NAZWA, VATID, BANK, AKTYWNY, GF_ID, GP_ID from KLIENCI "
                                      "where IDKLIENTA = :ID"),
                       {{QStringLiteral("ID"), id}});
    if (!row)
        return std::nullopt;
    const auto value = [&](const char *field) { return NamedValue(*row, QString::fromLatin1(field)); };
    KlientRecord customer;
    customer.id = value("IDKLIENTA").toLongLong();
    customer.name = value("NAZWA").toString();
    customer.vatId = value("VATID").toString();
    customer.kind = value("BANK").toInt();
    // Any value other than "A", Null included, reads as inactive.
    customer.active = value("AKTYWNY").toString() == QStringLiteral("A");
    // A Null link leaves the optional unset, which is what IsLinked and CustomerPerson::Linked
    // test.
    if (!value("GF_ID").isNull())
        customer.naturalPersonId = value("GF_ID").toLongLong();
    if (!value("GP_ID").isNull())
        customer.legalPersonId = value("GP_ID").toLongLong();
    return customer;
}

std::optional<std::pair<QString, QString>> KlienciRegisterDb::PersonData(const KlientRecord &customer)
{
    const CustomerPerson person = CustomerPerson::Linked(Database(), customer);
    if (!person.IsHeld())
        return std::nullopt;
    return std::pair{person.CustomerName(), person.CustomerTaxId()};
}

std::optional<QString> KlienciRegisterDb::Refusal(const KlientRecord &customer)
{
    if (customer.name.trimmed().isEmpty())
        return QStringLiteral("Podaj nazwę klienta.");
    // Lengths count QString characters: a name of 513 is refused, while an empty tax id passes.
    if (customer.name.size() > kNameLength)
        return QStringLiteral("Nazwa klienta może mieć najwyżej %1 znaków.").arg(kNameLength);
    if (customer.vatId.size() > kVatIdLength)
        return QStringLiteral("Numer NIP może mieć najwyżej %1 znaków.").arg(kVatIdLength);
    return std::nullopt;
}

void KlienciRegisterDb::Save(KlientRecord &customer, CustomerPerson *entered)
{
    // With an entered person that person alone is used and the stored link is not loaded;
    // otherwise the linked person is read before the transaction opens, and may be none.
    const bool storePerson = entered != nullptr && entered->IsHeld();
    const CustomerPerson linked = storePerson ? CustomerPerson() : CustomerPerson::Linked(Database(), customer);
    const CustomerPerson &person = storePerson ? *entered : linked;
    // Copies kept so the catch can put back the record, including a generated id and the link ids,
    // and the person's id: a new customer returns to id 0 and a new person to 0.
    const KlientRecord before = customer;
    const qint64 personIdBefore = person.Id();
    try {
        core::WriteScope scope(Database(), {this});
        if (storePerson)
            entered->StoreFor(customer, Database(), scope.Transaction());
        // The person's name and tax id replace what was typed; for an entered person they are read
        // after its save.
        if (person.IsHeld()) {
            customer.name = person.CustomerName();
            customer.vatId = person.CustomerTaxId();
        }
        core::SqlParams params{{QStringLiteral("NAZWA"), customer.name},
                               {QStringLiteral("VATID"), textOrNull(customer.vatId)},
                               {QStringLiteral("BANK"), customer.kind},
                               {QStringLiteral("AKTYWNY"), customer.active ? QStringLiteral("A") : QStringLiteral("N")},
                               {QStringLiteral("GF_ID"), optionalId(customer.naturalPersonId)},
                               {QStringLiteral("GP_ID"), optionalId(customer.legalPersonId)}};
        // Id 0 means not yet stored; the generated id is written into the record before the
        // insert.
        if (customer.id == 0) {
            customer.id = GenId(QStringLiteral("GEN_KLIENT"));
            params.push_back({QStringLiteral("IDKLIENTA"), customer.id});
            ExecSQL(scope.Transaction(),
                    QStringLiteral("insert into KLIENCI (IDKLIENTA, NAZWA, VATID, BANK, AKTYWNY, GF_ID, GP_ID) "
                                   "values (:IDKLIENTA, :NAZWA, :VATID, :BANK, :AKTYWNY, :GF_ID, :GP_ID)"),
                    params);
        } else {
            params.push_back({QStringLiteral("IDKLIENTA"), customer.id});
            ExecSQL(scope.Transaction(),
                    QStringLiteral("update KLIENCI set NAZWA = :NAZWA, VATID = :VATID, BANK = :BANK, "
                                   "AKTYWNY = :AKTYWNY, GF_ID = :GF_ID, GP_ID = :GP_ID where IDKLIENTA = :IDKLIENTA"),
                    params);
        }
        scope.Commit();
    } catch (...) {
        customer = before;
        if (storePerson)
            entered->RestoreId(personIdBefore);
        throw;
    }
}

bool KlienciRegisterDb::Remove(qint64 id)
{
    // Ids 0 and below, the bearer and a new customer, are refused without touching the database.
    if (id <= 0)
        return false;
    StartTransaction();
    try {
        // The count is read in the same transaction as the delete or update it decides on.
        const qint64 uses =
            SelectValue(QStringLiteral("select count(*) from TRANSAKCJA_KLIENT where IDKLIENTA = :ID"),
                        {{QStringLiteral("ID"), id}})
                .toLongLong();
        const bool unused = uses == 0;
        ExecSQL(OwnTransaction(),
                unused ? QStringLiteral("delete from KLIENCI where IDKLIENTA = :ID")
                       : QStringLiteral("update KLIENCI set AKTYWNY = 'N' where IDKLIENTA = :ID"),
                {{QStringLiteral("ID"), id}});
        Commit();
        return unused;
    } catch (...) {
        // Any failure undoes the transaction and passes the exception on, so nothing is returned.
        Rollback();
        throw;
    }
}

} // namespace wx::trading
