/*
 * Two templates serve the four overloads. edit shows the person form of the subject's kind, loaded
 * from the subject, and copies the entries back only on acceptance. find shows the matching search
 * window and replaces the subject with a person loaded from the chosen record.
 */
#include "src/giif/ui/EditGiifPerson.h"

#include "src/giif/ui/GiifSearchForm.h"
#include "src/giif/ui/TGiifFizycznaForm.h"
#include "src/giif/ui/TGiifPrawnaForm.h"

namespace wx::giif {

namespace {

template <class Form, class Person>
bool edit(core::IDatabase &database, Person &person, QWidget *parent)
{
    // The modal form is destroyed on return, and a cancelled dialog leaves the person as it was.
    Form form(database, parent);
    form.Adapter().LoadSubject(person);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.Adapter().CopySubjectTo(person);
    return true;
}

template <class SearchForm, class Person>
bool find(core::IDatabase &database, Person &person, QWidget *parent)
{
    SearchForm search(database, parent);
    // Accepting without a chosen record counts as cancelling.
    if (search.exec() != QDialog::Accepted || !search.Chosen())
        return false;
    // The chosen person is built from scratch and then assigned, so no field of the previous
    // subject survives.
    Person chosen;
    chosen.LoadFromQuery(*search.Chosen());
    person = chosen;
    return true;
}

} // namespace

bool EditGiifPerson(core::IDatabase &database, TGiifFizyczna &person, QWidget *parent)
{
    return edit<TGiifFizycznaForm>(database, person, parent);
}

bool EditGiifPerson(core::IDatabase &database, TGiifPrawna &person, QWidget *parent)
{
    return edit<TGiifPrawnaForm>(database, person, parent);
}

bool FindGiifPerson(core::IDatabase &database, TGiifFizyczna &person, QWidget *parent)
{
    return find<TGiifFizycznaSearchForm>(database, person, parent);
}

bool FindGiifPerson(core::IDatabase &database, TGiifPrawna &person, QWidget *parent)
{
    return find<TGiifPrawnaSearchForm>(database, person, parent);
}

} // namespace wx::giif
