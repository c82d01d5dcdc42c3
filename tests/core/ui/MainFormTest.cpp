// The main window through the offscreen platform: its pages, the checks of its
// actions, the login after the first show, the change-day watch and the close
// question with the backup offer.
#include "src/core/mainwindow/ui/TMainForm.h"
#include "src/core/connection/SchemaVersion.h"

#include "core/AnotherDeskOpensDay.h"
#include "core/AppFolders.h"
#include "core/UnconnectedDatabase.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"
#include "lib/base/MessageTypes.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/WorkDayState.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>


using namespace wx;
using namespace wx::core;

namespace {

// Records the reconnect argument of each backup request and reports success; the other tools do
// nothing.
class RecordingSystemTools : public ISystemTools {
public:
    void RemoveLastDay() override {}
    bool BackupDatabase(bool reconnect) override
    {
        backups << reconnect;
        return true;
    }
    bool SetTerminalNumber(int) override { return true; }
    void ClearBankSettlements() override {}
    QList<bool> backups;
};

// The rights the test gives the cashier.
class GivenRights : public IAccessRights {
public:
    // Grants exactly the rights listed in given, which the tests change between triggers.
    bool HasRight(int rightId) const override { return given.contains(rightId); }
    QList<int> GetRights(int) override { return given; }
    void SaveRights(int, const QList<int> &) override {}
    void SetCashier(int) override {}
    void SetDatabase(IDatabase *) override {}
    QList<int> given;
};

// openWorkDay puts this date in the login, and the fake clock starts at noon on it.
const QDate kWorkDate(2024, 3, 10);

class MainFormTest : public ::testing::Test {
protected:
    // hub is built from folders, options, drivers and receipts, so those members are declared, and
    // therefore initialised, before it.
    MainFormTest() : hub(folders.folders(), options, drivers, receipts), params(folders.folders().ExeFolder()) {}

    // Every action gets an opener that counts its openings.
    void registerAllOpeners()
    {
        // Each action listed here gets a counting opener; Settings and SysTools get theirs where a
        // test needs them, and GiifOsoby gets none.
        const ActionId actions[] = {
            ActionId::KursyWalut,   ActionId::NbpTables,       ActionId::StanKasy,       ActionId::KursySr,
            ActionId::RozlKasjera,  ActionId::NoweTransakcje,  ActionId::Trans56,        ActionId::Transakcje,
            ActionId::KP,           ActionId::KW,              ActionId::DewOut,         ActionId::DewIn,
            ActionId::BankAccounts, ActionId::OperacjeBankowe, ActionId::RK,             ActionId::RAPDZ,
            ActionId::RejestrGiif,  ActionId::Clients,         ActionId::Cashiers,       ActionId::Currencies,
            ActionId::Stanowiska,   ActionId::HeadersAndRODO,  ActionId::Drukarka,       ActionId::Balances,
            ActionId::Displays,     ActionId::Archive,         ActionId::ZakupDewiz,     ActionId::SprzedazDewiz,
            ActionId::PrzezKonta,   ActionId::DrukarkaFiskalna};
        for (const ActionId action : actions)
            openers.Register(action, [this, action] {
                opened << action;
                return true;
            });
    }

    void openWorkDay()
    {
        // An open day in the login is what enables the day-bound actions.
        params.Login().SetWorkDate(kWorkDate);
        params.Login().SetDayState(daystate::kOpen);
    }

