// The register window over a fresh database: the years newest first, the
// active GIIF transactions of the chosen year, the NIP check that enables the
// export, the export storing the shown identifier and NIP first (right 6 only),
// asking for a missing identifier, telling where its files went or why it
// failed, and opening the folder, and the portal through the browser.
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "lib/base/Exceptions.h"
#include "src/giif/GiifError.h"
#include "src/giif/ui/TGiifRejestrForm.h"
#include "support/DatabaseTest.h"
#include "support/OfficeDriver.h"
#include "support/PinnedRegionalSettings.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace wx::giif {
namespace {

// Gives each test a fresh database with two periods, one natural and one legal person, and five
// transaction headers. Only the first two headers are active reported transactions of the newer
// year.
class TGiifRejestrFormTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        exec("insert into OKRESY (ROK) values (2023)");
        exec("insert into OKRESY (ROK) values (2024)");
        exec("insert into GIIF_FIZYCZNA (ID, NAZWISKO, IMIE, OBYWATELSTWO) values (5, 'Kowalski', 'Jan', 'PL')");
        exec("insert into GIIF_PRAWNA (ID, NAZWAPODMIOTU, NIP) values (5, 'Alfa', '5260001246')");
        header("2024-03-15", 1, 7, 1, 5, 1, 101);
        header("2024-05-02", 2, 3, 2, 5, 1, 102);
        header("2024-05-03", 1, 9, 1, 5, 0, 103); // cancelled
        header("2024-05-04", 1, 10, 0, 0, 1, 104); // not reported
        header("2023-12-30", 1, 2, 1, 5, 1, 105);
        params.LoadAll(service);
        params.Param(core::param::kAmlInstitutionId).SetAsString(QStringLiteral("IO1"));
        params.Param(core::param::kAmlInstitutionData).SetAsString(QStringLiteral("5260001246"));
    }

    // Inserts a transaction header. The arguments give the desk, the transaction number, the kind
    // (0 means not reported), the person id, the status (0 means cancelled) and the link id that
    // the export receives.
    void header(const char *day, int desk, int number, int kind, int personId, int status, qint64 linkId)
    {
        exec(QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, GIIF, GIIF_ID, STATUS, LINKID) "
                            "values ('%1', %2, %3, %4, %5, %6, %7)")
                 .arg(QLatin1StringView(day))
                 .arg(desk)
                 .arg(number)
                 .arg(kind)
                 .arg(personId)
                 .arg(status)
                 .arg(linkId));
    }

    // The export callback records which link id was exported. It also records the identifier and
    // NIP that are in force at that moment, which shows what the form stored before exporting. The
    // URL opener is captured, so no browser or file manager opens.
    std::unique_ptr<TGiifRejestrForm> makeForm(bool mayChangeSettings)
    {
        // An empty callback means the form has no export at all, as in the last test.
        auto form = std::make_unique<TGiifRejestrForm>(service, params, mayChangeSettings, [this](qint64 linkId) {
            exported.append(linkId);
            exportedWith = params.Param(core::param::kAmlInstitutionId).GetAsString() + u' ' +
                           params.Param(core::param::kAmlInstitutionData).GetAsString();
            return writeFiles(linkId);
        });
        form->SetUrlOpener([this](const QUrl &url) { opened.append(url); });
        return form;
    }

    // Reads the display text of a cell through the grid's model.
    QString cell(const QTableView &grid, int row, int column) const
    {
        return grid.model()->index(row, column).data().toString();
    }

    // Polish regional settings, so that amounts and dates are shown as at the till.
    PinnedRegionalSettings polish;
    ScriptedMessages scripted;
    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    // The parameters are kept in a temporary application folder that is removed after the test.
    core::TAppParams params{appDir.path()};
    // What the export writes (or throws); one file by default.
    std::function<QStringList(qint64)> writeFiles = [](qint64 linkId) {
        return QStringList{QStringLiteral("/tmp/giif/IO_%1.xml").arg(linkId)};
    };
    // Link ids that reached the export callback, in call order.
    QList<qint64> exported;
    QString exportedWith;
    QList<QUrl> opened;
};

