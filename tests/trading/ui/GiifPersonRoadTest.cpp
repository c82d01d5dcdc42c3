// The GIIF person of a reportable purchase entered from the retail window: the
// person form's buttons come alive once the registration is ticked, a natural
// person or a firm typed there is saved with the transaction and its register
// row, a refused form keeps its message and its fields, and F8 without a person
// saves the transaction without a register row.
#include "trading/TransTest.h"

#include "src/core/settings/TIniOptions.h"
#include "src/giif/ui/GiifPersonForm.h"
#include "src/giif/ui/TGiifFizycznaForm.h"
#include "src/giif/ui/TGiifPrawnaForm.h"
#include "src/trading/ui/LineDialogFactory.h"
#include "src/trading/ui/TPozTransForm.h"
#include "src/trading/ui/TTransakcjeForm.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// The number of Down presses in the line dialog before Return picks the currency used by
// enterLargePurchase.
constexpr int kUsdPlace = 2;

class GiifPersonRoadTest : public TransTest {
protected:
    void SetUp() override
    {
        TransTest::SetUp();
        // Sets the day's USD buy and sell rates that the large purchase is priced at. The
        // tolerances of 10 are set next to them.
        exec("update KURSY set KURSZ = 4.00, KURSS = 4.10 where DATA = '2024-06-03' and WALUTA = 'USD'");
        params.SetBuyRateTolerance(10);
        params.SetSellRateTolerance(10);
        params.Param(core::param::kConfirmTransactionSave).SetAsBoolean(false);
        ini.SetFileName(appDir.filePath(QStringLiteral("client-settings.ini")));
        // The EUR fixing of 4.3 turns the threshold of 1000 EUR below into the 4,300.00 PLN that
        // the purchase goes over.
        exec("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'NBP')");
        exec("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA)"
             " values (1, 'EUR', '2024-06-03', 1, 4.3)");
        params.Param(core::param::kValueAlertMode).SetAsInteger(2); // ask, then register
        params.Param(core::param::kValueAlertThreshold).SetAsFloat(1000);
        params.Param(core::param::kValueAlertCurrency).SetAsString(QStringLiteral("EUR"));
        // The real line dialog is used here, not a fake, so F2 opens TPozTransForm and the keys
        // below fill it.
        form = std::make_unique<TTransakcjeForm>(service, params, false, MakeLineDialog(service, params, &ini));
        form->SetMode(0);
    }

    // 1500 USD bought for 6,000.00 PLN, over the threshold of 4,300.00 PLN.
    void enterLargePurchase(ModalScript &script)
    {
        scripted.answer(kMrYes); // "over the threshold, go on?"
        // The steps are registered in order, and each test then adds the steps that follow once
        // the line is in the window.
        script.on<TTransakcjeForm>([](QWidget *window) { pressKey(window, Qt::Key_F2); })
            .on<TPozTransForm>([](QWidget *dialog) {
                for (int i = 0; i < kUsdPlace; ++i)
                    pressKey(dialog, Qt::Key_Down);
                pressKey(dialog, Qt::Key_Return);
                // 1500 USD at the buy rate of 4.00 is 6,000.00 PLN.
                typeText(dialog, QStringLiteral("1500"));
                pressKey(dialog, Qt::Key_Return);
                pressKey(dialog, Qt::Key_Return);
            });
    }

    static void fill(giif::GiifPersonForm &personForm, const char *control, const QString &text)
    {
        // A missing control or one of another type matches neither cast and is left untouched
        // without any error.
        QWidget *widget = personForm.Control(QLatin1String(control));
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->setText(text);
        else if (auto *lookup = qobject_cast<QComboBox *>(widget))
            giif::SelectCode(*lookup, text);
    }

    // The date of birth that the PESEL fills in is checked by the natural-person test.
    static void fillNaturalPerson(giif::GiifPersonForm &personForm)
    {
        fill(personForm, "edNZ", QStringLiteral("Kowalski"));
        fill(personForm, "edImie", QStringLiteral("Jan"));
        fill(personForm, "edPesel", QStringLiteral("44051401359")); // fills the date of birth
        fill(personForm, "cbxDowToz", QStringLiteral("DO"));
        fill(personForm, "edDowTozNr", QStringLiteral("ABA300000"));
        fill(personForm, "edAdrUl", QStringLiteral("Długa 1"));
        fill(personForm, "edAdrKod", QStringLiteral("00-001"));
        fill(personForm, "edAdrM", QStringLiteral("Warszawa"));
    }

    PinnedRegionalSettings polish;
    core::TIniOptions ini;
    std::unique_ptr<TTransakcjeForm> form;
};

