// The GIIF person forms: a new natural person starts as a Polish citizen, the
// citizenship carries the countries along, firm fields typed and then switched
// off are not kept, a stored person picked in the search window keeps its id,
// and a refused save leaves the form open on the field with its message. Both
// forms fit a 1366 x 768 screen whole and a smaller one with their buttons in
// sight, and are filled and saved from the keyboard.
#include "src/core/connection/AttachedDatabase.h"
#include "src/giif/GiifCodeLists.h"
#include "src/giif/TdmMemory.h"
#include "src/giif/ui/GiifSearchForm.h"
#include "src/giif/ui/TGiifFizycznaForm.h"
#include "src/giif/ui/TGiifPrawnaForm.h"
#include "support/DatabaseTest.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ScreenFit.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryApplicationSupport.h"
#include "giif/ui/GiifPersonFilling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTableView>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QtCore/qtestsupport_core.h>
#include <QKeySequence>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

// Each form with what a valid person of its kind takes.
struct FormCase {
    const char *what;
    std::function<std::unique_ptr<GiifPersonForm>(core::IDatabase &)> make;
    std::function<void(GiifPersonForm &)> fill;
};

std::vector<FormCase> bothForms()
{
    return {{"natural person", [](core::IDatabase &db) { return std::make_unique<TGiifFizycznaForm>(db); },
             [](GiifPersonForm &form) { test::FillNaturalPerson(form); }},
            {"legal person", [](core::IDatabase &db) { return std::make_unique<TGiifPrawnaForm>(db); },
             [](GiifPersonForm &form) { test::FillFirm(form, QStringLiteral("Alfa")); }}};
}

TEST_F(GiifPersonFormsTest, BothFormsFitTheTillsScreenWholeAndASmallerOneWithTheirButtons)
{
    // These tests run on the till's screen (tests/CMakeLists.txt).
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), kTillScreen);
    // The shipped lists, whose longest country name must not widen the forms.
    TemporaryApplicationSupport folders;
    for (const QString &file : {QStringLiteral("country-ansi.csv"), QStringLiteral("dowody.csv"),
                               QStringLiteral("formy.csv")})
        ASSERT_TRUE(QFile::copy(QStringLiteral(WX_SOURCE_DIR "/resources/support/") + file,
                                folders.support().SupportFile(file)));
    const TdmMemory lists(folders.support());
    const std::unique_ptr<const TdmMemory, void (*)(const TdmMemory *)> installed(
        &lists, [](const TdmMemory *) { setGiifCodeLists(nullptr); });
    setGiifCodeLists(&lists);
    for (const FormCase &c : bothForms()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GiifPersonForm> form = c.make(service);
        form->show();
        QApplication::processEvents();
        // On the till's screen every field is in sight at once, with room for a panel.
        const auto *fields = form->findChild<QScrollArea *>();
        EXPECT_FALSE(fields->verticalScrollBar()->isVisible());
        EXPECT_FALSE(fields->horizontalScrollBar()->isVisible());
        EXPECT_LE(form->frameGeometry().height(), kTillScreen.height() - 40);
        EXPECT_LE(form->frameGeometry().width(), 1024) << "the long country names widen the form";
        EXPECT_EQ(WindowMisfits(*form).join('\n'), QString());
        // On a 1024 x 768 screen, and on a lower one, the buttons stay in sight, the
        // fields keep to the width and scroll to the one that takes the focus.
        const QSize frame = form->frameGeometry().size() - form->size();
        for (const QSize screen : {QSize(1024, 768), QSize(1024, 480)}) {
            SCOPED_TRACE(screen.height());
            form->resize(screen - frame - QSize(0, 40));
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->isActiveWindow(); }));
            EXPECT_EQ(WindowMisfits(*form, screen).join('\n'), QString());
            EXPECT_FALSE(fields->horizontalScrollBar()->isVisible()) << "the fields are wider than the screen";
            auto *remarks = form->findChild<QPlainTextEdit *>(QStringLiteral("cxmUwagi"));
            remarks->setFocus();
            QApplication::processEvents();
            const QWidget *viewport = fields->viewport();
            EXPECT_TRUE(viewport->rect().contains(QRect(remarks->mapTo(viewport, QPoint()), remarks->size())));
            form->findChild<QWidget *>(QStringLiteral("edNZ"))->setFocus();
        }
    }
}

TEST_F(GiifPersonFormsTest, EnterGoesFromFieldToFieldAndFromTheLastOneSaves)
{
    for (const FormCase &c : bothForms()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GiifPersonForm> form = c.make(service);
        EXPECT_EQ(QKeySequence::mnemonic(form->btnSave()->text()), QKeySequence(Qt::ALT | Qt::Key_Z));
        EXPECT_EQ(QKeySequence::mnemonic(form->btnCancel()->text()), QKeySequence(Qt::ALT | Qt::Key_A));
        QStringList passed;
        const int result = withModalWindow(
            [&](QWidget *window) {
                c.fill(*form);
                for (int presses = 0; presses < 40 && window->isVisible(); ++presses) {
                    passed << window->focusWidget()->objectName();
                    pressKey(window, Qt::Key_Return);
                }
                if (window->isVisible())
                    form->reject();
            },
            [&] { return form->exec(); });
        EXPECT_EQ(result, QDialog::Accepted) << qPrintable(passed.join(' '));
        EXPECT_EQ(passed.value(passed.size() - 1), QStringLiteral("cxmUwagi"));
        EXPECT_TRUE(passed.contains(QStringLiteral("edDowTozNr")));

        // Tab goes from the last field to the buttons.
        form->findChild<QPlainTextEdit *>(QStringLiteral("cxmUwagi"))->setFocus();
        form->show();
        QApplication::processEvents();
        pressKey(form.get(), Qt::Key_Tab);
        EXPECT_EQ(form->focusWidget(), form->btnSave());
        form->hide();
    }
}

// Tab once in the birth date leaves it, as in every other field: a cashier who
// then types the identity card number types it into the fields that follow,
// and the birth date the PESEL gave stays as it was.
TEST_F(GiifPersonFormsTest, TabLeavesTheBirthDateAndTypingGoesIntoTheNextFields)
{
    for (const FormCase &c : bothForms()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GiifPersonForm> form = c.make(service);
        c.fill(*form);
        auto *birth = form->findChild<QDateEdit *>(QStringLiteral("edDataUr"));
        ASSERT_NE(birth, nullptr);
        ASSERT_EQ(EditedDate(*birth), QDate(1944, 5, 14));
        form->show();
        QApplication::processEvents();

        // From whichever part of the date the cursor is in.
        for (const int section : {0, 1, 2}) {
            birth->setFocus();
            birth->setCurrentSectionIndex(section);
            pressKey(form.get(), Qt::Key_Tab);
            EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("cbxDowToz")) << section;
            pressKey(form.get(), Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(form->focusWidget(), birth) << section;
            pressKey(form.get(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("cbxKrajUr")) << section;
        }

        birth->setFocus();
        birth->setCurrentSectionIndex(1);
        pressKey(form.get(), Qt::Key_Tab);
        pressKey(form.get(), Qt::Key_Tab);
        ASSERT_EQ(form->focusWidget()->objectName(), QStringLiteral("edDowTozNr"));
        edit(*form, "edDowTozNr")->clear();
        typeText(form.get(), QStringLiteral("ABA300000"));
        EXPECT_EQ(edit(*form, "edDowTozNr")->text(), QStringLiteral("ABA300000"));
        EXPECT_EQ(EditedDate(*birth), QDate(1944, 5, 14));
        form->hide();
    }
}

} // namespace
} // namespace wx::giif
