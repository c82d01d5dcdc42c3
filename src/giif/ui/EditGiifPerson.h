#pragma once
// Opens the person form of the subject's kind on a copy of it; on OK the
// subject takes what was entered (a person picked in the search window brings
// its id). Returns whether it did.
//
// FindGiifPerson opens the search window of the subject's kind; on "&Wybierz"
// the subject becomes the stored person chosen, id included.

class QWidget;

namespace wx::core {
class IDatabase;
}

namespace wx::giif {

class TGiifFizyczna;
class TGiifPrawna;

bool EditGiifPerson(core::IDatabase &database, TGiifFizyczna &person, QWidget *parent);
bool EditGiifPerson(core::IDatabase &database, TGiifPrawna &person, QWidget *parent);

bool FindGiifPerson(core::IDatabase &database, TGiifFizyczna &person, QWidget *parent);
bool FindGiifPerson(core::IDatabase &database, TGiifPrawna &person, QWidget *parent);

} // namespace wx::giif
