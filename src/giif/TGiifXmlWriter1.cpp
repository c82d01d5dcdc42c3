/*
 * Builds the authority's XML document for one line of a GIIF transaction into a byte array, and
 * writes each line's document to its own file. Document checks the subject and the line kind
 * before writing any output. It then nests the header, the Karta with its two amounts, and a
 * person block chosen by the subject's dynamic type; DocumentWriter supplies the plain and
 * namespace-typed element helpers for this. FileName builds the name from the institution's id and
 * the transaction's link number, WriteFile stores one document owner-only, and WriteAll repeats
 * that for each line in order. The writer keeps references to the transaction and the institution,
 * so both must outlive it.
 */
#include "src/giif/TGiifXmlWriter1.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/Exceptions.h"
#include "src/giif/GiifError.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"

#include <QDir>
#include <QXmlStreamWriter>

namespace wx::giif {

namespace {

// The authority's published template of the document and its GIIF types schema.
const QString kDocumentNamespace = QStringLiteral("http://crd.gov.pl/wzor/2019/06/11/7926/");
const QString kTypesNamespace = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2018/10/10/giif/typy/");

const QString kPoland = QStringLiteral("PL");
// The only two line kinds Document accepts; a line of any other kind throws GiifError before any
// output is produced.
constexpr int kPurchase = 1;
constexpr int kSale = 2;

// Wraps QXmlStreamWriter writing into the caller's byte array, which must outlive it. Plain
// elements fall into the document's default namespace and typed ones into the types namespace,
// which Document declares with the prefix "t". Every open needs a matching close; the person and
// address helpers close what they open.
class DocumentWriter {
public:
    explicit DocumentWriter(QByteArray &target) : m_xml(&target) { m_xml.setAutoFormatting(true); }

    QXmlStreamWriter &xml() { return m_xml; }

    void text(const QString &name, const QString &value) { m_xml.writeTextElement(name, value); }
    void typed(const QString &name, const QString &value) { m_xml.writeTextElement(kTypesNamespace, name, value); }
    void open(const QString &name) { m_xml.writeStartElement(name); }
    void openTyped(const QString &name) { m_xml.writeStartElement(kTypesNamespace, name); }
    void close() { m_xml.writeEndElement(); }

    // Writes a Kwota and Jednostka pair under the named element, with the amount in
    // GiifAmountText's shortest form, so 430 units are written as "430".
    void amount(const QString &name, Money value, const QString &unit)
    {
        open(name);
        text(QStringLiteral("Kwota"), GiifAmountText(value));
        text(QStringLiteral("Jednostka"), unit);
        close();
    }

    // Kraj, Miejscowosc, KodPocztowy (KodPL for Poland, else Kod), Ulica.
    void address(const QString &name, const QString &country, const QString &town, const QString &postalCode,
                 const QString &street)
    {
        openTyped(name);
        typed(QStringLiteral("Kraj"), country);
        typed(QStringLiteral("Miejscowosc"), town);
        openTyped(QStringLiteral("KodPocztowy"));
        // The postal code element is "KodPL" only when the country is exactly "PL"; any other
        // text, an empty country included, gives "Kod".
        typed(country == kPoland ? QStringLiteral("KodPL") : QStringLiteral("Kod"), postalCode);
        close();
        typed(QStringLiteral("Ulica"), street);
        close();
    }

    void identityDocument(const QString &kind, const QString &number)
    {
        openTyped(QStringLiteral("DokumentTozsamosci"));
        typed(QStringLiteral("RodzajDokumentu"), kind);
        typed(QStringLiteral("SeriaINumerDokumentu"), number);
        close();
    }

