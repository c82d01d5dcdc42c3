#pragma once
// A natural person of the GIIF register (table GIIF_FIZYCZNA), with the firm the
// person may act for.

#include "src/giif/TGiifPodmiot.h"

namespace wx::giif {

class TGiifFizyczna : public TGiifPodmiot {
public:
    TGiifFizyczna();

    // Copies every property, Id included.
    void Assign(const TGiifFizyczna &other) { *this = other; }

    QString GetHtmlLabel() const override;
    QString GetDescription() const override;

    QString Nazwisko;
    QString Imie;
    QString DrugieImie;
    QString Obywatelstwo;
    QString Pesel;
    QString DowId;
    QString DowIdNumer;
    QDate DataUr; // null when unknown
    QString KrajUrodzenia;
    QString AdresKraj;
    QString AdresUlica;
    QString AdresKodP;
    QString AdresMiejsce;
    QString Firma;
    QString NIP;
    QString FirmaUlica;
    QString FirmaKodP;
    QString FirmaMiejsce;
    QString FirmaKraj;
    QString Uwagi;
    // The person acts for a firm; kept in memory only.
    bool DaneFirmy = false;

protected:
    PropertySlot FindProperty(const QString &name) override;

private:
    static QStringList InitFieldMap();
    // Given name and second name, trimmed.
    QString givenNames() const;
};

// A person not entered yet, as the person forms start one: born, living and
// with a firm in Poland, a Polish citizen.
TGiifFizyczna NewNaturalPerson();

} // namespace wx::giif
