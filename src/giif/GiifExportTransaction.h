#pragma once
// What the GIIF export reads of a saved transaction: its lines, date, document
// id, link number and the registered person. The transaction print model fills
// it; the writer needs nothing else, so it is tested without a database.

#include "lib/base/Money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace wx::giif {

class TGiifPodmiot;

struct GiifExportLine {
    int lp = 0;
    int kind = 0; // RODZAJ: 1 purchase, 2 sale
    QString currency;
    Money quantity; // ILOSC, in the currency
    Money value;    // WARTOSC, in PLN
};

struct GiifExportTransaction {
    QDate date;
    QString documentId;
    qint64 linkId = 0;
    QList<GiifExportLine> lines;
    const TGiifPodmiot *subject = nullptr; // not owned; nullptr when none was registered
};

} // namespace wx::giif