    // Builds the window with each outside effect replaced by a recording hook: login, start of
    // work, clock, program start, password prompt and quitting.
    std::unique_ptr<TMainForm> makeForm(int schemaVersion = kRequiredSchemaVersion)
    {
        TMainForm::Context context(hub, params, openers);
        // Defaults to the required version; a lower one makes the window close at first show
        // without a login.
        context.schemaVersion = schemaVersion;
        context.connected = true;
        context.exeFilePath = QStringLiteral("/opt/wexlor/wexlor10");
        context.hostIniFolder = folders.folders().ExeFolder();
        context.fiscalSettingsPassword = QStringLiteral("bystrolin");
        context.remoteHelpProgram = folders.folders().ExeFolder() + QStringLiteral("no-such-help");
        TMainForm::Hooks hooks;
        // Records the argument of each login and returns loginSucceeds.
        hooks.runLogin = [this](bool always) {
            logins << always;
            return loginSucceeds;
        };
        // Starting work opens the working day in the login.
        hooks.startWork = [this] {
            ++workStarts;
            openWorkDay();
            return true;
        };
        // The window reads the time through this hook, so a test moves now to cross midnight.
        hooks.now = [this] { return now; };
        hooks.startProgram = [this](const QString &program, const QStringList &arguments) {
            started << (QStringList{program} + arguments);
            return true;
        };
        // Hands typedPassword back as if typed and reports the prompt as confirmed.
        hooks.askPassword = [this](QString &password) {
            password = typedPassword;
            return true;
        };
        hooks.quitApplication = [this] { ++quits; };
        return std::make_unique<TMainForm>(std::move(context), std::move(hooks));
    }

    // Texts of the visible buttons' actions, in order; hidden buttons are skipped, which is how a
    // switched-off setting shows.
    static QStringList captions(const QList<QToolButton *> &buttons)
    {
        QStringList texts;
        for (const QToolButton *button : buttons)
            if (!button->isHidden())
                texts << button->defaultAction()->text();
        return texts;
    }

    AppFolders folders;
    TIniOptions options;
    fiscal::FiscalDriverRegistry drivers;
    ReceiptFactoryRegistry receipts;
    TAppCenter hub;
    TAppParams params;
    ActionOpeners openers;
    ScriptedMessages messages;

    QList<ActionId> opened;
    QList<bool> logins;
    bool loginSucceeds = true;
    int workStarts = 0;
    int quits = 0;
    QDateTime now{kWorkDate, QTime(12, 0)};
    QList<QStringList> started;
    QString typedPassword;
};

TEST_F(MainFormTest, FivePagesCarryTheirButtonsInOrder)
{
    registerAllOpeners();
    const auto form = makeForm();
    ASSERT_EQ(form->MenuPages()->count(), 5);
    const QStringList titles = {"Stan kasy, transakcje i historia", "Zasilenie i odprowadzenia oraz konta", "Raporty",
                                "Operacje ponadprogowe GIIF", "Dane podstawowe i ustawienia"};
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(form->PageTitle(page), titles[page]);
        // Tabs are labelled 1 to 5, while the titles come from PageTitle.
        EXPECT_EQ(form->MenuPages()->tabText(page), QString::number(page + 1));
    }
    // Setting 68 is off: no cashier settlement button.
    EXPECT_EQ(captions(form->PageButtons(0)),
              QStringList({"Kursy walut", "Tabele NBP", "Stan kasy", "Kursy średnie", "Kupno/Sprzedaż",
                           "Historia zasileń i odprowadzeń", "Historia kupna/sprzedaży"}));
    EXPECT_EQ(captions(form->PageButtons(1)),
              QStringList({"Zasilenie kasy KP", "Wypłata z kasy KW", "Odprowadzenie dewiz", "Zasilenie dewiz",
                           "Konta bankowe", "Operacje bankowe"}));
    EXPECT_EQ(captions(form->PageButtons(2)), QStringList({"Raporty", "Raporty dzienne"}));
    EXPECT_EQ(captions(form->PageButtons(3)),
              QStringList({"Rejestr wysłanych ", "Osoby fizyczne", "Osoby prawne", "Klienci"}));
    // Only the size and both ends of the last page are checked.
    const QStringList page4 = captions(form->PageButtons(4));
    ASSERT_EQ(page4.size(), 11);
    EXPECT_EQ(page4.first(), "Kasjerzy");
    EXPECT_EQ(page4.last(), "Koniec");
    EXPECT_EQ(form->MenuPages()->currentIndex(), 0);
}