TEST_F(GiifPersonRoadTest, ANaturalPersonEnteredInTheRetailWindowIsSavedWithItsRegisterRow)
{
    ModalScript script;
    enterLargePurchase(script);
    script.on<TTransakcjeForm>([&](QWidget *) {
        ASSERT_TRUE(form->gbGiif()->isEnabled());
        EXPECT_TRUE(form->btnGiifFizyczna()->isEnabled());
        EXPECT_TRUE(form->lbiGiifWarning()->isVisible());
        form->btnGiifFizyczna()->click();
    });
    // A form without the surname is refused with its message and stays open.
    script.on<giif::TGiifFizycznaForm>([&](QWidget *window) {
        auto *personForm = qobject_cast<giif::TGiifFizycznaForm *>(window);
        // Answers the refusal notice that the save without a surname brings up.
        scripted.answer(kMrCancel);
        personForm->btnSave()->click();
        EXPECT_EQ(scripted.last().text, QStringLiteral("Pole <b>Nazwisko</b> nie może być puste."));
        EXPECT_TRUE(personForm->isVisible());
        fillNaturalPerson(*personForm);
        // The date field was filled from the PESEL, not typed.
        EXPECT_EQ(giif::EditedDate(*personForm->findChild<QDateEdit *>(QStringLiteral("edDataUr"))),
                  QDate(1944, 5, 14));
        personForm->btnSave()->click();
    });
    script.on<TTransakcjeForm>([&](QWidget *window) {
        // Once the person is saved, the warning is hidden and the customer label names the person.
        EXPECT_FALSE(form->lbiGiifWarning()->isVisible());
        EXPECT_TRUE(form->lbDaneKlienta()->text().contains(QStringLiteral("Kowalski")));
        pressKey(window, Qt::Key_F8);
    });
    ASSERT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);

    const qint64 linkId = form->Trans().LinkId();
    // The header records the person's kind and, in GIIF_ID, the id of the person row. The register
    // gets one row for the link.
    EXPECT_EQ(headerColumn("GIIF", linkId).toInt(), kGiifNatural);
    const qint64 personId = headerColumn("GIIF_ID", linkId).toLongLong();
    EXPECT_EQ(value(QStringLiteral("select NAZWISKO from GIIF_FIZYCZNA where ID = :I"), {{"I", personId}}).toString(),
              QStringLiteral("Kowalski"));
    EXPECT_EQ(value(QStringLiteral("select DATA_UR from GIIF_FIZYCZNA where ID = :I"), {{"I", personId}}).toDate(),
              QDate(1944, 5, 14));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L"), {{"L", linkId}}), 1);
}

TEST_F(GiifPersonRoadTest, AFirmEnteredInTheRetailWindowIsSavedAsTheLegalPerson)
{
    ModalScript script;
    enterLargePurchase(script);
    // Only the firm button is pressed; the checks of the natural-person test are not repeated.
    script.on<TTransakcjeForm>([&](QWidget *) { form->btnGiifFirma()->click(); });
    script.on<giif::TGiifPrawnaForm>([&](QWidget *window) {
        auto *personForm = qobject_cast<giif::TGiifPrawnaForm *>(window);
        fill(*personForm, "edFirma", QStringLiteral("Alfa sp. z o.o."));
        fill(*personForm, "cbxForma", QStringLiteral("SO"));
        fill(*personForm, "edNIP", QStringLiteral("5260001246"));
        fill(*personForm, "edAdrUl", QStringLiteral("Krótka 2"));
        fill(*personForm, "edAdrKod", QStringLiteral("00-950"));
        fill(*personForm, "edAdrM", QStringLiteral("Warszawa"));
        // The legal-person form also has the natural-person controls, and they are filled under
        // the same names.
        fillNaturalPerson(*personForm);
        personForm->btnSave()->click();
    });
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_FALSE(form->lbiGiifWarning()->isVisible());
        pressKey(window, Qt::Key_F8);
    });
    ASSERT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);

    const qint64 linkId = form->Trans().LinkId();
    // The header marks a legal person, and its GIIF_ID leads to the GIIF_PRAWNA row with the typed
    // NIP.
    EXPECT_EQ(headerColumn("GIIF", linkId).toInt(), kGiifLegal);
    const qint64 personId = headerColumn("GIIF_ID", linkId).toLongLong();
    EXPECT_EQ(value(QStringLiteral("select NIP from GIIF_PRAWNA where ID = :I"), {{"I", personId}}).toString(),
              QStringLiteral("5260001246"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L"), {{"L", linkId}}), 1);
}

TEST_F(GiifPersonRoadTest, F8WithoutAPersonSavesWithoutARegisterRow)
{
    ModalScript script;
    enterLargePurchase(script);
    // The warning is still visible when F8 is pressed, and the save still goes through.
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_TRUE(form->lbiGiifWarning()->isVisible());
        pressKey(window, Qt::Key_F8);
    });
    ASSERT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);
    const qint64 linkId = form->Trans().LinkId();
    EXPECT_EQ(headersOf(linkId), 1);
    // With no person entered, the header's GIIF column stays 0 and no register or person row is
    // written.
    EXPECT_EQ(headerColumn("GIIF", linkId).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_FIZYCZNA")), 0);
}

} // namespace