    // Closes the two elements it opens and leaves the caller's TrZlecanaPrzezKlienta open. The
    // DzialalnoscGosp block with the business name, NIP and address appears only when Firma is
    // non-empty, while other empty fields still yield empty elements.
    void naturalPerson(const TGiifFizyczna &p)
    {
        open(QStringLiteral("ZleceniodawcaOsobaFizyczna"));
        open(QStringLiteral("OsFizycznaKlientIO"));
        typed(QStringLiteral("ImiePierwsze"), p.Imie);
        typed(QStringLiteral("ImieDrugie"), p.DrugieImie);
        typed(QStringLiteral("Nazwisko"), p.Nazwisko);
        typed(QStringLiteral("Obywatelstwo"), p.Obywatelstwo);
        typed(QStringLiteral("PESEL"), p.Pesel);
        identityDocument(p.DowId, p.DowIdNumer);
        address(QStringLiteral("AdresZamieszkania"), p.AdresKraj, p.AdresMiejsce, p.AdresKodP, p.AdresUlica);
        typed(QStringLiteral("KrajUrodzeniaOsoby"), p.KrajUrodzenia);
        if (!p.Firma.isEmpty()) {
            openTyped(QStringLiteral("DzialalnoscGosp"));
            typed(QStringLiteral("NazwaFirmy"), p.Firma);
            typed(QStringLiteral("NIP"), p.NIP);
            address(QStringLiteral("Adres"), p.FirmaKraj, p.FirmaMiejsce, p.FirmaKodP, p.FirmaUlica);
            close();
        }
        close();
        close();
    }

    // Writes the entity block and then its authorised person, each closed before returning; the
    // person part has no second name and no home address.
    void legalPerson(const TGiifPrawna &p)
    {
        open(QStringLiteral("ZleceniodawcaOsobaPrawna"));
        open(QStringLiteral("OsPrawnaKlientIO"));
        typed(QStringLiteral("firma"), p.NazwaPodmiotu);
        typed(QStringLiteral("FormaOrganizacyjna"), p.OsobowoscPrawna);
        address(QStringLiteral("AdresPodmiotu"), p.AdresKraj, p.AdresMiejsce, p.AdresKodP, p.AdresUlica);
        typed(QStringLiteral("PodmiotNIP"), p.NIP);
        close();
        open(QStringLiteral("OsPrawnaOsobaUpowazniona"));
        typed(QStringLiteral("ImiePierwsze"), p.Imie);
        typed(QStringLiteral("Nazwisko"), p.Nazwisko);
        typed(QStringLiteral("Obywatelstwo"), p.Obywatelstwo);
        typed(QStringLiteral("PESEL"), p.Pesel);
        identityDocument(p.DowId, p.DowIdNumer);
        typed(QStringLiteral("KrajUrodzeniaOsoby"), p.KrajUrodzenia);
        close();
        close();
    }

private:
    QXmlStreamWriter m_xml;
};

// Only letters, digits, "-" and "_" of the identifier reach the file name.
QString fileNameCharacters(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            kept.append(c);
    }
    return kept;
}

} // namespace

