#pragma once
// The purchases and sales of one day as the transaction history lists them,
// one row per line with its transaction's customer, GIIF kind, status,
// cashier and whether the fiscal log holds it; and the changes of a saved
// transaction's customer or GIIF person. The date and every value travel as
// bound parameters.

#include "src/core/sql/TSqlDataHelper.h"
#include "src/trading/customers/CustomerChoice.h"

#include <QDate>

namespace wx::trading {

class IGiifPersonStore;

class TransHistoryDb : public core::TSqlDataHelper {
public:
    explicit TransHistoryDb(core::IDatabase &database);

    // Columns: DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, WARTOSC,
    // NRKASJERA, TRID, BANK, KSR, KOSZT2, NRKASY2, LINKID, GIIF, GIIF_ID, KLIENT,
    // PRZELEW, STATUS, KASJER, FISCALID, KLIENT_NAZWA; ordered by desk, number
    // and line. A transaction with several fiscal log rows is listed once.
    void LoadDay(const QDate &date, db::RowSet &list);
    // The statement of LoadDay, with its one parameter :DATA.
    static const QString &DaySql();

    // The customer of a register customer (kind 0 in GIIF terms): id, the plain
    // name and the tax id, in one committed transaction.
    void SetCustomer(qint64 linkId, const CustomerChoice &customer);

    // Makes the person the transaction's customer, in one committed
    // transaction: the person itself first when `storePerson` (a new person gets
    // its id), then GIIF (the person's kind), GIIF_ID, the plain name and tax id,
    // no register customer; and the transaction's register row when it has none
    // yet, which completes a registration left open at the save. A failure
    // leaves the person's id as it was.
    void AttachGiifPerson(qint64 linkId, int giifKind, IGiifPersonStore &person, bool storePerson);
};

} // namespace wx::trading
