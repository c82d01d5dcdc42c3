/*
 * Builds the program's main window: an info panel with working day, cashier and desk, tabbed menu
 * pages whose buttons follow their actions, and a QAction for each ActionId. Each action is made
 * through makeAction, which records its checks, handler and availability test. updateActionStates
 * enables actions from those tests plus view mode and the open working day, while runAction
 * refuses administrator-barred actions before calling the handler. The window fills the hub's info
 * slots at construction and clears only those still pointing at it on destruction. After the first
 * show it queues the login; a successful one starts the session and the midnight timer, and a
 * failed login or a day change ends the program.
 */
#include "src/core/mainwindow/ui/TMainForm.h"

#include "lib/base/AppDefaults.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/AppLog.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/base/HostIdentity.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/helpers/OperationChecks.h"
#include "src/core/helpers/WaitForProcess.h"
#include "src/core/connection/SchemaVersion.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "src/core/hub/TAppCenter.h"
#include "src/core/login/SettingsAtLogin.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/mainwindow/ui/TMenuTree.h"
#include "src/core/mainwindow/THostDataManager.h"
#include "src/core/workdays/WorkDayState.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wx::core {

namespace {

// Indexed by page number; createWidgets builds kPageCount pages from it, so it must hold at least
// that many titles.
const QStringList kPageTitles = {
    QStringLiteral("Stan kasy, transakcje i historia"),
    QStringLiteral("Zasilenie i odprowadzenia oraz konta"),
    QStringLiteral("Raporty"),
    QStringLiteral("Operacje ponadprogowe GIIF"),
    QStringLiteral("Dane podstawowe i ustawienia"),
};

// Right ids checked by makeRightOpener: Settings and Archive need kRightSettings, Stanowiska and
// SysTools need kRightSystemTools.
constexpr int kRightSettings = 6;
constexpr int kRightSystemTools = 7;

// The button runs the action and is enabled exactly while the action is, so that
// a button never offers what its action cannot do.
void triggerAndFollow(QPushButton *button, QAction *action)
{
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // The initial state is copied once; afterwards the changed signal keeps the button in step.
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
}

bool askPasswordBox(QString &password)
{
    bool ok = false;
    password = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Ustawienia drukarki fiskalnej"),
                                     QStringLiteral("Wprowadź hasło zabezpieczające"), QLineEdit::Password,
                                     QString(), &ok);
    // Returns whether the dialog was accepted; the caller ignores the password when it was not.
    return ok;
}

constexpr int kMenuButtonHeight = 60;

// A menu page's button: 60 pixels high where there is room; on a low screen the
// buttons give way down to their text's height, so that the whole page (and the
// window with its status bar) stays on the screen.
class MenuButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    QSize sizeHint() const override
    {
        QSize size = QToolButton::sizeHint();
        // Never less than 60 pixels preferred; a taller text keeps its own height.
        size.setHeight(std::max(size.height(), kMenuButtonHeight));
        return size;
    }
    // The minimum is the plain tool button height, so a layout short of room may shrink the button
    // from 60 down to that.
    QSize minimumSizeHint() const override { return QToolButton::sizeHint(); }
};

} // namespace

