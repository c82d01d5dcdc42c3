/*
 * Produces the PZ-KAN XML shipment in memory. PzkanLoadConfig reads the namespace attributes from
 * the ini file's xml section, with built-in defaults. PzkanCodeFitsXml guards the currency codes,
 * because each code becomes part of an element name. PzkanXmlDocument writes the root shipment
 * element, one report with the header, and one data element per table row, with amounts in whole
 * units. The bytes are returned, and writing them to a file is left to the caller.
 */
#include "src/reports/PzkanXml.h"

#include "lib/base/IniFile.h"
#include "lib/base/Money.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace wx::reports {

namespace {

const QString kSection = QStringLiteral("xml");
const QString kShipmentNamespace = QStringLiteral("http://www.nbp.pl/schema/2011_04_01/przesylka");

// Rounds with Money's own rounding to 0 decimals and prints the integer units; a Null field gives
// 0.
QString wholeUnits(const QVariant &value)
{
    const Money amount = value.isNull() ? Money() : value.value<Money>();
    return QString::number(amount.rounded(0).units());
}

} // namespace

PzkanXmlConfig PzkanLoadConfig(const QString &path)
{
    const IniFile ini(path);
    PzkanXmlConfig config;
    config.xmlnsPrz = ini.readString(kSection, QStringLiteral("xmlns_prz"), kShipmentNamespace);
    config.xmlnsTd =
        ini.readString(kSection, QStringLiteral("xmlns_td"), QStringLiteral("http://www.nbp.pl/schema/wspolne/typyDanych"));
    config.xmlnsTs = ini.readString(kSection, QStringLiteral("xmlns_ts"),
                                    QStringLiteral("http://www.nbp.pl/schema/wspolne/typySprawozdan"));
    config.xmlnsXsi =
        ini.readString(kSection, QStringLiteral("xmlns_xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    // The default location is the shipment namespace followed by a space and the same text with
    // ".xsd", the namespace and file pair that xsi:schemaLocation takes.
    config.xsiSchemaLocation = ini.readString(kSection, QStringLiteral("xsi_schemaLocation"),
                                              kShipmentNamespace + u' ' + kShipmentNamespace + QStringLiteral(".xsd"));
    // This fixed version stands unless the xmlns_xsi value carries its own version, which the
    // match below extracts.
    config.okresSprawozdawczy = QStringLiteral("2011_04_01");
    // Matches a non-space URI, then a quote, whitespace and okres_sprawozdawczy= with an
    // optionally quoted version. Group 1 becomes the URI and group 2 the version, and a plain URI
    // does not match and stays as read.
    static const QRegularExpression glued(QStringLiteral("^(\\S+)\"\\s+okres_sprawozdawczy=\"?([^\"]*)\"?$"));
    if (const QRegularExpressionMatch match = glued.match(config.xmlnsXsi); match.hasMatch()) {
        config.xmlnsXsi = match.captured(1);
        config.okresSprawozdawczy = match.captured(2);
    }
    return config;
}

bool PzkanCodeFitsXml(const QString &code)
{
    // Anchored at both ends, so lower case, digits or any other length fail, for example "usd" or
    // "USDT".
    static const QRegularExpression threeLetters(QStringLiteral("^[A-Z]{3}$"));
    return threeLetters.match(code).hasMatch();
}

QByteArray PzkanXmlDocument(const PzkanXmlConfig &config, const PzkanXmlHeader &header, const db::RowSet &table)
{
    // Every row is checked before any output, so an invalid code throws before the document is
    // begun.
    for (int row = 0; row < table.rowCount(); ++row)
        if (!PzkanCodeFitsXml(table.value(row, QStringLiteral("WALUTA")).toString()))
            throw std::invalid_argument("kod waluty nie nadaje się na nazwę elementu XML");

    QByteArray document;
    // The writer appends to the byte array, and the document is complete only after
    // writeEndDocument.
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("prz:przesylka"));
    xml.writeAttribute(QStringLiteral("xmlns:prz"), config.xmlnsPrz);
    xml.writeAttribute(QStringLiteral("xmlns:td"), config.xmlnsTd);
    xml.writeAttribute(QStringLiteral("xmlns:ts"), config.xmlnsTs);
    xml.writeAttribute(QStringLiteral("xmlns:xsi"), config.xmlnsXsi);
    xml.writeAttribute(QStringLiteral("okres_sprawozdawczy"), config.okresSprawozdawczy);
    xml.writeAttribute(QStringLiteral("xsi:schemaLocation"), config.xsiSchemaLocation);

    xml.writeStartElement(QStringLiteral("prz:sprawozdanie"));
    xml.writeAttribute(QStringLiteral("xsi:type"), QStringLiteral("ts:SprQPZ-KAN_LDType"));
    xml.writeAttribute(QStringLiteral("dataWypelnienia"), header.filledOn.toString(QStringLiteral("yyyy-MM-dd")));
    xml.writeStartElement(QStringLiteral("ts:naglowek"));
    xml.writeTextElement(QStringLiteral("td:regon"), header.regon);
    xml.writeTextElement(QStringLiteral("ts:nazwa"), header.companyName);
    // ts:dane is opened inside ts:naglowek, so the closing calls below run in the reverse order of
    // this nesting.
    xml.writeStartElement(QStringLiteral("ts:dane"));
    xml.writeAttribute(QStringLiteral("czyPuste"), QStringLiteral("false"));
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString code = table.value(row, QStringLiteral("WALUTA")).toString();
        const bool pln = code == QStringLiteral("PLN");
        // The element name is ts:wiersz followed by the code, for example ts:wierszUSD, which is
        // why codes must be three capitals.
        xml.writeStartElement(QStringLiteral("ts:wiersz") + code);
        // Picks the PLN field name on the PLN row and the currency field name on every other row.
        const auto field = [&](const char *currencyField, const char *plnField) {
            return wholeUnits(table.value(row, QString::fromLatin1(pln ? plnField : currencyField)));
        };
        xml.writeTextElement(QStringLiteral("ts:zakWaluty"), field("ZAK", "ZAKW"));
        xml.writeTextElement(QStringLiteral("ts:sprzWaluty"), field("SPR", "SPRW"));
        xml.writeTextElement(QStringLiteral("ts:stanGotowka"), field("STAN", "STANNBP"));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // ts:dane
    xml.writeEndElement(); // ts:naglowek
    xml.writeEndElement(); // prz:sprawozdanie
    xml.writeEndElement(); // prz:przesylka
    xml.writeEndDocument();
    return document;
}

} // namespace wx::reports
