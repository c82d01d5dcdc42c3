#pragma once
// The data of the GIIF register window: the years there are, the active
// transactions of a year that carry a GIIF person (newest first) with their
// lines, and the obligated institution's identifier and NIP that the export
// writes (settings 155 and 160, or the office's own NIP while 160 is empty).

#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>
#include <QList>
#include <QString>

namespace wx::core {
class TAppParams;
}

namespace wx::giif {

struct GiifRegisterEntry {
    QDate date;
    int desk = 0;
    int number = 0;
    int bank = 0;
    bool paidByTransfer = false;
    int giifKind = 0;
    qint64 giifId = 0;
    qint64 linkId = 0;
    QString customerName;
    QString person; // GIIF_KLIENT: id, names and citizenship, or id, name and NIP
    QString symbol; // NR_TEXT: desk/number/YYYYMMDD and the identifier suffix
};

struct GiifRegisterLine {
    int lp = 0;
    int kind = 0;
    QString currency;
    QString quantity;
    QString rate;
    QString value;
    int status = 0;
};

class TGiifRejestrModel {
public:
    TGiifRejestrModel(core::IDatabase &database, const core::TAppParams &params);

    // Years of OKRESY, newest first.
    QList<int> Years();
    // 1 January to 31 December of the year, and the rows of that period.
    void SetYear(int year);
    QDate PeriodStart() const { return m_start; }
    QDate PeriodEnd() const { return m_end; }
    const QList<GiifRegisterEntry> &Entries() const { return m_entries; }
    // The lines of a transaction, in the order DATA, NRKASY2, NRTRANS.
    QList<GiifRegisterLine> Lines(qint64 linkId);
    void Reload();

    // "/" and setting 155 when that is set, else empty.
    QString Suffix() const;
    // Setting 160, or the office's own NIP while it is empty.
    QString NipText() const;

private:
    core::TSqlDataHelper m_sql;
    const core::TAppParams &m_params;
    QDate m_start;
    QDate m_end;
    QList<GiifRegisterEntry> m_entries;
};

// Setting 160, or the office's own NIP while it is empty: what the window shows
// and the export writes.
QString InstitutionNip(const core::TAppParams &params);

// The NIP as the ten-digit mask edit gives it: "_" as blanks, trimmed.
QString NipFromMaskText(const QString &maskText);

// What closing the register window (or exporting from it) stores: with a valid
// NIP, a changed NIP into setting 160 and a changed identifier into setting 155,
// both in one save: a refused write stores neither (and has been shown, with
// `whatNow` added) and leaves both at their stored values. Nothing without right
// 6 nor with an invalid NIP. Returns whether the settings now hold the two values.
bool StoreInstitutionSettings(core::TAppParams &params, const QString &identifier, const QString &nip,
                              bool mayChangeSettings, const QString &whatNow = {});

} // namespace wx::giif
