#include "src/giif/GiifPersonValidation.h"

#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"

#include <gtest/gtest.h>

#include <functional>

namespace wx::giif {
namespace {

const QDate kToday(2024, 6, 15);

TGiifFizyczna validNaturalPerson()
{
    TGiifFizyczna p;
    p.Nazwisko = QStringLiteral("Kowalski");
    p.Imie = QStringLiteral("Jan");
    p.Obywatelstwo = QStringLiteral("PL");
    p.Pesel = QStringLiteral("44051401359");
    p.KrajUrodzenia = QStringLiteral("PL");
    p.DataUr = QDate(1944, 5, 14);
    p.DowId = QStringLiteral("DO");
    p.DowIdNumer = QStringLiteral("ABA300000");
    p.AdresKraj = QStringLiteral("PL");
    p.AdresUlica = QStringLiteral("Długa 1");
    p.AdresKodP = QStringLiteral("00-001");
    p.AdresMiejsce = QStringLiteral("Warszawa");
    return p;
}

TGiifPrawna validLegalPerson()
{
    TGiifPrawna p;
    p.NazwaPodmiotu = QStringLiteral("Alfa sp. z o.o.");
    p.OsobowoscPrawna = QStringLiteral("SO");
    p.NIP = QStringLiteral("5260001246");
    p.AdresKraj = QStringLiteral("PL");
    p.AdresUlica = QStringLiteral("Krótka 2");
    p.AdresKodP = QStringLiteral("00-950");
    p.AdresMiejsce = QStringLiteral("Warszawa");
    p.Nazwisko = QStringLiteral("Nowak");
    p.Imie = QStringLiteral("Anna");
    p.Obywatelstwo = QStringLiteral("PL");
    p.Pesel = QStringLiteral("85123100013");
    p.KrajUrodzenia = QStringLiteral("PL");
    p.DataUr = QDate(1985, 12, 31);
    p.DowId = QStringLiteral("DO");
    p.DowIdNumer = QStringLiteral("ABA300000");
    return p;
}

const QString kBadPesel = QStringLiteral("Podany PESEL jest nieprawidłowy.");

struct NaturalCase {
    const char *name;
    std::function<void(TGiifFizyczna &)> change;
    const char *control; // nullptr: valid
    QString message;
};

class NaturalPersonValidation : public testing::TestWithParam<NaturalCase> {};

TEST_P(NaturalPersonValidation, FirstFailureNamesItsControlAndMessage)
{
    TGiifFizyczna person = validNaturalPerson();
    GetParam().change(person);
    const auto failure = ValidateFizyczna(person, kToday);
    if (GetParam().control == nullptr) {
        EXPECT_FALSE(failure.has_value()) << failure->message.toStdString();
        return;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->control, QLatin1String(GetParam().control));
    EXPECT_EQ(failure->message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NaturalPersonValidation,
    testing::Values(
        NaturalCase{"Valid", [](TGiifFizyczna &) {}, nullptr, {}},
        NaturalCase{"NoSurname", [](TGiifFizyczna &p) { p.Nazwisko = QStringLiteral(" "); }, "edNZ",
                    QStringLiteral("Pole <b>Nazwisko</b> nie może być puste.")},
        NaturalCase{"NoGivenNameBeforeNoCitizenship", [](TGiifFizyczna &p) { p.Imie.clear(); p.Obywatelstwo.clear(); },
                    "edImie", QStringLiteral("Pole <b>Imie</b> nie może być puste.")},
        NaturalCase{"OtherDocumentWithoutRemarks", [](TGiifFizyczna &p) { p.DowId = QStringLiteral("00"); },
                    "cxmUwagi", QStringLiteral("Pole <b>Uwagi</b> nie może być puste.")},
        NaturalCase{"OtherDocumentWithRemarks",
                    [](TGiifFizyczna &p) { p.DowId = QStringLiteral("00"); p.Uwagi = QStringLiteral("karta pobytu"); },
                    nullptr, {}},
        NaturalCase{"PolishCitizenWithoutPesel", [](TGiifFizyczna &p) { p.Pesel.clear(); }, "edPesel",
                    QStringLiteral("Pole <b>PESEL</b> nie może być puste.")},
        NaturalCase{"WrongCheckDigit", [](TGiifFizyczna &p) { p.Pesel = QStringLiteral("44051401358"); }, "edPesel",
                    kBadPesel},
        NaturalCase{"PeselWithALetter", [](TGiifFizyczna &p) { p.Pesel = QStringLiteral("4405140135A"); }, "edPesel",
                    kBadPesel},
        NaturalCase{"PeselOfAnImpossibleDate", [](TGiifFizyczna &p) { p.Pesel = QStringLiteral("01222901236"); },
                    "edPesel", kBadPesel},
        NaturalCase{"ForeignerWithoutPesel",
                    [](TGiifFizyczna &p) {
                        p.Obywatelstwo = QStringLiteral("DE");
                        p.Pesel.clear();
                        p.DowId = QStringLiteral("PA");
                        p.DowIdNumer = QStringLiteral("C01X00T47");
                    },
                    nullptr, {}},
        NaturalCase{"NoDateOfBirth", [](TGiifFizyczna &p) { p.DataUr = QDate(); }, "edDataUr",
                    QStringLiteral("Nie podano daty urodzenia")},
        NaturalCase{"SeventeenYearsElevenMonths", [](TGiifFizyczna &p) { p.DataUr = QDate(2006, 7, 15); }, "edDataUr",
                    QStringLiteral("Data urodzenia - mniej niż 18 lat")},
        NaturalCase{"EighteenToday", [](TGiifFizyczna &p) { p.DataUr = QDate(2006, 6, 15); }, nullptr, {}},
        NaturalCase{"BornInTheFuture", [](TGiifFizyczna &p) { p.DataUr = QDate(2030, 1, 1); }, "edDataUr",
                    QStringLiteral("Data urodzenia - mniej niż 18 lat")},
        NaturalCase{"NoDocumentNumber", [](TGiifFizyczna &p) { p.DowIdNumer.clear(); }, "edDowTozNr",
                    QStringLiteral("Pole <b>Numer dowodu tożsamości</b> nie może być puste.")},
        NaturalCase{"IdCardWithAWrongCheckDigit", [](TGiifFizyczna &p) { p.DowIdNumer = QStringLiteral("ABA400000"); },
                    "edDowTozNr", QStringLiteral("Pole <b>Seria i numer dowodu</b> zawiera niepoprawną wartość.")},
        NaturalCase{"PassportInSmallLetters",
                    [](TGiifFizyczna &p) { p.DowId = QStringLiteral("PA"); p.DowIdNumer = QStringLiteral("ab123"); },
                    "edDowTozNr", QStringLiteral("Pole <b>Seria i numer dowodu</b> zawiera niepoprawną wartość.")},
        NaturalCase{"PolishPostalCodeOffTheMask", [](TGiifFizyczna &p) { p.AdresKodP = QStringLiteral("00001"); },
                    "edAdrKod", QStringLiteral("Pole <b>adres - kod pocztowy</b> zawiera niepoprawną wartość.")},
        NaturalCase{"ForeignPostalCodeAnyForm",
                    [](TGiifFizyczna &p) { p.AdresKraj = QStringLiteral("DE"); p.AdresKodP = QStringLiteral("10115"); },
                    nullptr, {}},
        NaturalCase{"NoTown", [](TGiifFizyczna &p) { p.AdresMiejsce.clear(); }, "edAdrM",
                    QStringLiteral("Pole <b>adres - miejscowość</b> nie może być puste.")},
        NaturalCase{"FirmDataWithoutAName", [](TGiifFizyczna &p) { p.DaneFirmy = true; }, "edFirma",
                    QStringLiteral("Pole <b>nazwa firmy</b> nie może być puste.")},
        NaturalCase{"PolishFirmWithAWrongNip",
                    [](TGiifFizyczna &p) {
                        p.DaneFirmy = true;
                        p.Firma = QStringLiteral("Jan Kowalski Usługi");
                        p.FirmaUlica = QStringLiteral("Długa 1");
                        p.FirmaMiejsce = QStringLiteral("Warszawa");
                        p.FirmaKodP = QStringLiteral("00-001");
                        p.NIP = QStringLiteral("5260001245");
                        p.FirmaKraj = QStringLiteral("PL");
                    },
                    "edNIP", QStringLiteral("Pole <b>NIP</b> zawiera niepoprawną wartość.")},
        NaturalCase{"ForeignFirmsTaxNumberIsNotChecked",
                    [](TGiifFizyczna &p) {
                        p.DaneFirmy = true;
                        p.Firma = QStringLiteral("Kowalski GmbH");
                        p.FirmaUlica = QStringLiteral("Lange 1");
                        p.FirmaMiejsce = QStringLiteral("Berlin");
                        p.FirmaKodP = QStringLiteral("10115");
                        p.NIP = QStringLiteral("DE123");
                        p.FirmaKraj = QStringLiteral("DE");
                    },
                    nullptr, {}}),
    [](const testing::TestParamInfo<NaturalCase> &info) { return std::string(info.param.name); });

TEST(LegalPersonValidation, AValidFirmPasses) { EXPECT_FALSE(ValidatePrawna(validLegalPerson()).has_value()); }

TEST(LegalPersonValidation, FailuresInTheFormsOrder)
{
    struct Case {
        std::function<void(TGiifPrawna &)> change;
        const char *control;
        QString message;
    };
    const Case cases[] = {
        {[](TGiifPrawna &p) { p.NazwaPodmiotu.clear(); p.NIP.clear(); }, "edFirma",
         QStringLiteral("Pole <b>nazwa podmiotu</b> nie może być puste.")},
        {[](TGiifPrawna &p) { p.NIP.clear(); }, "edNIP", QStringLiteral("Pole <b>NIP podmiotu</b> nie może być puste.")},
        {[](TGiifPrawna &p) { p.NIP = QStringLiteral("1234567890"); }, "edNIP",
         QStringLiteral("Pole <b>NIP podmiotu</b> zawiera niepoprawną wartość.")},
        {[](TGiifPrawna &p) { p.Pesel = QStringLiteral("99130100014"); }, "edPesel", kBadPesel},
        {[](TGiifPrawna &p) { p.DataUr = QDate(); }, "edDataUr",
         QStringLiteral("Pole <b>data urodzenia</b> zawiera niepoprawną wartość.")},
        {[](TGiifPrawna &p) { p.DowIdNumer = QStringLiteral("AB"); }, "edDowTozNr",
         QStringLiteral("Pole <b>Seria i numer dowodu</b> zawiera niepoprawną wartość.")},
    };
    for (const Case &c : cases) {
        TGiifPrawna person = validLegalPerson();
        c.change(person);
        const auto failure = ValidatePrawna(person);
        ASSERT_TRUE(failure.has_value()) << c.control;
        EXPECT_EQ(failure->control, QLatin1String(c.control));
        EXPECT_EQ(failure->message, c.message);
    }
}

TEST(LegalPersonValidation, AForeignFirmsTaxNumberIsNotChecked)
{
    TGiifPrawna person = validLegalPerson();
    person.AdresKraj = QStringLiteral("DE");
    person.NIP = QStringLiteral("DE811907980");
    EXPECT_FALSE(ValidatePrawna(person).has_value());
}

} // namespace
} // namespace wx::giif
