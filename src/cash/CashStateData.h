#pragma once
// The data of the cash state window for one day: the office's state per
// currency (the stocktaking procedure with the window's derived columns), the
// day's PLN cash book and the day's currency deposits and withdrawals with their
// settlements; and what may be done with a cash-book document.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/core/sql/ISqlDataHelper.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wx::core {
class IDatabase;
}

namespace wx::cash {

// The footer of the cash book: only documents that count (STATUS = 1), split
// into the desk's cash (DEPOZYT = 0) and the deposits.
// "%1" the settlement's number, "%2" the outflow's "desk-number", "%3" its day.
inline const QString kBelongsToSettlement = QStringLiteral(
    "Dokument należy do rozliczenia nr %1 wypłaty dewiz %2 z dnia %3 - popraw lub usuń to rozliczenie w historii "
    "zasileń i odprowadzeń.");
// "%1" the operation's number, "%2" its account's name.
inline const QString kBelongsToOperation = QStringLiteral(
    "Dokument należy do operacji bankowej nr %1 na koncie %2 - usuń najpierw tę operację w operacjach na kontach "
    "bankowych.");

// "%1" the line as its history names it ("zasilenie 1-3/1 kasy nr 1 z dnia
// 2026-12-14"), "%2" the window that shows it.
inline const QString kBelongsToTransaction = QStringLiteral(
    "Dokument należy do operacji: %1 - anuluj ją w oknie „%2”, a dokument zostanie wycofany razem z nią.");
inline const QString kBelongsToCancelledTransaction = QStringLiteral(
    "Dokument należy do anulowanej operacji: %1 - usuń ją w oknie „%2”, a dokument zostanie usunięty razem z nią.");
// A document naming a transaction line that is no longer stored.
inline const QString kBelongsToMissingTransaction = QStringLiteral(
    "Dokument należy do transakcji, której nie ma już w bazie danych - nie można go wycofać osobno.");

struct CashBookTotals {
    Money przychod;
    Money rozchod;
    Money depositPrzychod;
    Money depositRozchod;
};

class CashStateData {
public:
    explicit CashStateData(core::IDatabase &database) : m_database(database) {}

    // The statements behind the lists, with their parameters: Stany (DATA1, DATA2,
    // NOGOLD), Kasa (DATA), Rozliczenia (D1, D2), RozliczeniaDetail (TRID).
    static const QString &StanySql();
    static const QString &KasaSql();
    static const QString &RozliczeniaSql();
    static const QString &RozliczeniaDetailSql();

    // `withGold` lists gold items too.
    db::RowSet Stany(const QDate &date, bool withGold) const;
    // The cash book of the day by number, with IDOPERACJI and the cashier's name.
    db::RowSet Kasa(const QDate &date) const;
    db::RowSet Rozliczenia(const QDate &from, const QDate &to) const;
    db::RowSet RozliczeniaDetail(qint64 trId) const;

    static CashBookTotals Totals(const db::RowSet &kasa);

    // Why a cash-book row may not be withdrawn on its own: the settlement or
    // bank operation it was written with while that still stands, the
    // transaction or deposit it belongs to; nothing when it may.
    std::optional<QString> DeleteRefusal(const db::Row &kasaRow) const;

private:
    core::IDatabase &m_database;
};

} // namespace wx::cash
