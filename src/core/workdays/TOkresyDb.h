#pragma once
// The accounting years (OKRESY): one row per year, written when the year is
// opened at the desk that opened it.

#include "src/core/sql/TSqlDataHelper.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wx::core {

// One accounting year; Null flags read as 0, a Null archive file as empty.
struct TOkres {
    qint16 ROK = 0;
    int NRKASY = 0;
    qint16 OTWARTY = 0;
    qint16 ZAMKNIETY = 0;
    qint16 ARCHIWUM = 0;
    QString PLIKARCHIWUM;
};

using TListaOkresow = QList<TOkres>;

class TOkresyDb : public TSqlDataHelper {
public:
    using TSqlDataHelper::TSqlDataHelper;

    // Every year, newest first.
    TListaOkresow GetPeriods();
    // Stores the year as neither closed nor archived; in the caller's transaction
    // when one is bound (WriteScope.h), else in one of its own that is committed.
    void InsertPeriod(const TOkres &period);
    // Replaces the lines by the years, newest first.
    void GetYears(QStringList &lines);
};

} // namespace wx::core
