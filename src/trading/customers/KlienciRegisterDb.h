#pragma once
// The customer register's reads and writes of table KLIENCI: the list (the
// bearer never in it), a new or changed customer, and removing one, which only
// sets a customer inactive once a transaction names it. Every typed text
// travels as a bound parameter.
//
// A customer linked to a GIIF person (GF_ID a natural person, GP_ID a legal
// one) takes its name and tax id from that person whenever it is saved: the
// person's own data wins over anything typed for the customer. A person entered
// or changed in the customer dialog is saved with the customer, in one
// transaction, and the customer linked to it.

#include "src/core/sql/NumberClash.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/trading/customers/CustomerChoice.h"

#include <optional>

namespace wx::trading {

class CustomerPerson;

// What the register's windows say when another desk held the customer through
// every try: nothing was written.
inline const QString kCustomerNotSavedLocked = core::NotDoneAnotherDeskHolds(QStringLiteral("Klienta nie zapisano"));
inline const QString kCustomerNotRemovedLocked = core::NotDoneAnotherDeskHolds(QStringLiteral("Klienta nie usunięto"));

struct KlientRecord {
    qint64 id = 0; // 0 for a customer not stored yet
    QString name;
    QString vatId;
    int kind = kOrdinaryCustomer;
    bool active = true;
    std::optional<qint64> naturalPersonId; // GF_ID
    std::optional<qint64> legalPersonId;   // GP_ID

    bool IsLinked() const { return naturalPersonId || legalPersonId; }
};

class KlienciRegisterDb : public core::TSqlDataHelper {
public:
    static constexpr int kNameLength = 512;
    static constexpr int kVatIdLength = 20;

    explicit KlienciRegisterDb(core::IDatabase &database);

    // Every column, by tax id; `nameSearch` matches names containing it in any
    // letter case.
    void LoadList(bool activeOnly, const std::optional<QString> &nameSearch, db::RowSet &list);
    std::optional<KlientRecord> Read(qint64 id);

    // The name and tax id the linked person gives: a natural person's
    // description (several lines) and tax id, a legal person's plain name and
    // tax id. Nothing for a customer without a person, or a person gone.
    std::optional<std::pair<QString, QString>> PersonData(const KlientRecord &customer);

    // A text that does not fit the register, or nothing.
    static std::optional<QString> Refusal(const KlientRecord &customer);

    // Inserts (id 0, a new id from GEN_KLIENT left in the record) or updates,
    // committed. A linked customer's name and tax id are taken from its person.
    // With `entered` holding a person, that person is stored first and becomes
    // the customer's link; a failure stores neither and leaves both records as
    // they were.
    void Save(KlientRecord &customer, CustomerPerson *entered = nullptr);
    // Deletes a customer no transaction names; sets any other inactive.
    // Returns true when the row was deleted.
    bool Remove(qint64 id);
};

} // namespace wx::trading