// Order matters: actions are made before the widgets, because createInfoPanel looks actions up
// with FindAction and ties buttons to them, and the host upload visibility and the page filling
// need both.
TMainForm::TMainForm(Context context, Hooks hooks, QWidget *parent)
    : QMainWindow(parent), m_ctx(std::move(context)), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("MainForm"));
    // Each unset hook falls back to the real clock, a detached start, the password box or the
    // application quit; a hook already set is kept.
    if (!m_hooks.now)
        m_hooks.now = &QDateTime::currentDateTime;
    if (!m_hooks.startProgram)
        m_hooks.startProgram = [](const QString &program, const QStringList &arguments) {
            return StartDetached(program, arguments);
        };
    if (!m_hooks.askPassword)
        m_hooks.askPassword = &askPasswordBox;
    if (!m_hooks.quitApplication)
        m_hooks.quitApplication = [] { QCoreApplication::quit(); };

    TAppCenter &hub = m_ctx.hub;
    // The window serves each of these hub slots itself; the destructor clears them again.
    hub.CashierInfo = this;
    hub.WorkDayInfo = this;
    hub.DBInfo = this;
    hub.POSInfo = this;
    hub.StyleRepository = this;
    hub.PrinterSetupActions = this;
    hub.GlobalActions = this;
    SetStatusBarInfo(this);

    createActions();
    createWidgets();
    SetStatusText(hub.FiscalPrinterInfo() + QLatin1Char(' ') + hub.FiscalPrinterName());
    setWindowTitle(QStringLiteral("Wexlor ver 10.0 build ") + GetAppFileVersion());
    // Until the working day is opened after the login.
    m_ctx.params.Login().SetWorkDate(m_hooks.now().date());

    // Reads host.ini from the given folder; the upload action and its button are shown only when
    // the export program exists.
    m_hostManager = std::make_unique<THostDataManager>(m_ctx.hostIniFolder);
    FindAction(ActionId::HostUpload)->setVisible(m_hostManager->IsUploadEnabled());
    m_btnHostUpload->setVisible(m_hostManager->IsUploadEnabled());

    connectParams();
    showPage(0);
    // The cashier settlement's button is made while its action is still visible,
    // so that it appears as soon as setting 68 is switched on (it follows its
    // action); then the action takes the setting's state.
    TMenuTree(*this, *this).FillTabs();
    FindAction(ActionId::RozlKasjera)->setVisible(m_ctx.params.Param(param::kCashierSettlementEnabled).GetAsBoolean());
    // Enables every action from its checks before any login, so with no open day the day-bound
    // actions start disabled.
    updateActionStates();

    m_tmrMidnight = new QTimer(this);
    m_tmrMidnight->setObjectName(QStringLiteral("tmrMidnight"));
    // The interval is set here, but the timer starts only after a successful login.
    m_tmrMidnight->setInterval(kMidnightInterval);
    connectGuarded(m_tmrMidnight, &QTimer::timeout, this, &TMainForm::CheckDayChange, QStringLiteral("tmrMidnight"));

    // An application-wide filter: every widget's Show event passes through eventFilter, which
    // watches for modal windows.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm()
{
    TAppCenter &hub = m_ctx.hub;
    // Only slots still pointing at this window are cleared, so an owner registered later keeps its
    // slot.
    if (hub.CashierInfo == this)
        hub.CashierInfo = nullptr;
    if (hub.WorkDayInfo == this)
        hub.WorkDayInfo = nullptr;
    if (hub.DBInfo == this)
        hub.DBInfo = nullptr;
    if (hub.POSInfo == this)
        hub.POSInfo = nullptr;
    if (hub.StyleRepository == this)
        hub.StyleRepository = nullptr;
    if (hub.PrinterSetupActions == this)
        hub.PrinterSetupActions = nullptr;
    if (hub.GlobalActions == this)
        hub.GlobalActions = nullptr;
    if (StatusBarInfo() == this)
        SetStatusBarInfo(nullptr);
}

// checks is a bit set of kNotAdministrator, kNotInViewMode and kNeedsWorkDay, or kNoCheck.
QAction *TMainForm::makeAction(ActionId id, const QString &caption, const QKeySequence &key, unsigned checks,
                               std::function<void()> handler, std::function<bool()> available)
{
    // The object name is both the map key and what FindAction(name) looks up.
    const QString name = ActionName(id);
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(caption);
    if (!key.isEmpty())
        action->setShortcut(key);
    addAction(action);
    m_actions.insert(name, action);
    // An empty available means always available; an empty handler makes the action do nothing
    // after its checks.
    m_actionInfo.insert(action, ActionInfo{checks, std::move(handler), std::move(available)});
    // Each trigger goes through runAction, so the administrator check runs before every handler.
    connectGuarded(action, &QAction::triggered, this, [this, action] { runAction(action); }, name);
    return action;
}

QAction *TMainForm::makeOpener(ActionId id, const QString &caption, const QKeySequence &key, unsigned checks)
{
    // Available only once an opener is registered; the opener's answer is ignored here.
    return makeAction(
        id, caption, key, checks, [this, id] { m_ctx.openers.Open(id); },
        [this, id] { return m_ctx.openers.Has(id); });
}

QAction *TMainForm::makeRightOpener(ActionId id, const QString &caption, int rightId)
{
    return makeAction(id, caption, {}, kNoCheck, [this, id, rightId] {
        // The rights test answers false when the hub has no rights service; the opener runs only
        // after RequireRight returns.
        RequireRight([this](int right) { return m_ctx.hub.AccessRights && m_ctx.hub.AccessRights->HasRight(right); },
                     rightId);
        m_ctx.openers.Open(id);
    }, [this, id] { return m_ctx.openers.Has(id); });
}

