#pragma once
// A legal person of the GIIF register (table GIIF_PRAWNA) and the person who
// represents it.

#include "src/giif/TGiifPodmiot.h"

namespace wx::giif {

class TGiifPrawna : public TGiifPodmiot {
public:
    TGiifPrawna();

    // Copies every property, Id included.
    void Assign(const TGiifPrawna &other) { *this = other; }

    QString GetHtmlLabel() const override;
    QString GetDescription() const override;

    QString NazwaPodmiotu;
    QString OsobowoscPrawna;
    QString NIP;
    QString AdresKraj;
    QString AdresUlica;
    QString AdresKodP;
    QString AdresMiejsce;
    QString Nazwisko;
    QString Imie;
    QString DrugieImie;
    QString Obywatelstwo;
    QString Pesel;
    QString DowId;
    QString DowIdNumer;
    QDate DataUr; // null when unknown
    QString KrajUrodzenia;
    QString Uwagi;

protected:
    PropertySlot FindProperty(const QString &name) override;

private:
    static QStringList InitFieldMap();
};

// A firm not entered yet, as the person form starts one: in Poland, its
// representative a Polish citizen born there, with an identity card ("DO").
TGiifPrawna NewLegalPerson();

} // namespace wx::giif
