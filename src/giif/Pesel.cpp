#include "src/giif/Pesel.h"

#include "lib/base/IdentifierChecks.h"

namespace wx::giif {

namespace {

int digit(const QString &pesel, int position) { return pesel.at(position).digitValue(); }

int monthCode(const QString &pesel) { return digit(pesel, 2) * 10 + digit(pesel, 3); }

bool elevenDigits(const QString &pesel)
{
    if (pesel.size() != 11)
        return false;
    for (const QChar c : pesel) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

int PeselYear(const QString &pesel)
{
    const int yy = digit(pesel, 0) * 10 + digit(pesel, 1);
    const int m = monthCode(pesel);
    if (m >= 81 && m <= 92)
        return 1800 + yy;
    if (m >= 1 && m <= 12)
        return 1900 + yy;
    if (m >= 21 && m <= 32)
        return 2000 + yy;
    if (m >= 41 && m <= 52)
        return 2100 + yy;
    if (m >= 61 && m <= 72)
        return 2200 + yy;
    return yy;
}

int PeselMonth(const QString &pesel)
{
    const int m = monthCode(pesel);
    if (m >= 81 && m <= 92)
        return m - 80;
    if (m >= 21 && m <= 32)
        return m - 20;
    if (m >= 41 && m <= 52)
        return m - 40;
    if (m >= 61 && m <= 72)
        return m - 60;
    return m;
}

int PeselDay(const QString &pesel) { return digit(pesel, 4) * 10 + digit(pesel, 5); }

bool PeselCheckDigitOk(const QString &pesel) { return IsPeselChecksumValid(pesel); }

bool PeselMonthOk(const QString &pesel)
{
    // A code outside the five centuries' ranges keeps its bare value, never 1..12.
    const int month = PeselMonth(pesel);
    return month >= 1 && month <= 12;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool PeselDateOk(const QString &pesel)
{
    const int day = PeselDay(pesel);
    int last = 31;
    switch (PeselMonth(pesel)) {
    case 4: case 6: case 9: case 11: last = 30; break;
    case 2: last = IsLeapYear(PeselYear(pesel)) ? 29 : 28; break;
    default: break;
    }
    return day >= 1 && day <= last;
}

bool IsValidPesel(const QString &pesel)
{
    return elevenDigits(pesel) && PeselCheckDigitOk(pesel) && PeselMonthOk(pesel) && PeselDateOk(pesel);
}

QDate PeselBirthDate(const QString &pesel)
{
    if (!IsValidPesel(pesel))
        return {};
    return QDate(PeselYear(pesel), PeselMonth(pesel), PeselDay(pesel));
}

} // namespace wx::giif