void TMainForm::createActions()
{
    // Transactions need a cashier other than the administrator, a session outside view mode and an
    // open working day.
    const unsigned transaction = kNotAdministrator | kNotInViewMode | kNeedsWorkDay;
    makeOpener(ActionId::KursyWalut, QStringLiteral("Kursy walut"), QKeySequence(Qt::CTRL | Qt::Key_T), kNoCheck);
    makeOpener(ActionId::NbpTables, QStringLiteral("Tabele NBP"), {}, kNoCheck);
    makeOpener(ActionId::StanKasy, QStringLiteral("Stan kasy"), QKeySequence(Qt::CTRL | Qt::Key_S), kNeedsWorkDay);
    makeOpener(ActionId::KursySr, QStringLiteral("Kursy średnie"), QKeySequence(Qt::CTRL | Qt::Key_K), kNoCheck);
    QAction *settlement = makeOpener(ActionId::RozlKasjera, QStringLiteral("Rozliczenie kasjera"), {},
                                     kNeedsWorkDay);
    // Shown and enabled only while cashier settlement is on.
    m_actionInfo[settlement].available = [this, settlement] {
        return settlement->isVisible() && m_ctx.openers.Has(ActionId::RozlKasjera);
    };
    makeOpener(ActionId::NoweTransakcje, QStringLiteral("Kupno/Sprzedaż"), {}, transaction);
    makeOpener(ActionId::Trans56, QStringLiteral("Historia zasileń i odprowadzeń"), {}, kNoCheck);
    makeOpener(ActionId::Transakcje, QStringLiteral("Historia kupna/sprzedaży"), QKeySequence(Qt::CTRL | Qt::Key_L), kNoCheck);
    makeOpener(ActionId::KP, QStringLiteral("Zasilenie kasy KP"), {}, transaction);
    makeOpener(ActionId::KW, QStringLiteral("Wypłata z kasy KW"), {}, transaction);
    makeOpener(ActionId::DewOut, QStringLiteral("Odprowadzenie dewiz"), {}, transaction);
    makeOpener(ActionId::DewIn, QStringLiteral("Zasilenie dewiz"), {}, transaction);
    makeOpener(ActionId::BankAccounts, QStringLiteral("Konta bankowe"), {}, kNoCheck);
    makeOpener(ActionId::OperacjeBankowe, QStringLiteral("Operacje bankowe"), {}, kNoCheck);
    makeOpener(ActionId::RK, QStringLiteral("Raporty"), {}, kNoCheck);
    makeOpener(ActionId::RAPDZ, QStringLiteral("Raporty dzienne"), {}, kNoCheck);
    makeOpener(ActionId::RejestrGiif, QStringLiteral("Rejestr wysłanych "), {}, kNoCheck);
    makeOpener(ActionId::GiifOsoby, QStringLiteral("Osoby fizyczne"), {}, kNoCheck);
    makeOpener(ActionId::GiifPrawne, QStringLiteral("Osoby prawne"), {}, kNoCheck);
    makeOpener(ActionId::Clients, QStringLiteral("Klienci"), {}, kNoCheck);
    makeOpener(ActionId::Cashiers, QStringLiteral("Kasjerzy"), {}, kNoCheck);
    makeOpener(ActionId::Currencies, QStringLiteral("Waluty"), {}, kNoCheck);
    makeRightOpener(ActionId::Stanowiska, QStringLiteral("Stanowiska"), kRightSystemTools);
    makeOpener(ActionId::HeadersAndRODO, QStringLiteral("Nagłówki i klauzule RODO"), {}, kNoCheck);
    makeRightOpener(ActionId::Settings, QStringLiteral("Ustawienia aplikacji"), kRightSettings);
    makeOpener(ActionId::Drukarka, QStringLiteral("Drukarka i wydruki"), {}, kNoCheck);
    makeOpener(ActionId::Balances, QStringLiteral("Remanenty"), {}, kNoCheck);
    makeOpener(ActionId::Displays, QStringLiteral("Tablica kursów"), {}, kNoCheck);
    makeRightOpener(ActionId::Archive, QStringLiteral("Archiwum"), kRightSettings);
    makeRightOpener(ActionId::SysTools, QStringLiteral("Narzędzia systemowe"), kRightSystemTools);
    // Koniec closes the window, so closeEvent asks before the program ends.
    makeAction(ActionId::Koniec, QStringLiteral("Koniec"), QKeySequence(Qt::ALT | Qt::Key_Q), kNoCheck,
               [this] { close(); });

    makeOpener(ActionId::ZakupDewiz, QStringLiteral("Zakup dewiz"), QKeySequence(Qt::Key_F2), transaction);
    makeOpener(ActionId::SprzedazDewiz, QStringLiteral("Sprzedaz dewiz"), QKeySequence(Qt::Key_F3), transaction);
    makeOpener(ActionId::PrzezKonta, QStringLiteral("Sprzedaż przez konta bankowe"), {},
               kNotAdministrator | kNeedsWorkDay);
    makeAction(ActionId::QuickUserChange, QStringLiteral("Szybka zmiana kasjera [F1]"),
               QKeySequence(Qt::Key_F1), kNoCheck, [this] {
                   // The change itself reads setting 114: another desk may have changed it.
                   ReadSettingsAtLogin(m_ctx.params, m_ctx.hub);
                   const bool needsPassword =
                       m_ctx.params.Param(param::kCashierChangeNeedsPassword).GetAsBoolean();
                   // Without a password and with a registered opener the change runs in place;
                   // otherwise the cashier is logged out and Login(false) follows, which may take
                   // the automatic login and ends the program when the login fails.
                   if (!needsPassword && m_ctx.openers.Has(ActionId::QuickUserChange)) {
                       m_ctx.openers.Open(ActionId::QuickUserChange);
                       // And the session goes on with what other desks stored
                       // while the change waited for its answer.
                       ReadSettingsAtLogin(m_ctx.params, m_ctx.hub);
                       return;
                   }
                   m_ctx.params.Login().SetLoggedIn(false);
                   Login(false);
               });
    makeAction(ActionId::KopiaTrans, QStringLiteral("Kopia transakcji dewizowych [F8]"),
               QKeySequence(Qt::Key_F8), kNeedsWorkDay, [this] {
                   if (m_ctx.hub.ExportHandler)
                       exportDayTransactions();
               },
               [this] { return m_ctx.hub.ExportHandler != nullptr; });
    makeAction(ActionId::Backup, QStringLiteral("Kopia bazy danych"), {}, kNoCheck,
               [this] { OfferBackup(true); }, [this] { return m_ctx.hub.SystemTools != nullptr; });
    makeAction(ActionId::HostUpload, QStringLiteral("Wyślij dane na serwer"), {}, kNoCheck,
               [this] { m_hostManager->Upload(); });
    makeAction(ActionId::DrukarkaFiskalna, QStringLiteral("Drukarka fiskalna"), {}, kNoCheck,
               [this] { EditFiscalSettings(); },
               [this] { return m_ctx.openers.Has(ActionId::DrukarkaFiskalna); });
    // F10 pops up the Ustawienia menu as if its button were pressed.
    makeAction(ActionId::SettingsF10, QString(), QKeySequence(Qt::Key_F10), kNoCheck,
               [this] { m_btnSettings->showMenu(); });
    constexpr ActionId pageActions[kPageCount] = {ActionId::Page1, ActionId::Page2, ActionId::Page3, ActionId::Page4,
                                                  ActionId::Page5};
    // Qt::Key_1 + page gives the digit key, so page 0 to 4 get Alt+1 to Alt+5.
    for (int page = 0; page < kPageCount; ++page)
        makeAction(pageActions[page], QString(), QKeySequence(Qt::ALT | (Qt::Key_1 + page)), kNoCheck,
                   [this, page] { showPage(page); });
}

