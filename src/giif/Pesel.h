#pragma once
// The PESEL number: its check digit and the date of birth it encodes (the
// century by the month's offset: +80 the 1800s, +0 the 1900s, +20 the 2000s,
// +40 the 2100s, +60 the 2200s). Pure functions, never an exception: a text
// that is not eleven digits is simply not valid.

#include <QDate>
#include <QString>

namespace wx::giif {

// Eleven digits with a right check digit, a month code of a known century and a
// day that month has.
bool IsValidPesel(const QString &pesel);
// The encoded date of birth; a null date when the PESEL is not valid.
QDate PeselBirthDate(const QString &pesel);

// The parts, on a text of eleven digits.
int PeselYear(const QString &pesel);
int PeselMonth(const QString &pesel);
int PeselDay(const QString &pesel);
bool PeselCheckDigitOk(const QString &pesel);
bool PeselMonthOk(const QString &pesel);
bool IsLeapYear(int year);
bool PeselDateOk(const QString &pesel);

} // namespace wx::giif
