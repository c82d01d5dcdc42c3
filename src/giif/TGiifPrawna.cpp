#include "src/giif/TGiifPrawna.h"

#include <QHash>

namespace wx::giif {

TGiifPrawna::TGiifPrawna() : TGiifPodmiot(InitFieldMap()) {}

QStringList TGiifPrawna::InitFieldMap()
{
    return {
        QStringLiteral("Id=id"),
        QStringLiteral("NazwaPodmiotu=nazwapodmiotu"),
        QStringLiteral("OsobowoscPrawna=osobowoscprawna"),
        QStringLiteral("NIP=nip"),
        QStringLiteral("Nazwisko=nazwisko"),
        QStringLiteral("Imie=imie"),
        QStringLiteral("DrugieImie=drugie_imie"),
        QStringLiteral("Obywatelstwo=obywatelstwo"),
        QStringLiteral("KrajUrodzenia=kraj_ur"),
        QStringLiteral("DataUr=data_ur"),
        QStringLiteral("Pesel=pesel"),
        QStringLiteral("DowId=dowod"),
        QStringLiteral("DowIdNumer=dowod_numer"),
        QStringLiteral("AdresKraj=adres_kraj"),
        QStringLiteral("AdresUlica=adres_ulica"),
        QStringLiteral("AdresKodP=adres_kodp"),
        QStringLiteral("AdresMiejsce=adres_miejsce"),
        QStringLiteral("Uwagi=uwagi"),
    };
}

TGiifPodmiot::PropertySlot TGiifPrawna::FindProperty(const QString &name)
{
    static const QHash<QString, QString TGiifPrawna::*> texts = {
        {QStringLiteral("NazwaPodmiotu"), &TGiifPrawna::NazwaPodmiotu},
        {QStringLiteral("OsobowoscPrawna"), &TGiifPrawna::OsobowoscPrawna},
        {QStringLiteral("NIP"), &TGiifPrawna::NIP},
        {QStringLiteral("AdresKraj"), &TGiifPrawna::AdresKraj},
        {QStringLiteral("AdresUlica"), &TGiifPrawna::AdresUlica},
        {QStringLiteral("AdresKodP"), &TGiifPrawna::AdresKodP},
        {QStringLiteral("AdresMiejsce"), &TGiifPrawna::AdresMiejsce},
        {QStringLiteral("Nazwisko"), &TGiifPrawna::Nazwisko},
        {QStringLiteral("Imie"), &TGiifPrawna::Imie},
        {QStringLiteral("DrugieImie"), &TGiifPrawna::DrugieImie},
        {QStringLiteral("Obywatelstwo"), &TGiifPrawna::Obywatelstwo},
        {QStringLiteral("Pesel"), &TGiifPrawna::Pesel},
        {QStringLiteral("DowId"), &TGiifPrawna::DowId},
        {QStringLiteral("DowIdNumer"), &TGiifPrawna::DowIdNumer},
        {QStringLiteral("KrajUrodzenia"), &TGiifPrawna::KrajUrodzenia},
        {QStringLiteral("Uwagi"), &TGiifPrawna::Uwagi},
    };
    if (name == u"Id")
        return &Id;
    if (name == u"DataUr")
        return &DataUr;
    const auto text = texts.constFind(name);
    if (text != texts.cend())
        return &(this->*text.value());
    return {};
}

QString TGiifPrawna::GetHtmlLabel() const
{
    // Typed names go into rich text: "&" or "<" in them must show as such.
    return QStringLiteral("GIIF: <b>") + NazwaPodmiotu.toHtmlEscaped() + QStringLiteral("</b> NIP: <b>")
           + NIP.toHtmlEscaped() + QStringLiteral("</b>");
}

QString TGiifPrawna::GetDescription() const
{
    return NazwaPodmiotu + QStringLiteral("</b> NIP: <b>") + NIP + QStringLiteral("</b>");
}

TGiifPrawna NewLegalPerson()
{
    TGiifPrawna person;
    person.KrajUrodzenia = person.Obywatelstwo = person.AdresKraj = QStringLiteral("PL");
    person.DowId = QStringLiteral("DO");
    return person;
}

} // namespace wx::giif