// Relies on the text having a decimal point: trailing zeros are cut, then a point left with
// nothing after it, so "12.5000" gives "12.5" and "0.0000" gives "0".
QString GiifAmountText(Money amount)
{
    QString text = amount.toString(Money::kScale);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

TGiifXmlWriter1::TGiifXmlWriter1(const GiifExportTransaction &transaction, const TInstytucjaObowiazana &institution)
    : m_transaction(transaction), m_institution(institution)
{
}

// The LP suffix is added only for a transaction of more than one line, so for example id "AB/1",
// link 77 and LP 2 of two lines give "AB1_77_2.xml", while a single line gives "AB1_77.xml". The
// line must be a valid index into the lines.
QString TGiifXmlWriter1::FileName(int line) const
{
    QString name = fileNameCharacters(m_institution.Id()) + u'_' + QString::number(m_transaction.linkId);
    if (m_transaction.lines.size() > 1)
        name += u'_' + QString::number(m_transaction.lines.at(line).lp);
    return name + QStringLiteral(".xml");
}

// Both checks run before the writer is created, so a throw leaves no partial document.
// dynamic_cast of a null subject gives null for both kinds, so a missing subject throws as well.
QByteArray TGiifXmlWriter1::Document(int line) const
{
    const GiifExportLine &l = m_transaction.lines.at(line);
    const auto *natural = dynamic_cast<const TGiifFizyczna *>(m_transaction.subject);
    const auto *legal = dynamic_cast<const TGiifPrawna *>(m_transaction.subject);
    if (natural == nullptr && legal == nullptr)
        throw GiifError(QStringLiteral("Brak informacji o dysponecie transakcji."));
    if (l.kind != kPurchase && l.kind != kSale)
        throw GiifError(QStringLiteral("Raportujemy tylko zakup i sprzedaż."));

    QByteArray bytes;
    DocumentWriter w(bytes);
    QXmlStreamWriter &xml = w.xml();
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Dokument"));
    // Declaring the default namespace on the root puts every later plain element into the document
    // namespace, and typed elements get the "t" prefix.
    xml.writeDefaultNamespace(kDocumentNamespace);
    xml.writeNamespace(kTypesNamespace, QStringLiteral("t"));
    xml.writeAttribute(QStringLiteral("nipIO"), m_institution.Nip());
    // OpisDokumentu and DaneDokumentu are always written as empty elements.
    xml.writeEmptyElement(QStringLiteral("OpisDokumentu"));
    xml.writeEmptyElement(QStringLiteral("DaneDokumentu"));
    w.open(QStringLiteral("TrescDokumentu"));
    xml.writeAttribute(QStringLiteral("rodzaj"), QStringLiteral("inny"));
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("text/xml"));
    xml.writeAttribute(QStringLiteral("kodowanie"), QStringLiteral("XML"));
    w.open(QStringLiteral("Karta"));
    // The line's identifier is the transaction's document id followed by its LP, so document id
    // "ABC" and LP 3 give "ABC/3".
    w.text(QStringLiteral("IdentyfikatorTr"), m_transaction.documentId + u'/' + QString::number(l.lp));
    w.text(QStringLiteral("DataTr"), m_transaction.date.toString(QStringLiteral("yyyy-MM-dd")));
    const QString pln = QStringLiteral("PLN");
    // What the customer hands over, then what the customer receives.
    if (l.kind == kPurchase) {
        // For a purchase the foreign quantity in the line's currency comes first and the PLN value
        // second; the sale branch swaps the two.
        w.amount(QStringLiteral("KwotaPrzed"), l.quantity, l.currency);
        w.amount(QStringLiteral("KwotaPo"), l.value, pln);
    } else {
        w.amount(QStringLiteral("KwotaPrzed"), l.value, pln);
        w.amount(QStringLiteral("KwotaPo"), l.quantity, l.currency);
    }
    // These codes are the same for every line whatever its kind, and Uwagi is written empty.
    w.text(QStringLiteral("KodRodzajuTr"), QStringLiteral("06"));
    w.text(QStringLiteral("SposobWydaniaDysp"), QStringLiteral("1"));
    w.text(QStringLiteral("Uwagi"), QString());
    // TrZlecanaPrzezKlienta, Karta, TrescDokumentu and Dokument stay open here; writeEndDocument
    // closes every element still open.
    w.open(QStringLiteral("TrZlecanaPrzezKlienta"));
    if (natural != nullptr)
        w.naturalPerson(*natural);
    else
        w.legalPerson(*legal);
    xml.writeEndDocument();
    return bytes;
}

// The document is built before the folder is created, so a GiifError leaves the disk untouched.
// mkpath also returns true when the folder already exists.
QString TGiifXmlWriter1::WriteFile(const QString &folder, int line) const
{
    const QByteArray document = Document(line);
    if (!QDir().mkpath(folder))
        throw InOutError(QStringLiteral("Nie można utworzyć folderu %1").arg(QDir::toNativeSeparators(folder)));
    const QString path = QDir(folder).filePath(FileName(line));
    // The file holds a person's PESEL and document numbers.
    writeFileAtomically(path, document, FileReaders::OwnerOnly);
    return path;
}

// Stops at the first throw: files already written for earlier lines stay on disk and their paths
// are not returned. With no lines it returns an empty list and creates no folder.
QStringList TGiifXmlWriter1::WriteAll(const QString &folder) const
{
    QStringList paths;
    for (int line = 0; line < m_transaction.lines.size(); ++line)
        paths.append(WriteFile(folder, line));
    return paths;
}

} // namespace wx::giif
