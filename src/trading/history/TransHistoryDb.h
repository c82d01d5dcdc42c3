#pragma once
// The purchases and sales of one day as the transaction history lists them,
// one row per line with its transaction's customer, GIIF kind, status,
// cashier and whether the fiscal log holds it; and the changes of a saved
// transaction's customer. The date and every value travel as bound parameters.

#include "src/core/sql/TSqlDataHelper.h"
#include "src/trading/CustomerChoice.h"

#include <QDate>

namespace wx::trading {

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
};

} // namespace wx::trading