TEST_F(MainFormTest, FitsALowScreenWithEveryButtonAndTheStatusBarInside)
{
    // 1366 x 768 less a title bar.
    const QSize lowScreen(1366, 768 - 40);
    registerAllOpeners();
    auto form = makeForm();
    form->resize(lowScreen);
    form->show();
    QApplication::processEvents();

    EXPECT_LE(form->height(), lowScreen.height());
    const QRect inside = form->rect();
    // The status bar's rectangle, mapped into the form, must lie inside it.
    EXPECT_TRUE(inside.contains(QRect(form->statusBar()->mapTo(form.get(), QPoint()), form->statusBar()->size())));
    for (int page = 0; page < form->MenuPages()->count(); ++page) {
        form->MenuPages()->setCurrentIndex(page);
        QApplication::processEvents();
        for (const QToolButton *button : form->PageButtons(page)) {
            if (button->isHidden())
                continue;
            SCOPED_TRACE(button->text().toStdString());
            // On every page each visible button lies wholly inside the window and is not squeezed
            // below its size hint.
            EXPECT_TRUE(inside.contains(QRect(button->mapTo(form.get(), QPoint()), button->size())));
            EXPECT_GE(button->height(), button->minimumSizeHint().height());
        }
    }
    form->hide();
}

TEST_F(MainFormTest, CashierSettlementButtonFollowsSetting68)
{
    registerAllOpeners();
    openWorkDay();
    // Turned on before building, the setting shows the settlement button and enables its action.
    params.Param(param::kCashierSettlementEnabled).SetAsBoolean(true);
    const auto form = makeForm();
    EXPECT_TRUE(captions(form->PageButtons(0)).contains("Rozliczenie kasjera"));
    EXPECT_TRUE(form->FindAction(ActionId::RozlKasjera)->isEnabled());

    params.Param(param::kCashierSettlementEnabled).SetAsBoolean(false);
    // ApplySettings makes the window that is already built follow the change at once.
    params.ApplySettings();
    EXPECT_FALSE(captions(form->PageButtons(0)).contains("Rozliczenie kasjera"));
    EXPECT_FALSE(form->FindAction(ActionId::RozlKasjera)->isEnabled());
}

TEST_F(MainFormTest, SwitchingSetting68OnShowsTheSettlementButtonAtOnceInItsPlace)
{
    registerAllOpeners();
    openWorkDay();
    const auto form = makeForm();
    EXPECT_FALSE(captions(form->PageButtons(0)).contains("Rozliczenie kasjera"));

    params.Param(param::kCashierSettlementEnabled).SetAsBoolean(true);
    params.ApplySettings();
    const QStringList page0 = captions(form->PageButtons(0));
    ASSERT_TRUE(page0.contains("Rozliczenie kasjera"));
    // The button returns right after the Kursy średnie button, not at the end of the page.
    EXPECT_EQ(page0.indexOf("Rozliczenie kasjera"), page0.indexOf("Kursy średnie") + 1);
    EXPECT_TRUE(form->FindAction(ActionId::RozlKasjera)->isEnabled());
}

TEST_F(MainFormTest, ActionsKeepTheirShortcuts)
{
    const auto form = makeForm();
    const std::pair<ActionId, QKeySequence> keys[] = {
        {ActionId::KursyWalut, QKeySequence(Qt::CTRL | Qt::Key_T)},
        {ActionId::StanKasy, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {ActionId::KursySr, QKeySequence(Qt::CTRL | Qt::Key_K)},
        {ActionId::Transakcje, QKeySequence(Qt::CTRL | Qt::Key_L)},
        {ActionId::Koniec, QKeySequence(Qt::ALT | Qt::Key_Q)},
        {ActionId::ZakupDewiz, QKeySequence(Qt::Key_F2)},
        {ActionId::SprzedazDewiz, QKeySequence(Qt::Key_F3)},
        {ActionId::QuickUserChange, QKeySequence(Qt::Key_F1)},
        {ActionId::KopiaTrans, QKeySequence(Qt::Key_F8)},
        {ActionId::SettingsF10, QKeySequence(Qt::Key_F10)},
        {ActionId::Page1, QKeySequence(Qt::ALT | Qt::Key_1)},
        {ActionId::Page5, QKeySequence(Qt::ALT | Qt::Key_5)},
    };
    for (const auto &[id, key] : keys) {
        SCOPED_TRACE(qPrintable(ActionName(id)));
        QAction *action = form->FindAction(id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), key);
    }
    // An unknown name gives nullptr.
    EXPECT_EQ(form->FindAction("nothing"), nullptr);
}

