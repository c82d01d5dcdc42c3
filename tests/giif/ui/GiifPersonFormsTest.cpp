// The GIIF person forms: a new natural person starts as a Polish citizen, the
// citizenship carries the countries along, firm fields typed and then switched
// off are not kept, a stored person picked in the search window keeps its id,
// and a refused save leaves the form open on the field with its message.
#include "src/core/connection/AttachedDatabase.h"
#include "src/giif/ui/GiifSearchForm.h"
#include "src/giif/ui/TGiifFizycznaForm.h"
#include "src/giif/ui/TGiifPrawnaForm.h"
#include "support/DatabaseTest.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace wx::giif {
namespace {

class GiifPersonFormsTest : public test::DatabaseTest {
protected:
    QLineEdit *edit(QWidget &form, const char *name) { return form.findChild<QLineEdit *>(QLatin1String(name)); }
    QComboBox *lookup(QWidget &form, const char *name) { return form.findChild<QComboBox *>(QLatin1String(name)); }

    ScriptedMessages scripted;
    core::AttachedDatabase service{database.attach()};
};

TEST_F(GiifPersonFormsTest, ANewNaturalPersonIsPolishAndTheCitizenshipCarriesTheCountries)
{
    TGiifFizycznaForm form(service);
    EXPECT_EQ(LookupCode(*lookup(form, "cbxObyw")), QStringLiteral("PL"));
    EXPECT_EQ(LookupCode(*lookup(form, "cbxKraj")), QStringLiteral("PL"));
    EXPECT_FALSE(edit(form, "edFirma")->isEnabled());
    SelectCode(*lookup(form, "cbxObyw"), QStringLiteral("DE"));
    EXPECT_EQ(LookupCode(*lookup(form, "cbxKraj")), QStringLiteral("DE"));
    EXPECT_EQ(LookupCode(*lookup(form, "cbxKrajUr")), QStringLiteral("DE"));
    form.cbDaneFirmy()->setChecked(true);
    EXPECT_TRUE(edit(form, "edFirma")->isEnabled());
}

TEST_F(GiifPersonFormsTest, FirmFieldsSwitchedOffAreNotKeptAndARefusedSaveStaysOpen)
{
    TGiifFizycznaForm form(service);
    edit(form, "edNZ")->setText(QStringLiteral("Kowalski"));
    edit(form, "edImie")->setText(QStringLiteral("Jan"));
    edit(form, "edPesel")->setText(QStringLiteral("44051401358")); // wrong check digit
    form.cbDaneFirmy()->setChecked(true);
    edit(form, "edFirma")->setText(QStringLiteral("Usługi Kowalski"));
    form.cbDaneFirmy()->setChecked(false);
    scripted.answer(kMrCancel);
    form.btnSave()->click();
    EXPECT_EQ(scripted.last().text, QStringLiteral("Podany PESEL jest nieprawidłowy."));
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Adapter().Subject().Firma.isEmpty());
    // The date of birth is not taken from a wrong PESEL.
    EXPECT_TRUE(EditedDate(*form.findChild<QDateEdit *>(QStringLiteral("edDataUr"))).isNull());
}

TEST_F(GiifPersonFormsTest, APersonPickedInTheSearchWindowKeepsItsId)
{
    exec("insert into GIIF_PRAWNA (ID, NAZWAPODMIOTU, NIP, ADRES_KRAJ, OSOBOWOSCPRAWNA) "
         "values (8, 'Alfa', '5260001246', 'PL', 'SA')");
    exec("insert into GIIF_PRAWNA (ID, NAZWAPODMIOTU, NIP, ADRES_KRAJ, OSOBOWOSCPRAWNA) "
         "values (9, 'Beta', '1234563218', 'DE', 'SA')");
    TGiifPrawnaForm form(service);
    ModalScript script;
    script.on<TGiifPrawnaForm>([](QWidget *window) { pressKey(window, Qt::Key_F3); })
        .on<TGiifPrawnaSearchForm>([](QWidget *window) {
            auto *search = qobject_cast<TGiifPrawnaSearchForm *>(window);
            EXPECT_EQ(search->grid()->model()->rowCount(), 2);
            search->edFilter()->setText(QStringLiteral("beta"));
            EXPECT_EQ(search->grid()->model()->rowCount(), 1);
            search->btnChoose()->click();
        })
        .on<TGiifPrawnaForm>([&](QWidget *window) {
            EXPECT_EQ(edit(form, "edFirma")->text(), QStringLiteral("Beta"));
            EXPECT_EQ(LookupCode(*lookup(form, "cbxKraj")), QStringLiteral("DE"));
            pressKey(window, Qt::Key_Escape);
        });
    script.run([&] { return form.exec(); });
    TGiifPrawna taken;
    form.Adapter().CopySubjectTo(taken);
    EXPECT_EQ(taken.Id, 9);
    EXPECT_EQ(taken.NIP, QStringLiteral("1234563218"));
}

TEST_F(GiifPersonFormsTest, TheSearchWindowOfAnEmptyRegisterCannotChoose)
{
    TGiifFizycznaSearchForm search(service);
    EXPECT_FALSE(search.btnChoose()->isEnabled());
    EXPECT_EQ(search.edFilter()->placeholderText(), QStringLiteral("kliknij aby rozpocząć wyszukiwanie"));
}

} // namespace
} // namespace wx::giif
