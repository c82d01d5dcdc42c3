#include "src/giif/TGiifFizyczna.h"

#include <QHash>

namespace wx::giif {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kHomeCountry = QStringLiteral("PL");

} // namespace

TGiifFizyczna::TGiifFizyczna() : TGiifPodmiot(InitFieldMap()) {}

QStringList TGiifFizyczna::InitFieldMap()
{
    return {
        QStringLiteral("Id=id"),
        QStringLiteral("Nazwisko=nazwisko"),
        QStringLiteral("Imie=imie"),
        QStringLiteral("DrugieImie=drugie_imie"),
        QStringLiteral("Obywatelstwo=obywatelstwo"),
        QStringLiteral("KrajUrodzenia=kraj_ur"),
        QStringLiteral("AdresKraj=adres_kraj"),
        QStringLiteral("AdresUlica=adres_ulica"),
        QStringLiteral("AdresKodP=adres_kodp"),
        QStringLiteral("AdresMiejsce=adres_miejsce"),
        QStringLiteral("Pesel=pesel"),
        QStringLiteral("DowId=dowod"),
        QStringLiteral("DowIdNumer=dowod_numer"),
        QStringLiteral("DataUr=data_ur"),
        QStringLiteral("Firma=firma"),
        QStringLiteral("FirmaMiejsce=firma_miejsce"),
        QStringLiteral("FirmaUlica=firma_ulica"),
        QStringLiteral("FirmaKodP=firma_kodp"),
        QStringLiteral("FirmaKraj=firma_kraj"),
        QStringLiteral("NIP=firma_nip"),
        QStringLiteral("Uwagi=uwagi"),
    };
}

TGiifPodmiot::PropertySlot TGiifFizyczna::FindProperty(const QString &name)
{
    static const QHash<QString, QString TGiifFizyczna::*> texts = {
        {QStringLiteral("Nazwisko"), &TGiifFizyczna::Nazwisko},
        {QStringLiteral("Imie"), &TGiifFizyczna::Imie},
        {QStringLiteral("DrugieImie"), &TGiifFizyczna::DrugieImie},
        {QStringLiteral("Obywatelstwo"), &TGiifFizyczna::Obywatelstwo},
        {QStringLiteral("Pesel"), &TGiifFizyczna::Pesel},
        {QStringLiteral("DowId"), &TGiifFizyczna::DowId},
        {QStringLiteral("DowIdNumer"), &TGiifFizyczna::DowIdNumer},
        {QStringLiteral("KrajUrodzenia"), &TGiifFizyczna::KrajUrodzenia},
        {QStringLiteral("AdresKraj"), &TGiifFizyczna::AdresKraj},
        {QStringLiteral("AdresUlica"), &TGiifFizyczna::AdresUlica},
        {QStringLiteral("AdresKodP"), &TGiifFizyczna::AdresKodP},
        {QStringLiteral("AdresMiejsce"), &TGiifFizyczna::AdresMiejsce},
        {QStringLiteral("Firma"), &TGiifFizyczna::Firma},
        {QStringLiteral("NIP"), &TGiifFizyczna::NIP},
        {QStringLiteral("FirmaUlica"), &TGiifFizyczna::FirmaUlica},
        {QStringLiteral("FirmaKodP"), &TGiifFizyczna::FirmaKodP},
        {QStringLiteral("FirmaMiejsce"), &TGiifFizyczna::FirmaMiejsce},
        {QStringLiteral("FirmaKraj"), &TGiifFizyczna::FirmaKraj},
        {QStringLiteral("Uwagi"), &TGiifFizyczna::Uwagi},
    };
    if (name == u"Id")
        return &Id;
    if (name == u"DataUr")
        return &DataUr;
    if (name == u"DaneFirmy")
        return &DaneFirmy;
    const auto text = texts.constFind(name);
    if (text != texts.cend())
        return &(this->*text.value());
    return {};
}

QString TGiifFizyczna::givenNames() const
{
    return (Imie + u' ' + DrugieImie).trimmed();
}

QString TGiifFizyczna::GetHtmlLabel() const
{
    // Typed names go into rich text: "&" or "<" in them must show as such.
    return QStringLiteral("GIIF: <b>") + (givenNames() + u' ' + Nazwisko).toHtmlEscaped() + QStringLiteral("</b> (")
           + KrajUrodzenia.toHtmlEscaped() + u')';
}

QString TGiifFizyczna::GetDescription() const
{
    if (DaneFirmy) {
        // A foreign firm's country stands in front of its postal code.
        const QString country = FirmaKraj != kHomeCountry ? FirmaKraj + u' ' : QString();
        return Firma + kCrLf + QStringLiteral("NIP ") + NIP + kCrLf + country + FirmaKodP + u' ' + FirmaMiejsce
               + QStringLiteral(", ") + FirmaUlica + kCrLf;
    }
    return givenNames() + u' ' + Nazwisko + kCrLf + AdresKodP + u' ' + AdresMiejsce + QStringLiteral(", ") + AdresUlica
           + kCrLf + QStringLiteral("PESEL ") + Pesel + u' ' + DowIdNumer;
}

TGiifFizyczna NewNaturalPerson()
{
    TGiifFizyczna person;
    person.KrajUrodzenia = person.Obywatelstwo = person.AdresKraj = person.FirmaKraj = kHomeCountry;
    return person;
}

} // namespace wx::giif
