#pragma once
// The edit values of the report window's multi-choice combos, turned into filter
// conditions and descriptions. Two forms come in, both with a prefix up to and
// including the first ";" that is skipped:
//   caption form  "x;3:EUR3:USD"   each checked item as its caption's length, ":"
//                                  and the caption
//   index form    "x;0,1"          the zero-based indexes of the checked items,
//                                  separated by ","
// A length or index that is not a whole number raises std::invalid_argument.

#include <QString>

namespace wx::core {

int CountCheckedCaptions(const QString &value);
// "(A.WALUTA='EUR' or A.WALUTA='USD')"; "()" when nothing is checked. The captions
// are currency codes and go into the statement text, so only codes of ASCII
// letters and digits pass, and the field must be a name such as A.WALUTA; anything
// else raises std::invalid_argument and writes nothing.
QString CheckedCaptionsToSql(const QString &value, const QString &fieldName);
// "(A.RODZAJ=1 or A.RODZAJ=2)" for the indexes 0 and 1: each index plus one; "()"
// when nothing is checked. The field is checked as above.
QString CheckedIndicesToSql(const QString &value, const QString &fieldName);
// The captions joined by ",".
QString CheckedCaptionsText(const QString &value);
// "(ZAK,SPR)": the codes of the transaction kinds index + 1 joined by ",".
QString CheckedKindCodesText(const QString &value);

} // namespace wx::core
