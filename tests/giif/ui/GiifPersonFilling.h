#pragma once
// Fills the GIIF person forms as a cashier would: a valid Polish natural person
// and a valid Polish firm, field by field through the forms' controls.

#include "src/giif/ui/GiifPersonForm.h"

#include <QComboBox>
#include <QLineEdit>

namespace wx::test {

inline void FillGiifField(giif::GiifPersonForm &personForm, const char *control, const QString &text)
{
    QWidget *widget = personForm.Control(QLatin1String(control));
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(text);
    else if (auto *lookup = qobject_cast<QComboBox *>(widget))
        giif::SelectCode(*lookup, text);
}

// Jan Kowalski, born 14 May 1944 (from the PESEL), with his identity card and address.
inline void FillNaturalPerson(giif::GiifPersonForm &personForm)
{
    FillGiifField(personForm, "edNZ", QStringLiteral("Kowalski"));
    FillGiifField(personForm, "edImie", QStringLiteral("Jan"));
    FillGiifField(personForm, "edPesel", QStringLiteral("44051401359")); // fills the date of birth
    FillGiifField(personForm, "cbxDowToz", QStringLiteral("DO"));
    FillGiifField(personForm, "edDowTozNr", QStringLiteral("ABA300000"));
    FillGiifField(personForm, "edAdrUl", QStringLiteral("Długa 1"));
    FillGiifField(personForm, "edAdrKod", QStringLiteral("00-001"));
    FillGiifField(personForm, "edAdrM", QStringLiteral("Warszawa"));
}

// The firm's own fields, then its representative as a natural person.
inline void FillFirm(giif::GiifPersonForm &personForm, const QString &name)
{
    FillGiifField(personForm, "edFirma", name);
    FillGiifField(personForm, "cbxForma", QStringLiteral("SO"));
    FillGiifField(personForm, "edNIP", QStringLiteral("5260001246"));
    FillGiifField(personForm, "edAdrUl", QStringLiteral("Krótka 2"));
    FillGiifField(personForm, "edAdrKod", QStringLiteral("00-950"));
    FillGiifField(personForm, "edAdrM", QStringLiteral("Warszawa"));
    FillNaturalPerson(personForm);
}

} // namespace wx::test
