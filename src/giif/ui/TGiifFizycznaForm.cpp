/*
 * Builds the natural person's form and ties it to an adapter that holds the TGiifFizyczna being
 * edited. The constructor lays out three groups of bound fields and the remarks through the
 * GiifPersonForm helpers, then shows the adapter's fresh subject. A search result replaces the
 * subject through LoadSubject. On Save the adapter takes the controls back into its subject, drops
 * the firm's name, NIP, street, postcode and town unless "Podaj dane firmy" is checked, and
 * validates. The dialog closes as accepted only when no failure is shown. A change of citizenship
 * copies its code into the countries of birth and of residence.
 */
#include "src/giif/ui/TGiifFizycznaForm.h"

#include "src/giif/ui/EditGiifPerson.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wx::giif {

// The adapter only stores the reference. It is built while the form is still being constructed, so
// it may touch the form's controls only after the constructor has added them.
TGiifFizycznaFormAdapter::TGiifFizycznaFormAdapter(TGiifFizycznaForm &form)
    : m_form(form), m_subject(NewNaturalPerson())
{
}

void TGiifFizycznaFormAdapter::LoadSubject(const TGiifFizyczna &subject)
{
    // The person is copied into the adapter's own subject, so later edits do not reach the
    // caller's object.
    m_subject.Assign(subject);
    // A stored person with a firm acts for it.
    m_subject.DaneFirmy = subject.DaneFirmy || !subject.Firma.isEmpty();
    // showSubject fills the controls bound by property name. The checkbox is not among them, so it
    // is set by hand.
    m_form.showSubject(m_subject);
    m_form.m_cbDaneFirmy->setChecked(m_subject.DaneFirmy);
    // enableFirm is called directly because setChecked emits toggled only when the state changes.
    // The first load also runs before toggled is connected.
    m_form.enableFirm(m_subject.DaneFirmy);
}

void TGiifFizycznaFormAdapter::CopySubjectTo(TGiifFizyczna &subject) const { subject.Assign(m_subject); }

bool TGiifFizycznaFormAdapter::Save(const QDate &today)
{
    // The edited values go into m_subject before the check, so after a failed check the subject
    // already holds them.
    m_form.takeSubject(m_subject);
    m_subject.DaneFirmy = m_form.m_cbDaneFirmy->isChecked();
    if (!m_subject.DaneFirmy) {
        // Typed and then switched off: not the person's firm.
        m_subject.Firma.clear();
        m_subject.NIP.clear();
        m_subject.FirmaUlica.clear();
        m_subject.FirmaKodP.clear();
        m_subject.FirmaMiejsce.clear();
    }
    // accept() shows the failure and brings its control into view. It returns true only when
    // ValidateFizyczna reports nothing. today is passed through to the check.
    return m_form.accept(ValidateFizyczna(m_subject, today));
}