// Other parts find an action by its object name; the id and the name lead to the same action.
TEST_F(MainFormTest, EveryActionIsFoundByItsIdAndByItsObjectName)
{
    const auto form = makeForm();
    QSet<QAction *> distinct;
    for (const ActionNameEntry &entry : kActionNames) {
        SCOPED_TRACE(entry.name);
        QAction *action = form->FindAction(entry.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), QLatin1String(entry.name));
        EXPECT_EQ(form->FindAction(QLatin1String(entry.name)), action);
        distinct.insert(action);
    }
    // Equal counts mean that no two entries share an action.
    EXPECT_EQ(distinct.size(), qsizetype(std::size(kActionNames)));
}

TEST_F(MainFormTest, AltThreeShowsTheReportsPage)
{
    const auto form = makeForm();
    QAction *alt3 = form->FindAction(ActionId::Page3);
    ASSERT_EQ(alt3->shortcut(), QKeySequence(Qt::ALT | Qt::Key_3));
    // Selects tab index 2, the third page.
    alt3->trigger();
    EXPECT_EQ(form->MenuPages()->currentIndex(), 2);
    EXPECT_EQ(form->PageTitle(form->MenuPages()->currentIndex()), "Raporty");
}

TEST_F(MainFormTest, MaintenanceWindowsOpenOnlyWithTheirRight)
{
    registerAllOpeners();
    // registerAllOpeners leaves these two without openers, so they get counting ones here.
    for (const ActionId action : {ActionId::Settings, ActionId::SysTools})
        openers.Register(action, [this, action] {
            opened << action;
            return true;
        });
    GivenRights rights;
    // The hub points at the local rights, so the test clears the pointer before rights goes out of
    // scope.
    hub.AccessRights = &rights;
    const auto form = makeForm();
    // Archive and Settings need right 6; Stanowiska and SysTools need right 7.
    const std::pair<ActionId, int> cases[] = {{ActionId::Archive, 6}, {ActionId::Settings, 6},
                                              {ActionId::Stanowiska, 7}, {ActionId::SysTools, 7}};
    for (const auto &[id, right] : cases) {
        SCOPED_TRACE(qPrintable(ActionName(id)));
        // With every right from 1 to 8 except the needed one, the action is refused with one
        // message and does not open.
        rights.given = {1, 2, 3, 4, 5, 6, 7, 8};
        rights.given.removeAll(right);
        const int before = messages.count();
        form->FindAction(id)->trigger();
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().text, "Brak uprawnień do wykonania operacji !");
        EXPECT_FALSE(opened.contains(id));

        // The needed right alone is enough.
        rights.given = {right};
        form->FindAction(id)->trigger();
        EXPECT_TRUE(opened.contains(id));
    }
    // The receipt texts and the GDPR clauses open for every cashier.
    rights.given.clear();
    const int before = messages.count();
    form->FindAction(ActionId::HeadersAndRODO)->trigger();
    EXPECT_TRUE(opened.contains(ActionId::HeadersAndRODO));
    EXPECT_EQ(messages.count(), before);
    hub.AccessRights = nullptr;
}

TEST_F(MainFormTest, AdministratorIsRefusedEveryTransaction)
{
    registerAllOpeners();
    openWorkDay();
    const auto form = makeForm();
    for (const ActionId id : {ActionId::ZakupDewiz, ActionId::SprzedazDewiz, ActionId::NoweTransakcje, ActionId::KP,
                              ActionId::KW, ActionId::DewIn, ActionId::DewOut, ActionId::PrzezKonta}) {
        SCOPED_TRACE(qPrintable(ActionName(id)));
        // Cashier id 0 gets one refusal with only a Cancel button; id 7 is then let through.
        params.Login().SetCashierId(0);
        const int before = messages.count();
        form->FindAction(id)->trigger();
        ASSERT_EQ(messages.count(), before + 1);
        EXPECT_EQ(messages.last().text, "Administrator nie może wykonywać transakcji !");
        EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::Cancel));
        EXPECT_FALSE(opened.contains(id));

        params.Login().SetCashierId(7);
        form->FindAction(id)->trigger();
        EXPECT_TRUE(opened.contains(id));
    }
    // Other actions are open to the administrator.
    params.Login().SetCashierId(0);
    form->FindAction(ActionId::KursyWalut)->trigger();
    EXPECT_TRUE(opened.contains(ActionId::KursyWalut));
}

