#pragma once
// Opens the person form of the subject's kind on a copy of it; on OK the
// subject takes what was entered (a person picked in the search window brings
// its id). Returns whether it did.

class QWidget;

namespace wx::core {
class IDatabase;
}

namespace wx::giif {

class TGiifFizyczna;
class TGiifPrawna;

bool EditGiifPerson(core::IDatabase &database, TGiifFizyczna &person, QWidget *parent);
bool EditGiifPerson(core::IDatabase &database, TGiifPrawna &person, QWidget *parent);

} // namespace wx::giif