TGiifFizycznaForm::TGiifFizycznaForm(core::IDatabase &database, QWidget *parent)
    : GiifPersonForm(database, parent), m_cbDaneFirmy(new QCheckBox(QStringLiteral("Podaj dane firmy"), this)),
      m_adapter(*this)
{
    setObjectName(QStringLiteral("TGiifFizycznaForm"));
    setWindowTitle(QStringLiteral("Rejestracja podmiotu - osoba fizyczna"));

    // The group box becomes the form layout's parent, so each field added to that layout lands in
    // that group.
    auto *person = new QFormLayout(addGroup(QStringLiteral("&1. Dane osoby fizycznej"), Column::Left));
    QLineEdit *surname = addEdit(*person, "edNZ", QStringLiteral("Nazwisko"), 50, "Nazwisko");
    addEdit(*person, "edImie", QStringLiteral("Imie"), 50, "Imie");
    addEdit(*person, "edDrugie", QStringLiteral("Drugie imię"), 50, "DrugieImie");
    QComboBox *citizenship = addLookup(*person, "cbxObyw", QStringLiteral("Obywatelstwo"), CodeList::Countries,
                                       "Obywatelstwo");
    addEdit(*person, "edPesel", QStringLiteral("PESEL"), 11, "Pesel");
    QComboBox *birthCountry = addLookup(*person, "cbxKrajUr", QStringLiteral("Kraj urodzenia"),
                                        CodeList::Countries, "KrajUrodzenia");
    addDate(*person, "edDataUr", QStringLiteral("Data urodzenia"), "DataUr");
    addLookup(*person, "cbxDowToz", QStringLiteral("Rodzaj dowodu tożsamości"), CodeList::IdDocuments, "DowId");
    addEdit(*person, "edDowTozNr", QStringLiteral("Seria i numer dowodu"), 20, "DowIdNumer");

    auto *address = new QFormLayout(addGroup(QStringLiteral("&2. Adres zamieszkania"), Column::Right));
    QComboBox *country = addLookup(*address, "cbxKraj", QStringLiteral("Kraj zamieszkania"), CodeList::Countries,
                                   "AdresKraj");
    addEdit(*address, "edAdrUl", QStringLiteral("Ulica"), 50, "AdresUlica");
    addEdit(*address, "edAdrKod", QStringLiteral("Kod pocztowy"), 10, "AdresKodP");
    addEdit(*address, "edAdrM", QStringLiteral("Miejscowość"), 50, "AdresMiejsce");

    QGroupBox *firmGroup = addGroup(QStringLiteral("&3. Dane firmy"), Column::Right);
    auto *firmLayout = new QVBoxLayout(firmGroup);
    m_cbDaneFirmy->setObjectName(QStringLiteral("cbDaneFirmy"));
    firmLayout->addWidget(m_cbDaneFirmy);
    auto *firm = new QFormLayout;
    firmLayout->addLayout(firm);
    // m_firmFields lists exactly the controls that enableFirm switches on and off with the
    // checkbox.
    m_firmFields = {addEdit(*firm, "edFirma", QStringLiteral("Nazwa firmy"), 150, "Firma"),
                    addEdit(*firm, "edFirmaUlica", QStringLiteral("Ulica"), 50, "FirmaUlica"),
                    addEdit(*firm, "edFirmaMiejsce", QStringLiteral("Miejscowość"), 50, "FirmaMiejsce"),
                    addEdit(*firm, "edFirmaKodP", QStringLiteral("Kod pocztowy"), 50, "FirmaKodP"),
                    addLookup(*firm, "cbxFirmaKraj", QStringLiteral("Kraj"), CodeList::Countries, "FirmaKraj"),
                    addEdit(*firm, "edNIP", QStringLiteral("NIP"), 20, "NIP")};
    addRemarks("Uwagi");
    finishLayout();

    // Shows the subject from NewNaturalPerson and sets the firm fields' enabled state before any
    // of the form's own signals are connected.
    m_adapter.LoadSubject(m_adapter.Subject());
    connect(m_cbDaneFirmy, &QCheckBox::toggled, this, &TGiifFizycznaForm::enableFirm);
    // The citizenship is usually also the country of birth and of residence.
    connect(citizenship, &QComboBox::currentIndexChanged, this, [citizenship, birthCountry, country] {
        SelectCode(*country, LookupCode(*citizenship));
        SelectCode(*birthCountry, LookupCode(*citizenship));
    });
    // Key preview lets the form see keys before its controls. It is turned on once every control
    // exists.
    SetKeyPreview(true);
    surname->setFocus();
}

void TGiifFizycznaForm::enableFirm(bool on)
{
    for (QWidget *field : m_firmFields)
        field->setEnabled(on);
}

void TGiifFizycznaForm::Save()
{
    // The dialog stays open after a failed check, with the failing control in view.
    if (m_adapter.Save(QDate::currentDate()))
        done(QDialog::Accepted);
}

void TGiifFizycznaForm::Search()
{
    TGiifFizyczna chosen;
    // The form's contents are replaced only when FindGiifPerson returns true.
    if (FindGiifPerson(database(), chosen, this))
        m_adapter.LoadSubject(chosen);
}

} // namespace wx::giif
