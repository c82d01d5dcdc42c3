#pragma once
// The PZ-KAN report's XML file for the central bank: the shipment with one
// report of the office (REGON number and name) and one row per currency, the
// whole numbers of the PZKAN table. The namespaces and the schema location
// come from "pzkan.cfg" (section xml) in the support folder.

#include "platform/db/RowSet.h"

#include <QDate>
#include <QString>

namespace wx::reports {

struct PzkanXmlConfig {
    QString xmlnsPrz, xmlnsTd, xmlnsTs, xmlnsXsi, xsiSchemaLocation;
    // The schema version of the shipment, an attribute of the root element.
    QString okresSprawozdawczy;
};

// The values of `path`, the defaults for a missing file or key. A "xmlns_xsi"
// that carries the schema version glued behind the URI (as older files did) is
// split into the URI and the version.
PzkanXmlConfig PzkanLoadConfig(const QString &path);

struct PzkanXmlHeader {
    QString regon;
    QString companyName;
    QDate filledOn;
};

// True for a code that may become part of an element name: three letters A-Z.
bool PzkanCodeFitsXml(const QString &code);

// The document for the rows of `table` in its order: a currency row gives ZAK,
// SPR and STAN, the "PLN" row ZAKW, SPRW and STANNBP, each rounded to whole
// units half away from zero. std::invalid_argument for a row whose code does
// not fit an element name.
QByteArray PzkanXmlDocument(const PzkanXmlConfig &config, const PzkanXmlHeader &header, const db::RowSet &table);

} // namespace wx::reports