// The years are listed newest first and the newest is chosen. Within a year, the newer transaction
// comes first. The cancelled header and the unreported one are left out.
TEST_F(TGiifRejestrFormTest, ListsTheActiveReportedTransactionsOfTheNewestYear)
{
    const auto form = makeForm(true);
    ASSERT_EQ(form->cbxRok()->count(), 2);
    EXPECT_EQ(form->cbxRok()->currentText(), QStringLiteral("2024"));
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Rejestr GIIF za okres ")));
    const QTableView &grid = *form->grdRejestr();
    ASSERT_EQ(grid.model()->rowCount(), 2);
    // The document id joins the desk, the number, the day as eight digits and the institution
    // identifier with slashes: desk 2 and number 3 give 2/3/…/IO1.
    EXPECT_EQ(cell(grid, 0, 1), QStringLiteral("2/3/20240502/IO1"));
    // The person column shows the id with the legal person's name and NIP, or with a natural
    // person's surname, first name and citizenship.
    EXPECT_EQ(cell(grid, 0, 5), QStringLiteral("5 Alfa 5260001246"));
    EXPECT_EQ(cell(grid, 1, 1), QStringLiteral("1/7/20240315/IO1"));
    EXPECT_EQ(cell(grid, 1, 5), QStringLiteral("5 Kowalski Jan PL"));

    form->cbxRok()->setCurrentIndex(1);
    ASSERT_EQ(grid.model()->rowCount(), 1);
    EXPECT_EQ(cell(grid, 0, 1), QStringLiteral("1/2/20231230/IO1"));
}

TEST_F(TGiifRejestrFormTest, AnInvalidNipDisablesTheExport)
{
    const auto form = makeForm(true);
    form->show();
    EXPECT_TRUE(form->btnExport()->isEnabled());
    EXPECT_FALSE(form->lbNipError()->isVisible());
    // The NIP differs from a valid one only in its check digit, and that is enough to disable the
    // export and show the error label.
    form->edNip()->setText(QStringLiteral("5260001245"));
    EXPECT_FALSE(form->btnExport()->isEnabled());
    EXPECT_TRUE(form->lbNipError()->isVisible());
    // A NIP that is too short is refused as well.
    form->edNip()->setText(QStringLiteral("526"));
    EXPECT_FALSE(form->btnExport()->isEnabled());
    // Closing with an invalid NIP stores nothing.
    form->edIdentyfikator()->setText(QStringLiteral("IO2"));
    // Rejecting the form with an invalid NIP keeps both stored parameters, including the
    // identifier that was typed.
    form->reject();
    EXPECT_EQ(params.Param(core::param::kAmlInstitutionId).GetAsString(), QStringLiteral("IO1"));
    EXPECT_EQ(params.Param(core::param::kAmlInstitutionData).GetAsString(), QStringLiteral("5260001246"));
}

TEST_F(TGiifRejestrFormTest, TheExportWritesWhatTheWindowShowsSaysWhereAndOpensTheFolder)
{
    const auto form = makeForm(true);
    // Selecting row 1 picks the older transaction, whose link id is 101.
    form->grdRejestr()->setCurrentIndex(form->grdRejestr()->model()->index(1, 0));
    form->edIdentyfikator()->setText(QStringLiteral("IO9"));
    form->edNip()->setText(QStringLiteral("1234563218"));
    ASSERT_TRUE(form->btnExport()->isEnabled());
    writeFiles = [](qint64) {
        return QStringList{QStringLiteral("/tmp/giif/IO9_101_1.xml"), QStringLiteral("/tmp/giif/IO9_101_2.xml")};
    };
    const QString told = QStringLiteral("Eksport transakcji 1/7/20240315/IO1 zapisano w folderze:\n/tmp/giif\n\n"
                                        "Pliki:\nIO9_101_1.xml\nIO9_101_2.xml");
    form->btnExport()->click();
    EXPECT_EQ(exported, QList<qint64>{101});
    // The typed identifier and NIP are in force before the callback runs, so the export uses what
    // the window shows.
    EXPECT_EQ(exportedWith, QStringLiteral("IO9 1234563218"));
    ASSERT_EQ(scripted.count(), 1);
    EXPECT_EQ(scripted.last().type, MsgDlgType::Information);
    EXPECT_EQ(scripted.last().text, told);
    // The opened folder is the common folder of the written files, given as a local-file URL.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/giif"))});

    // Without the folder opened the cashier is told all the same.
    form->cbOpenFolder()->setChecked(false);
    // A second export of the same row is allowed and reports the same text.
    form->btnExport()->click();
    // With the box unchecked, no further folder is opened.
    EXPECT_EQ(opened.size(), 1);
    ASSERT_EQ(scripted.count(), 2);
    EXPECT_EQ(scripted.last().text, told);
}