TEST_F(MainFormTest, ViewModeDisablesTransactionsAndCashOperations)
{
    registerAllOpeners();
    openWorkDay();
    // View mode disables exactly these visible buttons, in page order.
    options.ViewMode = true;
    const auto form = makeForm();
    QStringList disabled;
    for (int page = 0; page < 5; ++page)
        for (const QToolButton *button : form->PageButtons(page))
            if (!button->isHidden() && !button->isEnabled())
                disabled << button->defaultAction()->text();
    EXPECT_EQ(disabled, QStringList({"Kupno/Sprzedaż", "Zasilenie kasy KP", "Wypłata z kasy KW",
                                     "Odprowadzenie dewiz", "Zasilenie dewiz", "Osoby fizyczne", "Osoby prawne",
                                     "Ustawienia aplikacji", "Narzędzia systemowe"}));
    EXPECT_FALSE(form->FindAction(ActionId::ZakupDewiz)->isEnabled());
    EXPECT_FALSE(form->FindAction(ActionId::SprzedazDewiz)->isEnabled());
}

TEST_F(MainFormTest, DayBoundActionsWaitForAnOpenWorkingDay)
{
    registerAllOpeners();
    params.Login().SetCashierId(7);
    const auto form = makeForm();
    // These stay disabled without an open working day, even with a cashier set.
    const ActionId dayBound[] = {ActionId::NoweTransakcje, ActionId::ZakupDewiz, ActionId::SprzedazDewiz,
                                 ActionId::KP,             ActionId::KW,         ActionId::DewIn,
                                 ActionId::DewOut,         ActionId::StanKasy};
    for (const ActionId id : dayBound)
        EXPECT_FALSE(form->FindAction(id)->isEnabled()) << qPrintable(ActionName(id));
    EXPECT_TRUE(form->FindAction(ActionId::KursyWalut)->isEnabled());

    // Opening the day in the login enables them on the built window without rebuilding it.
    openWorkDay();
    for (const ActionId id : dayBound)
        EXPECT_TRUE(form->FindAction(id)->isEnabled()) << qPrintable(ActionName(id));

    // Without an opener an action stays disabled.
    EXPECT_FALSE(form->FindAction(ActionId::GiifOsoby)->isEnabled());
}

TEST_F(MainFormTest, FirstShowLogsInAndStartsWork)
{
    auto form = makeForm();
    form->show();
    // The login runs once events are processed after the first show, with false as its argument.
    QApplication::processEvents();
    EXPECT_EQ(logins, QList<bool>({false}));
    EXPECT_EQ(workStarts, 1);
    // A 10-second timer starts to watch for a change of day.
    EXPECT_TRUE(form->tmrMidnight()->isActive());
    EXPECT_EQ(form->tmrMidnight()->interval(), 10000);
    EXPECT_TRUE(form->FindAction(ActionId::NoweTransakcje)->isVisible());
    EXPECT_EQ(quits, 0);
    form->hide();
}