QWidget *TMainForm::createInfoPanel()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    auto caption = [panel](const QString &text) {
        auto *label = new QLabel(text, panel);
        return label;
    };
    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);

    m_lbDzienView = new QLabel(panel);
    m_lbDzienView->setObjectName(QStringLiteral("lbDzienView"));
    m_lbDzienView->setFont(big);
    m_btnChangeDay = new QPushButton(QStringLiteral("Zmień dzień"), panel);
    m_btnChangeDay->setObjectName(QStringLiteral("btnChangeDay"));
    // Hidden until CheckDayChange decides to show it.
    m_btnChangeDay->setVisible(false);
    connectGuarded(m_btnChangeDay, &QPushButton::clicked, this, &TMainForm::ChangeDay, QStringLiteral("btnChangeDay"));
    m_lbCashierView = new QLabel(panel);
    m_lbCashierView->setObjectName(QStringLiteral("lbCashierView"));
    m_lbCashierView->setFont(big);
    m_lbKasaView = new QLabel(panel);
    m_lbKasaView->setObjectName(QStringLiteral("lbKasaView"));
    m_lbKasaView->setFont(big);

    grid->addWidget(caption(QStringLiteral("Dzień roboczy")), 0, 0);
    grid->addWidget(m_lbDzienView, 1, 0);
    grid->addWidget(m_btnChangeDay, 1, 1);
    grid->addWidget(caption(QStringLiteral("Kasjer")), 0, 2);
    grid->addWidget(m_lbCashierView, 1, 2);
    grid->addWidget(caption(QStringLiteral("Kasa")), 0, 3);
    grid->addWidget(m_lbKasaView, 1, 3);

    m_btnSettings = new QToolButton(panel);
    m_btnSettings->setObjectName(QStringLiteral("btnSettings"));
    m_btnSettings->setText(QStringLiteral("Ustawienia"));
    // A click opens the menu at once instead of needing the arrow.
    m_btnSettings->setPopupMode(QToolButton::InstantPopup);
    auto *pmSettings = new QMenu(m_btnSettings);
    pmSettings->setObjectName(QStringLiteral("pmSettings"));
    pmSettings->addAction(FindAction(ActionId::DrukarkaFiskalna));
    pmSettings->addSeparator();
    pmSettings->addAction(FindAction(ActionId::HostUpload));
    pmSettings->addSeparator();
    QAction *loginItem = pmSettings->addAction(QStringLiteral("Logowanie"));
    // Logowanie always shows the dialog, skipping the automatic login.
    connectGuarded(loginItem, &QAction::triggered, this, [this] { Login(true); }, QStringLiteral("Logowanie"));
    m_btnSettings->setMenu(pmSettings);

    m_btnBackup = new QPushButton(QStringLiteral("Kopia bazy danych"), panel);
    m_btnBackup->setObjectName(QStringLiteral("btnBackup"));
    triggerAndFollow(m_btnBackup, FindAction(ActionId::Backup));
    m_btnHostUpload = new QPushButton(QStringLiteral("Wyślij dane na serwer"), panel);
    m_btnHostUpload->setObjectName(QStringLiteral("btnHostUpload"));
    triggerAndFollow(m_btnHostUpload, FindAction(ActionId::HostUpload));
    m_btnTW = new QPushButton(QStringLiteral("Wezwij zdalną pomoc"), panel);
    m_btnTW->setObjectName(QStringLiteral("btnTW"));
    connectGuarded(m_btnTW, &QPushButton::clicked, this, &TMainForm::StartRemoteHelp, QStringLiteral("btnTW"));

    grid->addWidget(m_btnSettings, 1, 4);
    grid->addWidget(m_btnBackup, 1, 5);
    grid->addWidget(m_btnHostUpload, 1, 6);
    grid->addWidget(m_btnTW, 1, 7);
    // The cashier column takes the spare width, keeping the buttons together at the right.
    grid->setColumnStretch(2, 1);
    return panel;
}

