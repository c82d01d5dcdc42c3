#pragma once
// The checks a GIIF person must pass before its form closes with OK, in the
// order the cashier is told about them: the first failure names the control to
// bring into view and the message for the error window.

#include <QDate>
#include <QString>

#include <optional>

namespace wx::giif {

class TGiifFizyczna;
class TGiifPrawna;

struct GiifValidationFailure {
    QString control; // object name of the control holding the wrong value
    QString message; // HTML for the error window
};

// `today` decides the age of 18 full years.
std::optional<GiifValidationFailure> ValidateFizyczna(const TGiifFizyczna &person, const QDate &today);
std::optional<GiifValidationFailure> ValidatePrawna(const TGiifPrawna &person);

// "Pole <b>caption</b> nie może być puste." and "... zawiera niepoprawną wartość."
QString EmptyFieldMessage(const QString &caption);
QString WrongValueMessage(const QString &caption);

} // namespace wx::giif
