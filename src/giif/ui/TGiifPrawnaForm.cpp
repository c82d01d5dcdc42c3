/*
 * Builds the legal person's form: the firm in the left column, its representative in the right
 * column, and the remarks below. An adapter holds the TGiifPrawna being edited. The adapter copies
 * a subject in and shows it through the bound controls. Save takes the controls back into the
 * subject, checks it with ValidatePrawna and closes the dialog as accepted only when no failure is
 * shown. A person chosen by the search replaces the subject.
 */
#include "src/giif/ui/TGiifPrawnaForm.h"

#include "src/giif/ui/EditGiifPerson.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace wx::giif {

// The adapter only stores the reference, because the form is still being constructed here.
TGiifPrawnaFormAdapter::TGiifPrawnaFormAdapter(TGiifPrawnaForm &form)
    : m_form(form), m_subject(NewLegalPerson())
{
}

void TGiifPrawnaFormAdapter::LoadSubject(const TGiifPrawna &subject)
{
    // The subject is copied in before it is shown, so the caller's object is never edited.
    m_subject.Assign(subject);
    m_form.showSubject(m_subject);
}

void TGiifPrawnaFormAdapter::CopySubjectTo(TGiifPrawna &subject) const { subject.Assign(m_subject); }

bool TGiifPrawnaFormAdapter::Save()
{
    m_form.takeSubject(m_subject);
    // A failure is shown with its control in view, and false keeps the dialog open.
    return m_form.accept(ValidatePrawna(m_subject));
}

TGiifPrawnaForm::TGiifPrawnaForm(core::IDatabase &database, QWidget *parent)
    : GiifPersonForm(database, parent), m_adapter(*this)
{
    setObjectName(QStringLiteral("TGiifPrawnaForm"));
    setWindowTitle(QStringLiteral("Giif - dane osoby prawnej"));

    // The group box becomes the form layout's parent, so the fields that follow land in that
    // group.
    auto *firm = new QFormLayout(addGroup(QStringLiteral("&1. Dane firmy"), Column::Left));
    QLineEdit *name = addEdit(*firm, "edFirma", QStringLiteral("Nazwa podmiotu"), 150, "NazwaPodmiotu");
    addLookup(*firm, "cbxForma", QStringLiteral("Osobowość prawna"), CodeList::LegalForms, "OsobowoscPrawna");
    addEdit(*firm, "edNIP", QStringLiteral("NIP"), 20, "NIP");
    addLookup(*firm, "cbxKraj", QStringLiteral("Kraj"), CodeList::Countries, "AdresKraj");
    addEdit(*firm, "edAdrUl", QStringLiteral("Ulica"), 50, "AdresUlica");
    addEdit(*firm, "edAdrKod", QStringLiteral("Kod pocztowy"), 10, "AdresKodP");
    addEdit(*firm, "edAdrM", QStringLiteral("Miejscowość"), 50, "AdresMiejsce");

    auto *person = new QFormLayout(addGroup(QStringLiteral("&2. Osoba reprezentująca"), Column::Right));
    addEdit(*person, "edNZ", QStringLiteral("Nazwisko"), 50, "Nazwisko");
    addEdit(*person, "edImie", QStringLiteral("Imie"), 50, "Imie");
    addEdit(*person, "edDrugie", QStringLiteral("Drugie imię"), 50, "DrugieImie");
    addLookup(*person, "cbxObyw", QStringLiteral("Obywatelstwo"), CodeList::Countries, "Obywatelstwo");
    addEdit(*person, "edPesel", QStringLiteral("PESEL"), 11, "Pesel");
    addLookup(*person, "cbxKrajUr", QStringLiteral("Kraj urodzenia"), CodeList::Countries, "KrajUrodzenia");
    addDate(*person, "edDataUr", QStringLiteral("Data urodzenia"), "DataUr");
    addLookup(*person, "cbxDowToz", QStringLiteral("Rodzaj dowodu tożsamości"), CodeList::IdDocuments, "DowId");
    addEdit(*person, "edDowTozNr", QStringLiteral("Seria i numer dowodu"), 20, "DowIdNumer");
    addRemarks("Uwagi");
    finishLayout();

    // Shows the fresh subject from NewLegalPerson in every bound control.
    m_adapter.LoadSubject(m_adapter.Subject());
    SetKeyPreview(true);
    name->setFocus();
}

void TGiifPrawnaForm::Save()
{
    // The dialog closes only after a successful check.
    if (m_adapter.Save())
        done(QDialog::Accepted);
}

void TGiifPrawnaForm::Search()
{
    TGiifPrawna chosen;
    // The subject changes only when FindGiifPerson returns true.
    if (FindGiifPerson(database(), chosen, this))
        m_adapter.LoadSubject(chosen);
}

} // namespace wx::giif