void TMainForm::createWidgets()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(createInfoPanel());

    m_menuPages = new QTabWidget(central);
    m_menuPages->setObjectName(QStringLiteral("MenuPages"));
    // Copied for PageTitle; the tab captions are only the page numbers 1 to kPageCount, while the
    // title shows on the sheet and as the tab's tooltip.
    m_pageTitles = kPageTitles;
    for (int page = 0; page < kPageCount; ++page) {
        auto *sheet = new QWidget(m_menuPages);
        auto *sheetLayout = new QVBoxLayout(sheet);
        auto *title = new QLabel(kPageTitles[page], sheet);
        QFont titleFont = title->font();
        titleFont.setPointSize(13);
        titleFont.setBold(true);
        title->setFont(titleFont);
        sheetLayout->addWidget(title);
        auto *buttons = new QVBoxLayout;
        // Buttons added later by AddAction go into this layout, above the stretch that keeps them
        // at the top of the sheet.
        sheetLayout->addLayout(buttons);
        sheetLayout->addStretch(1);
        m_pageLayouts.append(buttons);
        const int index = m_menuPages->addTab(sheet, QString::number(page + 1));
        m_menuPages->setTabToolTip(index, kPageTitles[page]);
    }
    layout->addWidget(m_menuPages, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    m_gridFont = font();
    resize(1024, 700);
}

