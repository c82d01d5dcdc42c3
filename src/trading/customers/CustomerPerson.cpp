/*
 * Holds at most one GIIF person, natural or legal, in an owning pointer. Empty makes a fresh one,
 * Linked loads the one the customer's GF_ID or GP_ID names, and StoreFor saves it in the caller's
 * transaction and writes its id into the customer's link. The accessors look at the natural person
 * first, then the legal one, and otherwise give kGiifNone, an empty text or 0.
 */
#include "src/trading/customers/CustomerPerson.h"

#include "src/core/sql/WriteScope.h"
#include "src/giif/TGiifDb.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/trading/customers/KlienciRegisterDb.h"

namespace wx::trading {

// Defaulted here, where TGiifFizyczna and TGiifPrawna are complete types, because the unique_ptr
// members cannot be destroyed or move-assigned where those types are only declared.
CustomerPerson::CustomerPerson() = default;
CustomerPerson::~CustomerPerson() = default;
CustomerPerson::CustomerPerson(CustomerPerson &&) noexcept = default;
CustomerPerson &CustomerPerson::operator=(CustomerPerson &&) noexcept = default;

CustomerPerson CustomerPerson::Empty(int giifKind)
{
    CustomerPerson person;
    if (giifKind == kGiifNatural)
        person.m_natural = std::make_unique<giif::TGiifFizyczna>(giif::NewNaturalPerson());
    else if (giifKind == kGiifLegal)
        person.m_legal = std::make_unique<giif::TGiifPrawna>(giif::NewLegalPerson());
    return person;
}

CustomerPerson CustomerPerson::Linked(core::IDatabase &database, const KlientRecord &customer)
{
    CustomerPerson person;
    giif::TGiifDb persons(database);
    // A customer with both ids set loads only the natural person.
    if (customer.naturalPersonId)
        person.m_natural = persons.GetFizyczna(*customer.naturalPersonId);
    else if (customer.legalPersonId)
        person.m_legal = persons.GetPrawna(*customer.legalPersonId);
    return person;
}

int CustomerPerson::Kind() const
{
    return m_natural ? kGiifNatural : m_legal ? kGiifLegal : kGiifNone;
}

QString CustomerPerson::CustomerName() const
{
    return m_natural ? m_natural->GetDescription() : m_legal ? m_legal->NazwaPodmiotu : QString();
}

QString CustomerPerson::CustomerTaxId() const
{
    return m_natural ? m_natural->NIP : m_legal ? m_legal->NIP : QString();
}

qint64 CustomerPerson::Id() const
{
    return m_natural ? m_natural->Id : m_legal ? m_legal->Id : 0;
}

void CustomerPerson::RestoreId(qint64 id)
{
    if (m_natural)
        m_natural->Id = id;
    else if (m_legal)
        m_legal->Id = id;
}

void CustomerPerson::StoreFor(KlientRecord &customer, core::IDatabase &database, db::Transaction &transaction)
{
    if (!IsHeld())
        return;
    giif::TGiifDb persons(database);
    const core::TransactionBinding binding(transaction, {&persons});
    // IsHeld guaranteed one of the two pointers, so the else branch always has a legal person. The
    // link is read from the person after the save, so a new person's id goes into the customer.
    if (m_natural) {
        persons.SaveFizyczna(*m_natural);
        customer.naturalPersonId = m_natural->Id;
        customer.legalPersonId.reset();
    } else {
        persons.SavePrawna(*m_legal);
        customer.legalPersonId = m_legal->Id;
        customer.naturalPersonId.reset();
    }
}

} // namespace wx::trading