TEST_F(TGiifRejestrFormTest, AnEmptyIdentifierIsAskedForBeforeAnythingIsWritten)
{
    params.Param(core::param::kAmlInstitutionId).SetAsString(QString());
    // The check runs whether or not the identifier field can be edited.
    for (const bool mayChangeSettings : {true, false}) {
        SCOPED_TRACE(mayChangeSettings);
        const auto form = makeForm(mayChangeSettings);
        form->show();
        // The export button stays enabled with an empty identifier. The check happens on the
        // click, before the callback runs.
        ASSERT_TRUE(form->btnExport()->isEnabled());
        const int before = scripted.count();
        form->btnExport()->click();
        EXPECT_TRUE(exported.isEmpty());
        ASSERT_EQ(scripted.count(), before + 1);
        EXPECT_EQ(scripted.last().type, MsgDlgType::Warning);
        EXPECT_TRUE(scripted.last().text.startsWith(QStringLiteral("Nie podano identyfikatora instytucji obowiązanej")))
            << qPrintable(scripted.last().text);
        // The message mentions the missing right only when the cashier cannot edit the identifier.
        EXPECT_EQ(scripted.last().text.contains(QStringLiteral("uprawnieniem")), !mayChangeSettings);
        if (mayChangeSettings) {
            // When the field is editable, the focus is moved to it, which may happen only after
            // queued events, so the test waits.
            EXPECT_TRUE(QTest::qWaitFor([&] { return form->edIdentyfikator()->hasFocus(); }));
        }
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(TGiifRejestrFormTest, AFailedExportIsToldAndOpensNothing)
{
    // Each case sets what the export does and the message it must give.
    const struct {
        const char *what;
        std::function<QStringList(qint64)> writeFiles;
        MsgDlgType type;
        const char *told;
    } cases[] = {
        {"no person", [](qint64) -> QStringList { throw GiifError(QStringLiteral("Brak informacji o dysponecie transakcji.")); },
         MsgDlgType::Error, "Eksport transakcji 2/3/20240502/IO1 nie powiódł się:\nBrak informacji o dysponecie transakcji."},
        {"a folder that cannot be written",
         [](qint64) -> QStringList { throw InOutError(QStringLiteral("Nie można zapisać pliku /giif/IO1_102.xml: Brak miejsca")); },
         MsgDlgType::Error,
         "Eksport transakcji 2/3/20240502/IO1 nie powiódł się:\nNie można zapisać pliku /giif/IO1_102.xml: Brak miejsca"},
        {"nothing written", [](qint64) { return QStringList(); }, MsgDlgType::Warning,
         "Eksport transakcji 2/3/20240502/IO1 nie zapisał żadnego pliku."},
    };
    const auto form = makeForm(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFiles = c.writeFiles;
        const int before = scripted.count();
        form->btnExport()->click();
        ASSERT_EQ(scripted.count(), before + 1);
        EXPECT_EQ(scripted.last().type, c.type);
        EXPECT_EQ(scripted.last().text, QString::fromUtf8(c.told));
    }
    // None of the failures opens a folder.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(TGiifRejestrFormTest, WithoutTheSettingsRightTheIdentifierAndNipStayAsStored)
{
    const auto form = makeForm(false);
    EXPECT_TRUE(form->edIdentyfikator()->isReadOnly());
    EXPECT_TRUE(form->edNip()->isReadOnly());
    // setText works on a read-only field, but without the settings right the export still uses the
    // stored values.
    form->edIdentyfikator()->setText(QStringLiteral("IO9"));
    form->btnExport()->click();
    EXPECT_EQ(exportedWith, QStringLiteral("IO1 5260001246"));
    form->reject();
    EXPECT_EQ(params.Param(core::param::kAmlInstitutionId).GetAsString(), QStringLiteral("IO1"));
}

TEST_F(TGiifRejestrFormTest, ARefusedWriteOnClosingStoresNeitherTheIdentifierNorTheNip)
{
    // The parameters are saved first, so their rows exist in the database for the other attachment
    // to lock.
    ASSERT_TRUE(params.Save({core::param::kAmlInstitutionId, core::param::kAmlInstitutionData}));
    // Reads the stored value of a parameter straight from the database, bypassing the form's
    // parameters.
    const auto storedValue = [this](int code) {
        return test::queryValue(attachment, QStringLiteral("select PARVALUE from PARAMS where PARID = :C and LOCAL = 0"),
                          {{"C", code}})
            .toString();
    };
    const struct {
        const char *what;
        QString identifier;
        const char *lockedRow; // another desk in the middle of saving this setting, or none
        QString told;
    } cases[] = {
        {"another desk saving the NIP", QStringLiteral("IO2"), "160", core::kSettingsMetAnotherDesk},
        {"an identifier too long to store", QString(2001, u'I'), nullptr,
         QStringLiteral("Błąd zapisu parametru 155\r\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db::Attachment other = database.attach();
        // A second attachment stands in for another desk. Its uncommitted update holds the
        // parameter row until the rollback that follows the reject.
        db::Transaction writing = other.startTransaction(db::TransactionOptions().readCommitted().readWrite().noWait());
        if (c.lockedRow)
            other.prepare(writing, QStringLiteral("update PARAMS set PARVALUE = PARVALUE where PARID = %1")
                                       .arg(QLatin1StringView(c.lockedRow)))
                .execute(writing);
        const auto form = makeForm(true);
        form->show();
        form->edIdentyfikator()->setText(c.identifier);
        form->edNip()->setText(QStringLiteral("1234563218"));
        const int before = scripted.count();
        // Rejecting the form tries to store the typed identifier and NIP, which fails here.
        form->reject();
        writing.rollback();
        ASSERT_EQ(scripted.count(), before + 1);
        EXPECT_TRUE(scripted.last().text.startsWith(c.told)) << qPrintable(scripted.last().text);
        // Neither value reaches the database, even when only one of the two rows is locked.
        EXPECT_EQ(storedValue(core::param::kAmlInstitutionId), QStringLiteral("IO1"));
        EXPECT_EQ(storedValue(core::param::kAmlInstitutionData), QStringLiteral("5260001246"));
        // Nothing of the refused values stays in force for a later save to store.
        EXPECT_EQ(params.Param(core::param::kAmlInstitutionId).GetAsString(), QStringLiteral("IO1"));
        EXPECT_EQ(params.Param(core::param::kAmlInstitutionData).GetAsString(), QStringLiteral("5260001246"));
    }
}

// The export writes the identifier the window shows; while another desk holds
// it, nothing is exported and the window keeps what was typed for another try.
TEST_F(TGiifRejestrFormTest, AnExportWhoseIdentifierCannotBeStoredWritesNothing)
{
    // Another desk holds the identifier's row while the export tries to store the identifier that
    // was typed.
    ASSERT_TRUE(params.Save({core::param::kAmlInstitutionId, core::param::kAmlInstitutionData}));
    db::Attachment other = database.attach();
    db::Transaction writing = other.startTransaction(db::TransactionOptions().readCommitted().readWrite().noWait());
    other.prepare(writing, QStringLiteral("update PARAMS set PARVALUE = PARVALUE where PARID = %1")
                               .arg(core::param::kAmlInstitutionId))
        .execute(writing);
    const auto form = makeForm(true);
    form->show();
    form->edIdentyfikator()->setText(QStringLiteral("IO2"));
    const int before = scripted.count();
    // Storing fails, so the export is refused before the callback runs, and the message says so.
    form->btnExport()->click();
    writing.rollback();
    ASSERT_EQ(scripted.count(), before + 1);
    EXPECT_TRUE(scripted.last().text.startsWith(core::kSettingsMetAnotherDesk)) << qPrintable(scripted.last().text);
    EXPECT_TRUE(scripted.last().text.contains(QStringLiteral("Eksportu nie wykonano"))) << qPrintable(scripted.last().text);
    EXPECT_TRUE(exported.isEmpty());
    // The typed identifier stays in the window, while the parameters in force keep the stored one.
    EXPECT_EQ(form->edIdentyfikator()->text(), QStringLiteral("IO2"));
    EXPECT_EQ(params.Param(core::param::kAmlInstitutionId).GetAsString(), QStringLiteral("IO1"));

    // After the rollback releases the row, the same click stores the typed identifier and exports
    // with it.
    form->btnExport()->click();
    EXPECT_EQ(exportedWith, QStringLiteral("IO2 5260001246"));
    form->reject();
}

TEST_F(TGiifRejestrFormTest, WithoutAnExportTheButtonStaysDisabledAndThePortalOpensInTheBrowser)
{
    // No export callback is given, so the button stays disabled and its tooltip explains why.
    TGiifRejestrForm form(service, params, true, {});
    form.SetUrlOpener([this](const QUrl &url) { opened.append(url); });
    EXPECT_FALSE(form.btnExport()->isEnabled());
    EXPECT_FALSE(form.btnExport()->toolTip().isEmpty());
    // The portal button sends PortalUrl to the URL opener, and the test checks that the address
    // uses https.
    form.btnStronaGiif()->click();
    EXPECT_EQ(opened, QList<QUrl>{TGiifRejestrForm::PortalUrl()});
    EXPECT_EQ(TGiifRejestrForm::PortalUrl().scheme(), QStringLiteral("https"));
}

} // namespace
} // namespace wx::giif
