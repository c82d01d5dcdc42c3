#pragma once
// Numbers formatted with a picture mask:
//   0        a digit, always written
//   #        a digit, written only when significant
//   .        the position of the decimal separator (the first one counts; it is
//            written only when a decimal digit follows it)
//   ,        anywhere in the mask: thousands are grouped
//   "..." '...'  literal text; every other character is written as it stands
//   ;        separates the sections for positive;negative;zero values. An empty or
//            missing section falls back to the first one, which then writes "-" in
//            front of a negative value; the negative section writes no sign itself.
// Integer digits beyond the mask's integer places are all written. The value is
// rounded half away from zero to the mask's decimal places on its decimal digits:
// a Money exactly, a double on its 15 significant digits. A value that rounds to
// zero gets no sign. An empty mask writes the plain value with the decimals it has.
// Scientific notation ("E+") is not supported: those characters are literal.

#include <QChar>
#include <QString>

#include "lib/base/Money.h"
#include "lib/base/RegionalSettings.h"

namespace wx {

struct NumberSeparators {
    QChar decimal;
    QChar thousand; // a null character writes no grouping
};

// "." before decimals and "," between thousands, whatever the regional settings.
inline constexpr NumberSeparators kDotSeparators{QChar(u'.'), QChar(u',')};

NumberSeparators separatorsOf(const RegionalSettings &settings);

QString formatNumber(const QString &mask, double value, NumberSeparators separators);
QString formatNumber(const QString &mask, Money value, NumberSeparators separators);
// With the separators of the current regional settings.
QString formatNumber(const QString &mask, double value);
QString formatNumber(const QString &mask, Money value);
// formatNumber with the current regional settings for an amount inside a
// sentence: a blank between thousands is written as a non-breaking space, so a
// message window never breaks the amount across two lines.
QString formatNumberInText(const QString &mask, Money value);

// With "." and "," whatever the regional settings.
QString FormatFloatDot(const QString &mask, double value);
QString FormatFloatDot(const QString &mask, Money value);
// FormatFloatDot with the mask "###,###,###,##0.00".
QString FormatAmountDot(Money value);
QString FormatAmountDot(double value);

} // namespace wx
