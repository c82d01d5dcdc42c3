#include "src/giif/GiifPersonValidation.h"

#include "lib/base/IdentifierChecks.h"
#include "src/giif/Pesel.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"

namespace wx::giif {

namespace {

using Failure = std::optional<GiifValidationFailure>;

const QString kPoland = QStringLiteral("PL");
const QString kBadPesel = QStringLiteral("Podany PESEL jest nieprawidłowy.");

Failure empty(const QString &control, const QString &caption) { return GiifValidationFailure{control, EmptyFieldMessage(caption)}; }
Failure wrong(const QString &control, const QString &caption) { return GiifValidationFailure{control, WrongValueMessage(caption)}; }

bool blank(const QString &text) { return text.trimmed().isEmpty(); }

// Required for a Polish citizen; a number given by anyone else must be right too,
// since it goes to the authority as it stands.
Failure checkPesel(const QString &pesel, const QString &citizenship)
{
    if (citizenship == kPoland && blank(pesel))
        return empty(QStringLiteral("edPesel"), QStringLiteral("PESEL"));
    if (!blank(pesel) && !IsValidPesel(pesel))
        return GiifValidationFailure{QStringLiteral("edPesel"), kBadPesel};
    return std::nullopt;
}

// Identity cards by their check digit, passports by their characters.
Failure checkDocumentNumber(const QString &kind, const QString &number)
{
    const bool idCard = kind == QLatin1String("DO") || kind == QLatin1String("DT");
    if ((idCard && !IsValidIdCardNumber(number)) || (kind == QLatin1String("PA") && !IsUpperAlphaNumeric(number)))
        return wrong(QStringLiteral("edDowTozNr"), QStringLiteral("Seria i numer dowodu"));
    return std::nullopt;
}

// A Polish firm's NIP must have its check digit right; foreign tax numbers have
// other rules, so only their presence is required.
bool nipOk(const QString &nip, const QString &country)
{
    if (country != kPoland)
        return true;
    QString digits = nip;
    digits.remove(u'-').remove(u' ');
    return IsValidNip(digits);
}

bool fullYears18(const QDate &birth, const QDate &today) { return birth.addYears(18) <= today; }

struct Required {
    const QString *value;
    const char *control;
    const char *caption;
};

Failure firstEmpty(std::initializer_list<Required> fields)
{
    for (const Required &field : fields) {
        if (blank(*field.value))
            return empty(QString::fromLatin1(field.control), QString::fromUtf8(field.caption));
    }
    return std::nullopt;
}

} // namespace

QString EmptyFieldMessage(const QString &caption)
{
    return QStringLiteral("Pole <b>%1</b> nie może być puste.").arg(caption);
}

QString WrongValueMessage(const QString &caption)
{
    return QStringLiteral("Pole <b>%1</b> zawiera niepoprawną wartość.").arg(caption);
}

std::optional<GiifValidationFailure> ValidateFizyczna(const TGiifFizyczna &p, const QDate &today)
{
    if (Failure f = firstEmpty({{&p.Nazwisko, "edNZ", "Nazwisko"},
                                {&p.Imie, "edImie", "Imie"},
                                {&p.Obywatelstwo, "cbxObyw", "Obywatelstwo"}}))
        return f;
    if (p.DowId == QLatin1String("00") && blank(p.Uwagi))
        return empty(QStringLiteral("cxmUwagi"), QStringLiteral("Uwagi"));
    if (Failure f = checkPesel(p.Pesel, p.Obywatelstwo))
        return f;
    if (blank(p.KrajUrodzenia))
        return empty(QStringLiteral("cbxKrajUr"), QStringLiteral("Kraj urodzenia"));
    if (p.DataUr.isNull())
        return GiifValidationFailure{QStringLiteral("edDataUr"), QStringLiteral("Nie podano daty urodzenia")};
    if (!fullYears18(p.DataUr, today))
        return GiifValidationFailure{QStringLiteral("edDataUr"), QStringLiteral("Data urodzenia - mniej niż 18 lat")};
    if (Failure f = firstEmpty({{&p.DowId, "cbxDowToz", "Rodzaj dowodu tożsamości"},
                                {&p.DowIdNumer, "edDowTozNr", "Numer dowodu tożsamości"}}))
        return f;
    if (Failure f = checkDocumentNumber(p.DowId, p.DowIdNumer))
        return f;
    if (Failure f = firstEmpty({{&p.AdresKraj, "cbxKraj", "adres - kraj zamieszkania"},
                                {&p.AdresUlica, "edAdrUl", "adres - ulica"}}))
        return f;
    if (p.AdresKraj == kPoland && !MatchesInputMask(p.AdresKodP, QStringLiteral("##-###")))
        return wrong(QStringLiteral("edAdrKod"), QStringLiteral("adres - kod pocztowy"));
    if (Failure f = firstEmpty({{&p.AdresKodP, "edAdrKod", "adres - kod pocztowy"},
                                {&p.AdresMiejsce, "edAdrM", "adres - miejscowość"}}))
        return f;
    if (!p.DaneFirmy)
        return std::nullopt;
    if (Failure f = firstEmpty({{&p.Firma, "edFirma", "nazwa firmy"},
                                {&p.FirmaUlica, "edFirmaUlica", "adres firmy - ulica"},
                                {&p.FirmaMiejsce, "edFirmaMiejsce", "adres firmy - miejscowość"},
                                {&p.FirmaKodP, "edFirmaKodP", "adres firmy - kod pocztowy"},
                                {&p.NIP, "edNIP", "NIP"},
                                {&p.FirmaKraj, "cbxFirmaKraj", "adres firmy - kraj"}}))
        return f;
    if (!nipOk(p.NIP, p.FirmaKraj))
        return wrong(QStringLiteral("edNIP"), QStringLiteral("NIP"));
    return std::nullopt;
}

std::optional<GiifValidationFailure> ValidatePrawna(const TGiifPrawna &p)
{
    if (Failure f = firstEmpty({{&p.NazwaPodmiotu, "edFirma", "nazwa podmiotu"},
                                {&p.OsobowoscPrawna, "cbxForma", "osobowość prawna podmiotu"},
                                {&p.NIP, "edNIP", "NIP podmiotu"},
                                {&p.AdresKraj, "cbxKraj", "adres - kraj"},
                                {&p.AdresUlica, "edAdrUl", "adres - ulica"},
                                {&p.AdresKodP, "edAdrKod", "adres - kod pocztowy"},
                                {&p.AdresMiejsce, "edAdrM", "adres - miejscowość"}}))
        return f;
    if (!nipOk(p.NIP, p.AdresKraj))
        return wrong(QStringLiteral("edNIP"), QStringLiteral("NIP podmiotu"));
    if (Failure f = firstEmpty({{&p.Nazwisko, "edNZ", "Nazwisko"},
                                {&p.Imie, "edImie", "Imie"},
                                {&p.Obywatelstwo, "cbxObyw", "Obywatelstwo"}}))
        return f;
    if (Failure f = checkPesel(p.Pesel, p.Obywatelstwo))
        return f;
    if (blank(p.KrajUrodzenia))
        return empty(QStringLiteral("cbxKrajUr"), QStringLiteral("kraj urodzenia"));
    if (p.DataUr.isNull())
        return wrong(QStringLiteral("edDataUr"), QStringLiteral("data urodzenia"));
    return checkDocumentNumber(p.DowId, p.DowIdNumer);
}

} // namespace wx::giif
