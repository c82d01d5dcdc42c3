// The GIIF person of a reportable purchase entered from the retail window: the
// person form's buttons come alive once the registration is ticked, a natural
// person or a firm typed there is saved with the transaction and its register
// row, a refused form keeps its message and its fields, and F8 without a person
// saves the transaction without a register row, which the transaction history
// completes later: its options register the transaction for GIIF, "Dodaj klienta
// Giif" attaches the person, and the authority's file can then be written.
#include "core/FakeWorkDayCalendar.h"
#include "trading/retail/TransTest.h"
#include "giif/ui/GiifPersonFilling.h"

#include "src/core/settings/TIniOptions.h"
#include "src/giif/ui/GiifPersonForm.h"
#include "src/giif/ui/GiifSearchForm.h"
#include "src/giif/ui/TGiifFizycznaForm.h"
#include "src/giif/ui/TGiifPrawnaForm.h"
#include "src/trading/exports/TGiifPlugin.h"
#include "src/trading/retail/ui/LineDialogFactory.h"
#include "src/trading/history/ui/TOpcjeTransForm.h"
#include "src/trading/history/ui/TTransListaForm.h"
#include "src/trading/history/ui/TransHistoryGridModel.h"
#include "src/trading/retail/ui/TPozTransForm.h"
#include "src/trading/retail/ui/TTransakcjeForm.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/PinnedRegionalSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

// enterLargePurchase presses Down this many times in the line dialog before Return. The tests
// expect that place to hold USD.
constexpr int kUsdPlace = 2;

class GiifPersonRoadTest : public TransTest {
protected:
    // The USD buy rate is 4.00, and confirmation is off so that F8 saves without a question. The
    // NBP EUR fixing of 4.3 turns the 1000 EUR threshold into 4,300.00 PLN. The INI file lives in
    // the fixture's temporary directory.
    void SetUp() override
    {
        TransTest::SetUp();
        exec("update KURSY set KURSZ = 4.00, KURSS = 4.10 where DATA = '2024-06-03' and WALUTA = 'USD'");
        params.SetBuyRateTolerance(10);
        params.SetSellRateTolerance(10);
        params.Param(core::param::kConfirmTransactionSave).SetAsBoolean(false);
        ini.SetFileName(appDir.filePath(QStringLiteral("client-settings.ini")));
        exec("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'NBP')");
        exec("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA)"
             " values (1, 'EUR', '2024-06-03', 1, 4.3)");
        params.Param(core::param::kValueAlertMode).SetAsInteger(2); // ask, then register
        params.Param(core::param::kValueAlertThreshold).SetAsFloat(1000);
        params.Param(core::param::kValueAlertCurrency).SetAsString(QStringLiteral("EUR"));
        // The retail form gets its line dialogs from MakeLineDialog, which is given the same
        // service, params and INI options.
        form = std::make_unique<TTransakcjeForm>(service, params, false, MakeLineDialog(service, params, &ini));
        form->SetMode(0);
    }

    // 1500 USD bought for 6,000.00 PLN, over the threshold of 4,300.00 PLN.
    void enterLargePurchase(ModalScript &script)
    {
        scripted.answer(kMrYes); // "over the threshold, go on?"
        script.on<TTransakcjeForm>([](QWidget *window) { pressKey(window, Qt::Key_F2); })
            .on<TPozTransForm>([](QWidget *dialog) {
                for (int i = 0; i < kUsdPlace; ++i)
                    pressKey(dialog, Qt::Key_Down);
                pressKey(dialog, Qt::Key_Return);
                typeText(dialog, QStringLiteral("1500"));
                pressKey(dialog, Qt::Key_Return);
                pressKey(dialog, Qt::Key_Return);
            });
    }

    PinnedRegionalSettings polish;
    core::TIniOptions ini;
    std::unique_ptr<TTransakcjeForm> form;
};

// The ticked registration enables the GIIF group with the natural-person button and shows the
// warning. Once the person is saved, the warning is hidden and the customer label shows the
// surname. F8 then writes the header with kGiifNatural and a GIIF_ID that points at the
// GIIF_FIZYCZNA row, plus one GIIF_REJESTR row.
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
        // Answers the refusal message, so that the empty-surname save can be checked while the
        // form stays open.
        scripted.answer(kMrCancel);
        personForm->btnSave()->click();
        EXPECT_EQ(scripted.last().text, QStringLiteral("Pole <b>Nazwisko</b> nie może być puste."));
        EXPECT_TRUE(personForm->isVisible());
        FillNaturalPerson(*personForm);
        EXPECT_EQ(giif::EditedDate(*personForm->findChild<QDateEdit *>(QStringLiteral("edDataUr"))),
                  QDate(1944, 5, 14));
        personForm->btnSave()->click();
    });
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_FALSE(form->lbiGiifWarning()->isVisible());
        EXPECT_TRUE(form->lbDaneKlienta()->text().contains(QStringLiteral("Kowalski")));
        pressKey(window, Qt::Key_F8);
    });
    // Runs the modal form while the script's steps drive it; F8 ends it with Accepted.
    ASSERT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);

    const qint64 linkId = form->Trans().LinkId();
    EXPECT_EQ(headerColumn("GIIF", linkId).toInt(), kGiifNatural);
    const qint64 personId = headerColumn("GIIF_ID", linkId).toLongLong();
    EXPECT_EQ(value(QStringLiteral("select NAZWISKO from GIIF_FIZYCZNA where ID = :I"), {{"I", personId}}).toString(),
              QStringLiteral("Kowalski"));
    EXPECT_EQ(value(QStringLiteral("select DATA_UR from GIIF_FIZYCZNA where ID = :I"), {{"I", personId}}).toDate(),
              QDate(1944, 5, 14));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L"), {{"L", linkId}}), 1);
}