void TMainForm::connectParams()
{
    TAppParams &params = m_ctx.params;
    // A working-day change updates the label and re-enables the actions, since the day-bound ones
    // depend on it.
    connect(&params.Login(), &LoginState::WorkDayChanged, this, [this](int state, const QDate &date) {
        SetWorkDay(state, date);
        updateActionStates();
    });
    connect(&params.Login(), &LoginState::CashierNameChanged, this, &TMainForm::SetCashierName);
    connect(&params.Login(), &LoginState::POSCaptionChanged, this, &TMainForm::SetPOSCaption);
    connect(&params, &TAppParams::POSHintApplied, this, &TMainForm::SetPOSHint);
    // The workstation is identified while connecting, before this window exists;
    // a desk fixed in the client settings has no station name but its number.
    if (params.Login().DeskKnown())
        SetPOSCaption(QString::number(params.Login().DeskNo()));
    connect(&params, &TAppParams::CashierSettlementApplied, this, [this](bool enabled) {
        // The action's visibility drives both its button and its availability test, so both follow
        // the setting.
        FindAction(ActionId::RozlKasjera)->setVisible(enabled);
        updateActionStates();
    });
}

void TMainForm::updateActionStates()
{
    const bool viewMode = m_ctx.hub.IniOptions().ViewMode;
    const bool dayOpen = IsWorkDayOpen(m_ctx.params);
    for (auto it = m_actionInfo.constBegin(); it != m_actionInfo.constEnd(); ++it) {
        const ActionInfo &info = it.value();
        // Availability first; the view-mode and working-day checks can only turn it off. Example:
        // Stan kasy has kNeedsWorkDay, so with no open day it is disabled even with an opener.
        bool enabled = !info.available || info.available();
        if ((info.checks & kNotInViewMode) && viewMode)
            enabled = false;
        if ((info.checks & kNeedsWorkDay) && !dayOpen)
            enabled = false;
        it.key()->setEnabled(enabled);
    }
}

void TMainForm::runAction(QAction *action)
{
    const ActionInfo &info = m_actionInfo[action];
    // Cashier id 0 counts as the administrator; checked at trigger time, not in
    // updateActionStates, so such actions stay enabled and explain the refusal.
    if ((info.checks & kNotAdministrator) && m_ctx.params.Login().CashierId() == 0) {
        ShowErrorMsg(QStringLiteral("Administrator nie może wykonywać transakcji !"));
        return;
    }
    if (info.handler)
        info.handler();
}

void TMainForm::exportDayTransactions()
{
    // Only InOutError is caught here, logged and shown; any other exception passes on.
    try {
        m_ctx.hub.ExportHandler->ExportDayTransactions(m_ctx.params.Login().WorkDate());
    } catch (const InOutError &e) {
        LogException(this, e, QStringLiteral("ExportDayTransactions"));
        ShowErrorMsg(QString::fromUtf8(e.what()));
    }
}

void TMainForm::showPage(int page)
{
    m_menuPages->setCurrentIndex(page);
}

QString TMainForm::PageTitle(int page) const
{
    // QStringList::value gives an empty string for a page out of range.
    return m_pageTitles.value(page);
}

QList<QToolButton *> TMainForm::PageButtons(int page) const
{
    QList<QToolButton *> buttons;
    if (page < 0 || page >= m_pageLayouts.size())
        return buttons;
    QVBoxLayout *layout = m_pageLayouts[page];
    // Only tool buttons are collected; spacings added by AddAction have no widget and are skipped.
    for (int i = 0; i < layout->count(); ++i)
        if (auto *button = qobject_cast<QToolButton *>(layout->itemAt(i)->widget()))
            buttons.append(button);
    return buttons;
}

void TMainForm::SetCashierName(const QString &name)
{
    // Kept in m_cashierName as well as shown.
    m_cashierName = name;
    m_lbCashierView->setText(name);
}

void TMainForm::SetWorkDay(int state, const QDate &date)
{
    // An invalid date clears the label.
    m_lbDzienView->setText(date.isValid() ? formatShortDate(date) : QString());
    const char *colour = nullptr;
    // States 0, 1 and 2 colour the date green, blue and red; any other state keeps the previous
    // colour.
    switch (state) {
    case 0:
        colour = "green";
        break;
    case 1:
        colour = "blue";
        break;
    case 2:
        colour = "red";
        break;
    default:
        break;
    }
    if (colour)
        m_lbDzienView->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
}

void TMainForm::SetDBInfo(const QString &version, const QString &hint)
{
    // The database version replaces any status text shown before, and the hint becomes the status
    // bar's tooltip.
    statusBar()->showMessage(QStringLiteral("Wersja bazy: ") + version);
    statusBar()->setToolTip(hint);
}

void TMainForm::SetPOSCaption(const QString &text)
{
    m_lbKasaView->setText(text);
}