TEST_F(MainFormTest, FailedLoginEndsTheProgramWithoutAsking)
{
    // A failed login quits once, hides the window and shows no message, and work never starts.
    loginSucceeds = false;
    auto form = makeForm();
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(logins.size(), 1);
    EXPECT_EQ(workStarts, 0);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(MainFormTest, OldSchemaClosesTheWindowWithoutLogin)
{
    // A schema one version below the required one closes the window before any login.
    auto form = makeForm(kRequiredSchemaVersion - 1);
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(logins.isEmpty());
    EXPECT_EQ(workStarts, 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(MainFormTest, ChangeDayButtonAppearsAfterMidnight)
{
    openWorkDay();
    const auto form = makeForm();
    openWorkDay(); // the window sets today until the day is opened
    // Five seconds before midnight of the working date the button stays hidden; ten seconds later
    // the clock is on the next date and the button appears.
    now = QDateTime(kWorkDate, QTime(23, 59, 55));
    form->CheckDayChange();
    EXPECT_TRUE(form->btnChangeDay()->isHidden());

    now = now.addSecs(10);
    form->CheckDayChange();
    EXPECT_FALSE(form->btnChangeDay()->isHidden());
    EXPECT_EQ(form->btnChangeDay()->text(), "Zmień dzień");
}

TEST_F(MainFormTest, ChangeDayButtonAppearsOnceAnotherDeskHasClosedTheWorkingDay)
{
    test::TestDatabase books;
    AttachedDatabase desk1(books.attach());
    // Inserts a DNI row for desk 1 on the working date and commits it, so other connections see
    // it.
    test::executeCommitted(desk1.GetConnection(),
                           QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-10', 1, 1)"));
    // The hub uses desk 1's connection and is detached at the end.
    hub.SetDatabase(&desk1);
    openWorkDay();
    const auto form = makeForm();
    openWorkDay(); // the window sets today until the day is opened
    now = QDateTime(kWorkDate, QTime(14, 0));
    // At 14:00 on the working date, with no other desk's change, the button stays hidden.
    form->CheckDayChange();
    EXPECT_TRUE(form->btnChangeDay()->isHidden());

    // Desk 2 starts the next morning on a connection of its own, closing the
    // working day; the calendar here has not passed it.
    test::AnotherDeskOpensDay(books.attach(), 2, kWorkDate.addDays(1));
    // This check sees the change through the database, since the clock has not moved.
    form->CheckDayChange();
    EXPECT_FALSE(form->btnChangeDay()->isHidden());
    EXPECT_EQ(form->btnChangeDay()->text(), "Zmień dzień");
    hub.SetDatabase(nullptr);
}

TEST_F(MainFormTest, ChangingTheDayStartsTheProgramAgainAndEnds)
{
    const auto form = makeForm();
    // A No answer leaves the program running and starts nothing.
    messages.answer(kMrNo);
    form->ChangeDay();
    EXPECT_EQ(messages.last().text, "Czy chcesz otworzyć nowy dzień roboczy ?");
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(quits, 0);

    messages.answer(kMrYes);
    form->ChangeDay();
    ASSERT_EQ(started.size(), 1);
    // Yes starts the program again with -r and -f, then quits.
    EXPECT_EQ(started[0], QStringList({"/opt/wexlor/wexlor10", "-r", "-f"}));
    EXPECT_EQ(quits, 1);
    // Ending for the new day asks nothing more.
    EXPECT_EQ(messages.count(), 2);
}

// One close scenario: the archive option, the named backup computer, a read-only database, whether
// system tools exist, and whether the backup question is expected.
struct CloseCase {
    const char *name;
    int archiveOption;
    const char *backupComputer;
    bool readOnly;
    bool systemTools; // whether copies can be made at all
    bool backupOffered;
};

class MainFormCloseTest : public MainFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainFormCloseTest, AsksBeforeClosingAndOffersTheBackup)
{
    const CloseCase &c = GetParam();
    test::UnconnectedDatabase database;
    database.readOnly = c.readOnly;
    RecordingSystemTools tools;
    // The hub points at locals; the pointers are cleared after the window is destroyed.
    hub.Database = &database;
    hub.SystemTools = c.systemTools ? &tools : nullptr;
    params.SetArchiveOption(c.archiveOption);
    params.Param(param::kArchiveComputerName).SetAsString(QLatin1String(c.backupComputer));
    TemporaryAppLog log;
    auto form = makeForm();
    // The copy's button offers only what its action can do.
    EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("btnBackup"))->isEnabled(), c.systemTools);

    // A No to the close question keeps the window open.
    messages.answer(kMrNo);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(messages.last().text, "Czy chcesz zakończyć pracę programu ?");

    // Two Yes answers are queued, one for closing and one for the backup question if it is asked.
    messages.answer(kMrYes).answer(kMrYes);
    EXPECT_TRUE(form->close());
    if (c.backupOffered) {
        EXPECT_EQ(messages.last().text, "Czy wykonać kopię bazy danych ?");
        // The backup runs with reconnect false, and the hub then skips its connection checks.
        EXPECT_EQ(tools.backups, QList<bool>({false}));
        EXPECT_TRUE(hub.SkipConnectChecks());
    } else {
        // Only the two close questions were asked, and no copy was made.
        EXPECT_EQ(messages.count(), 2);
        EXPECT_TRUE(tools.backups.isEmpty());
    }
    // Without the tools the offer is left out on purpose, and the log says so.
    const QString why = QStringLiteral("Kopia bazy danych nie jest proponowana: brak narzędzi systemowych");
    // The reason is logged only where the backup would be offered at closing on a writable
    // database but the tools are missing.
    EXPECT_EQ(log.texts().contains(why), c.archiveOption == 1 && !c.readOnly && !c.systemTools);
    // Destroys the window before the local database and tools it points at.
    form.reset();
    hub.Database = nullptr;
    hub.SystemTools = nullptr;
}

// Only AtClosing offers the backup: option 1, no named computer, writable, and with tools.
INSTANTIATE_TEST_SUITE_P(Cases, MainFormCloseTest,
                         ::testing::Values(CloseCase{"AtClosing", 1, "", false, true, true},
                                           CloseCase{"OtherComputer", 1, "NO-SUCH-COMPUTER-1", false, true, false},
                                           CloseCase{"NotAtClosing", 0, "", false, true, false},
                                           CloseCase{"ReadOnly", 1, "", true, true, false},
                                           CloseCase{"NoSystemTools", 1, "", false, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainFormTest, FiscalSettingsOpenOnlyWithThePassword)
{
    registerAllOpeners();
    const auto form = makeForm();
    // The upper-case form of the password is refused silently, so the check is case-sensitive.
    typedPassword = QStringLiteral("BYSTROLIN");
    form->FindAction(ActionId::DrukarkaFiskalna)->trigger();
    EXPECT_FALSE(opened.contains(ActionId::DrukarkaFiskalna));
    EXPECT_EQ(messages.count(), 0);

    typedPassword = QStringLiteral("bystrolin");
    form->FindAction(ActionId::DrukarkaFiskalna)->trigger();
    EXPECT_TRUE(opened.contains(ActionId::DrukarkaFiskalna));
}

TEST_F(MainFormTest, MissingRemoteHelpProgramIsReported)
{
    const auto form = makeForm();
    // The help program path does not exist, so an error names it and nothing starts.
    form->StartRemoteHelp();
    EXPECT_EQ(messages.last().text,
              "Nie znaleziono pliku " + folders.folders().ExeFolder() + QStringLiteral("no-such-help"));
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(MainFormTest, InformationPanelShowsSessionState)
{
    params.Login().SetDeskNo(4);
    params.Login().SetStationName(QStringLiteral("KASA-PC")); // identified while connecting, before the window
    const auto form = makeForm();
    EXPECT_EQ(form->lbKasaView()->text(), "4");
    params.Login().SetCashierName(QStringLiteral("Anna Nowak"));
    EXPECT_EQ(form->lbCashierView()->text(), "Anna Nowak");
    EXPECT_EQ(form->GetCashierName(), "Anna Nowak");
    form->SetPOSCaption(QStringLiteral("3"));
    form->SetPOSHint(QStringLiteral("3"));
    EXPECT_EQ(form->lbKasaView()->text(), "3");
    EXPECT_EQ(form->lbKasaView()->toolTip(), "Kasa nr 3");
    // Day state 2 colours the day label red, and 0 with a null date clears its text.
    form->SetWorkDay(2, kWorkDate);
    EXPECT_TRUE(form->lbDzienView()->styleSheet().contains("red"));
    form->SetWorkDay(0, QDate());
    EXPECT_TRUE(form->lbDzienView()->text().isEmpty());
    // The window registers itself as the hub's cashier info and as the status-bar info.
    EXPECT_EQ(hub.CashierInfo, form.get());
    EXPECT_EQ(StatusBarInfo(), form.get());
}

TEST_F(MainFormTest, TheDeskCaptionShowsTheNumberOnlyOnceTheWorkstationIsIdentified)
{
    params.Login().SetDeskNo(5);
    // Before any station name is set the caption is empty; setting one, even an empty one, marks
    // the desk as identified and shows its number.
    EXPECT_TRUE(makeForm()->lbKasaView()->text().isEmpty()) << "not identified yet";
    // A desk fixed by UseTerminalNo: identified without a station name.
    params.Login().SetStationName(QString());
    EXPECT_EQ(makeForm()->lbKasaView()->text(), "5");
}

} // namespace