// The firm button opens the legal-person form. The saved header has kGiifLegal, and its GIIF_ID
// leads to the GIIF_PRAWNA row with the filled NIP and one register row.
TEST_F(GiifPersonRoadTest, AFirmEnteredInTheRetailWindowIsSavedAsTheLegalPerson)
{
    ModalScript script;
    enterLargePurchase(script);
    script.on<TTransakcjeForm>([&](QWidget *) { form->btnGiifFirma()->click(); });
    script.on<giif::TGiifPrawnaForm>([&](QWidget *window) {
        auto *personForm = qobject_cast<giif::TGiifPrawnaForm *>(window);
        FillFirm(*personForm, QStringLiteral("Alfa sp. z o.o."));
        personForm->btnSave()->click();
    });
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_FALSE(form->lbiGiifWarning()->isVisible());
        pressKey(window, Qt::Key_F8);
    });
    ASSERT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);

    const qint64 linkId = form->Trans().LinkId();
    EXPECT_EQ(headerColumn("GIIF", linkId).toInt(), kGiifLegal);
    const qint64 personId = headerColumn("GIIF_ID", linkId).toLongLong();
    EXPECT_EQ(value(QStringLiteral("select NIP from GIIF_PRAWNA where ID = :I"), {{"I", personId}}).toString(),
              QStringLiteral("5260001246"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L"), {{"L", linkId}}), 1);
}

// The warning is still visible when F8 is pressed. The header is saved with GIIF 0, and neither a
// register row nor a person row is written.
TEST_F(GiifPersonRoadTest, F8WithoutAPersonSavesWithoutARegisterRow)
{
    ModalScript script;
    enterLargePurchase(script);
    script.on<TTransakcjeForm>([&](QWidget *window) {
        EXPECT_TRUE(form->lbiGiifWarning()->isVisible());
        pressKey(window, Qt::Key_F8);
    });
    ASSERT_EQ(script.run([&] { return form->exec(); }), QDialog::Accepted);
    const qint64 linkId = form->Trans().LinkId();
    EXPECT_EQ(headersOf(linkId), 1);
    EXPECT_EQ(headerColumn("GIIF", linkId).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_FIZYCZNA")), 0);
}

TEST_F(GiifPersonRoadTest, TheHistoryCompletesARegistrationLeftOpenAtTheSave)
{
    ModalScript retail;
    enterLargePurchase(retail);
    retail.on<TTransakcjeForm>([&](QWidget *window) { pressKey(window, Qt::Key_F8); });
    ASSERT_EQ(retail.run([&] { return form->exec(); }), QDialog::Accepted);
    const qint64 linkId = form->Trans().LinkId();

    FakeWorkDayCalendar calendar{{kTransDay}, kTransDay};
    // The history list is built over the same service and params, with a calendar that holds only
    // the transaction day.
    TTransListaForm list({service, params, calendar, {}});
    list.Initialize();
    // Finds the transaction's row by LINKID each time instead of keeping a row number, and makes
    // it current. If the row is missing, ASSERT_GE only leaves the lambda.
    const auto focus = [&] {
        const int row = list.Model()->rowSet().locate(QStringLiteral("LINKID"), linkId);
        ASSERT_GE(row, 0);
        list.Grid()->setCurrentIndex(list.Model()->index(row, 0));
    };
    const auto shownCustomer = [&] {
        const int row = list.Model()->rowSet().locate(QStringLiteral("LINKID"), linkId);
        return list.Model()->index(row, TransHistoryGridModel::colKlient).data().toString().trimmed();
    };
    focus();
    // Not registered for GIIF: no person to attach.
    EXPECT_FALSE(list.acDodajKlientaGiif()->isEnabled());

    ModalScript options;
    // The options dialog marks the transaction as a natural-person GIIF case. That sets the
    // header's GIIF but leaves GIIF_ID null, which enables "Dodaj klienta Giif".
    options.on<TOpcjeTransForm>([](QWidget *window) {
        auto *dialog = qobject_cast<TOpcjeTransForm *>(window);
        dialog->giifChoice(kGiifNatural)->setChecked(true);
        dialog->ZmienClick();
    });
    // The action opens its modal dialog itself and returns nothing, so the lambda returns 0 for
    // run.
    options.run([&] {
        list.acOpcje()->trigger();
        return 0;
    });
    EXPECT_EQ(headerColumn("GIIF", linkId).toInt(), kGiifNatural);
    EXPECT_TRUE(headerColumn("GIIF_ID", linkId).isNull());
    focus();
    ASSERT_TRUE(list.acDodajKlientaGiif()->isEnabled());

    // A form given up stores nothing.
    ModalScript givenUp;
    givenUp.on<giif::TGiifFizycznaForm>(
        [](QWidget *window) { qobject_cast<giif::TGiifFizycznaForm *>(window)->btnCancel()->click(); });
    givenUp.run([&] {
        list.acDodajKlientaGiif()->trigger();
        return 0;
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_FIZYCZNA")), 0);
    EXPECT_TRUE(headerColumn("GIIF_ID", linkId).isNull());

    ModalScript person;
    person.on<giif::TGiifFizycznaForm>([](QWidget *window) {
        auto *personForm = qobject_cast<giif::TGiifFizycznaForm *>(window);
        FillNaturalPerson(*personForm);
        personForm->btnSave()->click();
    });
    focus();
    person.run([&] {
        list.acDodajKlientaGiif()->trigger();
        return 0;
    });
    // After the save, the header holds the new person's id and the name as "Kowalski Jan",
    // IDKLIENTA is null, and one register row exists; the grid shows the same name.
    const qint64 personId = headerColumn("GIIF_ID", linkId).toLongLong();
    EXPECT_EQ(value(QStringLiteral("select NAZWISKO from GIIF_FIZYCZNA where ID = :I"), {{"I", personId}}).toString(),
              QStringLiteral("Kowalski"));
    // The plain name, as a save with the person writes it; no register customer.
    EXPECT_EQ(headerColumn("NAZWA", linkId).toString(), QStringLiteral("Kowalski Jan"));
    EXPECT_TRUE(headerColumn("IDKLIENTA", linkId).isNull());
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L"), {{"L", linkId}}), 1);
    EXPECT_EQ(shownCustomer(), QStringLiteral("Kowalski Jan"));

    // The authority's file can now be written for it.
    params.Param(core::param::kAmlInstitutionId).SetAsString(QStringLiteral("IO7"));
    params.Param(core::param::kAmlInstitutionData).SetAsString(QStringLiteral("5260001246"));
    QTemporaryDir folder;
    TGiifPlugin plugin{params};
    // With the institution id and data set, the export for this LINKID returns one entry.
    EXPECT_EQ(ExportGiifTransaction(service, params, nullptr, plugin, linkId, folder.path()).size(), 1);
}

// The two stored legal persons differ in name, NIP and country. The driver saves a sale, which is
// then set to GIIF kind 2 with person 1, named 'Alfa', with a register row.
TEST_F(GiifPersonRoadTest, ChangingTheCustomerOfARegisteredTransactionPicksAStoredPersonOfItsKind)
{
    exec("insert into GIIF_PRAWNA (ID, NAZWAPODMIOTU, NIP, ADRES_KRAJ, OSOBOWOSCPRAWNA) "
         "values (1, 'Alfa', '5260001246', 'PL', 'SA')");
    exec("insert into GIIF_PRAWNA (ID, NAZWAPODMIOTU, NIP, ADRES_KRAJ, OSOBOWOSCPRAWNA) "
         "values (2, 'Beta', '1234563218', 'DE', 'SA')");
    const qint64 linkId = office.saveTransaction(kTransDay, 1, {{kSale, QStringLiteral("USD"), Money::fromUnits(40),
                                                                 Money::fromUnits(170)}});
    exec(QStringLiteral("update TRANSAKCJA_KLIENT set GIIF = 2, GIIF_ID = 1, NAZWA = 'Alfa', IDKLIENTA = 0"
                        " where LINKID = %1")
             .arg(linkId));
    exec(QStringLiteral("insert into GIIF_REJESTR (ID, LINKID, STATUS) values (1, %1, 0)").arg(linkId));

    FakeWorkDayCalendar calendar{{kTransDay}, kTransDay};
    TTransListaForm list({service, params, calendar, {}});
    list.Initialize();
    list.Grid()->setCurrentIndex(
        list.Model()->index(list.Model()->rowSet().locate(QStringLiteral("LINKID"), linkId), 0));
    ASSERT_TRUE(list.acZmienKlienta()->isEnabled());

    ModalScript search;
    // The lower-case filter "beta" still leads to choosing Beta. The header then takes Beta's id
    // and name, and its NIP becomes VATID.
    search.on<giif::TGiifPrawnaSearchForm>([](QWidget *window) {
        auto *searchForm = qobject_cast<giif::TGiifPrawnaSearchForm *>(window);
        searchForm->edFilter()->setText(QStringLiteral("beta"));
        searchForm->btnChoose()->click();
    });
    search.run([&] {
        list.acZmienKlienta()->trigger();
        return 0;
    });
    EXPECT_EQ(headerColumn("GIIF_ID", linkId).toLongLong(), 2);
    EXPECT_EQ(headerColumn("NAZWA", linkId).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(headerColumn("VATID", linkId).toString(), QStringLiteral("1234563218"));
    // The register row is the transaction's, whoever its person; the stored person is not rewritten.
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L"), {{"L", linkId}}), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_PRAWNA")), 2);
}

} // namespace