void TMainForm::SetPOSHint(const QString &text)
{
    // The hint goes only into the tooltip, after "Kasa nr"; the label keeps its caption.
    m_lbKasaView->setToolTip(QStringLiteral("Kasa nr ") + text);
}

void TMainForm::ShowPrinterSetup()
{
    // Triggering the action runs it through runAction like a menu click.
    FindAction(ActionId::Drukarka)->trigger();
}

QAction *TMainForm::FindAction(const QString &name) const
{
    // nullptr when no action has that name.
    return m_actions.value(name, nullptr);
}

QAction *TMainForm::FindAction(ActionId id) const
{
    return FindAction(ActionName(id));
}

void TMainForm::AddAction(int page, QAction *action, int topGap)
{
    // An out-of-range page or a null action adds nothing.
    if (page < 0 || page >= m_pageLayouts.size() || !action)
        return;
    auto *button = new MenuButton(m_menuPages->widget(page));
    button->setDefaultAction(action);
    // Named btn_ plus the action's object name, e.g. btn_acClients for Klienci.
    button->setObjectName(QStringLiteral("btn_") + action->objectName());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The 60-pixel preferred height is also the maximum; MenuButton's minimum lets it shrink.
    button->setMaximumHeight(kMenuButtonHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setVisible(action->isVisible());
    // The button follows its action's visibility (the cashier settlement's comes and goes).
    connect(action, &QAction::changed, button, [button, action] { button->setVisible(action->isVisible()); });
    QVBoxLayout *layout = m_pageLayouts[page];
    // A positive topGap puts that many pixels of space above the button.
    if (topGap > 0)
        layout->addSpacing(topGap);
    layout->addWidget(button);
}

void TMainForm::SetStatusText(const QString &text)
{
    statusBar()->showMessage(text);
}

void TMainForm::Login(bool alwaysShowDialog)
{
    // Does nothing when not connected: no login and no termination.
    if (!m_ctx.connected)
        return;
    // Lets pending events, painting among them, run before the settings read and the login window.
    QCoreApplication::processEvents();
    // Before the automatic login, which reads them.
    ReadSettingsAtLogin(m_ctx.params, m_ctx.hub);
    // An unset runLogin counts as a failed login, which ends the program.
    const bool loggedIn = m_hooks.runLogin && m_hooks.runLogin(alwaysShowDialog);
    if (!loggedIn) {
        terminate();
        return;
    }
    // Again once the login is answered: another desk may have changed them
    // while the login window waited, and the session works with them.
    ReadSettingsAtLogin(m_ctx.params, m_ctx.hub);
    bool started = false;
    {
        ShowInfo(QStringLiteral("Startuje ..."));
        struct Hide {
            ~Hide() { HideInfo(); }
        } hide;
        // The guard hides the info window even if startWork throws; an unset startWork counts as
        // started.
        started = !m_hooks.startWork || m_hooks.startWork();
    }
    updateActionStates();
    // The midnight timer runs only for a started session.
    if (started)
        m_tmrMidnight->start();
}

void TMainForm::CheckDayChange()
{
    // Stopping and restarting counts the next interval from the end of this check.
    m_tmrMidnight->stop();
    m_btnChangeDay->setVisible(
        m_dayWatch.ShowsChangeDay(m_ctx.hub.Database, m_ctx.params.Login().WorkDate(), m_hooks.now().date()));
    m_tmrMidnight->start();
}

void TMainForm::ChangeDay()
{
    if (MsgDlg(QStringLiteral("Czy chcesz otworzyć nowy dzień roboczy ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    // The new instance waits until this one has ended (its single-instance lock),
    // then opens the new day without offering to continue this one.
    if (!m_hooks.startProgram(m_ctx.exeFilePath, {QStringLiteral("-r"), QStringLiteral("-f")})) {
        MsgDlg(QStringLiteral("Nie udało sie uruchomić programu ") + m_ctx.exeFilePath, MsgDlgType::Error,
               MsgDlgBtn::OK, 0);
        return;
    }
    terminate();
}

void TMainForm::OfferBackup(bool reconnectAfterwards)
{
    TAppCenter &hub = m_ctx.hub;
    // No copy is offered without a database or on a read-only one.
    if (!hub.Database || hub.Database->IsReadOnly())
        return;
    const QString backupComputer = m_ctx.params.Param(param::kArchiveComputerName).GetAsString().trimmed();
    // When the setting names a computer, only that computer, compared case-insensitively, is
    // offered the copy; an empty setting lets every computer offer it.
    if (!backupComputer.isEmpty()
        && backupComputer.compare(HostIdentity::current().computer, Qt::CaseInsensitive) != 0)
        return;
    // A copy offered that nobody can make would make the user believe one was made.
    if (!hub.SystemTools) {
        LogMsg(QStringLiteral("Kopia bazy danych nie jest proponowana: brak narzędzi systemowych"));
        return;
    }
    if (MsgDlg(QStringLiteral("Czy wykonać kopię bazy danych ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    // When no reconnection follows, the hub's connection checks are switched off before the copy.
    if (!reconnectAfterwards)
        hub.SetSkipConnectChecks(true);
    hub.SystemTools->BackupDatabase(reconnectAfterwards);
}

void TMainForm::StartRemoteHelp()
{
    const QString program = m_ctx.remoteHelpProgram;
    // An unset or missing program is reported before any question is asked.
    if (program.isEmpty() || !QFile::exists(program)) {
        MsgDlg(QStringLiteral("Nie znaleziono pliku ") + program, MsgDlgType::Error, MsgDlgBtn::OK, 0);
        return;
    }
    if (MsgDlg(QStringLiteral("Czy chcesz uruchomić sesję zdalnej poomocy ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    // Only a failed start is reported; a successful one shows nothing.
    if (!m_hooks.startProgram(program, {}))
        MsgDlg(QStringLiteral("Nie udało sie uruchomić programu ") + program, MsgDlgType::Error, MsgDlgBtn::OK, 0);
}

void TMainForm::EditFiscalSettings()
{
    QString password;
    if (!m_hooks.askPassword(password))
        return;
    // An empty configured password refuses every entry, so the window never opens without one; a
    // mismatch returns without a message.
    if (m_ctx.fiscalSettingsPassword.isEmpty() || password != m_ctx.fiscalSettingsPassword)
        return;
    // Only a confirmed fiscal settings window makes the hub select the fiscal printer again.
    if (m_ctx.openers.Open(ActionId::DrukarkaFiskalna))
        m_ctx.hub.SelectFiscalPrinter(true);
}

void TMainForm::CloseWithoutQuestion()
{
    // Set before close so closeEvent skips the question and the backup offer.
    m_closeWithoutQuestion = true;
    close();
}

void TMainForm::terminate()
{
    CloseWithoutQuestion();
    // The quit hook runs once the window has been closed.
    m_hooks.quitApplication();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The placement restore and the login happen only on the first show, not when the window is
    // shown again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    RestoreFormPlacement(*this);
    // Saving starts only now, so the restore's own move and resize are not written back.
    m_placementRestored = true;
    if (!IsSchemaSupported(m_ctx.schemaVersion)) {
        // An old schema: the window closes itself, and no login or working day follows.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_closeWithoutQuestion = true;
                close();
            },
            Qt::QueuedConnection);
        return;
    }
    // Queued, so the login opens once the main window is on screen; a session already logged in
    // skips it.
    if (!m_ctx.params.Login().LoggedIn())
        QMetaObject::invokeMethod(
            this, [this] { guardedCall(this, QStringLiteral("Login"), [this] { Login(false); }); },
            Qt::QueuedConnection);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A close from code (terminate, the day change, an unsupported schema) skips the question and
    // the backup offer.
    if (!m_closeWithoutQuestion) {
        if (MsgDlg(QStringLiteral("Czy chcesz zakończyć pracę programu ?"), MsgDlgType::Confirmation,
                   MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
            != kMrYes) {
            event->ignore();
            return;
        }
        // With archive option 1 the backup is offered after the user confirms quitting, before the
        // window closes.
        if (m_ctx.params.ArchiveOption() == 1)
            guardedCall(this, QStringLiteral("OfferBackup"), [this] { OfferBackup(false); });
    }
    // The midnight timer stops with every accepted close.
    m_tmrMidnight->stop();
    event->accept();
}

void TMainForm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Same rule as the cash window: placement is saved only after the first restore and while
    // visible.
    if (m_placementRestored && isVisible())
        SaveFormPlacement(*this);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_placementRestored && isVisible())
        SaveFormPlacement(*this);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Any modal window makes the floating cash window an ordinary one, so that it
    // never covers the dialog.
    if (event->type() == QEvent::Show && m_ctx.hub.CurrentPLN) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only top-level modal windows count; nothing shown here puts the cash window back on top
        // afterwards.
        if (widget && widget->isWindow() && widget->isModal())
            m_ctx.hub.CurrentPLN->ResetFormStyle();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace wx::core
