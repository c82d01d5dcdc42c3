#pragma once
// The program's main window: the information panel (working day, cashier, desk),
// the status bar and five menu pages of action buttons, each opening a window of
// another part of the program (ActionOpeners). After it first shows it runs the
// login and the start of work; a 10-second watch offers a new working day once
// the calendar passes the working date or another desk has closed it by
// opening a later day; closing asks first and may offer a database copy.
//
// The window checks what an action may do before opening anything: the
// administrator may not make transactions, a view-only workstation has no
// transactions and cash operations, and the day-bound actions wait for an open
// working day. What it starts outside itself (the login, the start of work, other
// programs, the clock) comes in through Hooks, so tests can drive it.

#include "src/core/mainwindow/ActionId.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/hub/commoninft.h"
#include "src/core/workdays/ChangeDayWatch.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace wx::core {

class ActionOpeners;
class TAppCenter;
class TAppParams;
class THostDataManager;

class TMainForm : public QMainWindow,
                  public ICashierInfo,
                  public IWorkDayInfo,
                  public IDBInfo,
                  public IPOSInfo,
                  public IStyleRepository,
                  public IPrinterSetupActions,
                  public IGlobalActions,
                  public IMenuTab,
                  public IStatusBarInfo {
    Q_OBJECT

public:
    static constexpr int kMidnightInterval = 10000; // ms
    static constexpr int kPageCount = 5;

    struct Hooks {
        // The login: the dialog (always when asked, else after trying the
        // automatic login). True when a cashier is logged in.
        std::function<bool(bool alwaysShowDialog)> runLogin;
        // The start of work after a login (StartOfWork); true when it completed.
        std::function<bool()> startWork;
        // The computer's clock.
        std::function<QDateTime()> now;
        // Starts a program without waiting; true when it started.
        std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
        // The masked password box of the fiscal settings; true on OK with the text.
        std::function<bool(QString &password)> askPassword;
        // Ends the application (after the main window closed without asking).
        std::function<void()> quitApplication;
    };

    struct Context {
        Context(TAppCenter &hub, TAppParams &params, const ActionOpeners &openers)
            : hub(hub), params(params), openers(openers)
        {
        }
        TAppCenter &hub;
        TAppParams &params;
        const ActionOpeners &openers;
        // The schema version read after connecting; -1 without a connection.
        int schemaVersion = -1;
        bool connected = false;
        // The program's own executable, started again for a new working day.
        QString exeFilePath;
        // Where "host.ini" lies (the executable's folder).
        QString hostIniFolder;
        // The fiscal settings' access password and the remote-help program.
        QString fiscalSettingsPassword;
        QString remoteHelpProgram;
        // The command-line switch f.
        bool forceNewDay = false;
    };

    TMainForm(Context context, Hooks hooks, QWidget *parent = nullptr);
    ~TMainForm() override;

    // ICashierInfo
    void SetCashierName(const QString &name) override;
    QString GetCashierName() const override { return m_cashierName; }
    // IWorkDayInfo
    void SetWorkDay(int state, const QDate &date) override;
    // IDBInfo
    void SetDBInfo(const QString &version, const QString &hint) override;
    // IPOSInfo
    void SetPOSCaption(const QString &text) override;
    void SetPOSHint(const QString &text) override;
    // IStyleRepository
    QFont GetGridFont() const override { return m_gridFont; }
    // IPrinterSetupActions
    void ShowPrinterSetup() override;
    // IGlobalActions
    QAction *FindAction(const QString &name) const override;
    // The same by id; never nullptr, every id has its action.
    QAction *FindAction(ActionId id) const;
    // IMenuTab
    void AddAction(int page, QAction *action, int topGap) override;
    // IStatusBarInfo
    void SetStatusText(const QString &text) override;

    // The login and the start of work (the window's login message); with
    // `alwaysShowDialog` the automatic login is not tried.
    void Login(bool alwaysShowDialog);
    // One look of the change-day watch.
    void CheckDayChange();
    // The change-day button's work.
    void ChangeDay();
    // Closes as "Koniec" does, without the close question and the backup offer
    // (the program is being stopped from outside).
    void CloseWithoutQuestion();
    // The database copy offered at closing and by its action.
    void OfferBackup(bool reconnectAfterwards);
    void StartRemoteHelp();
    void EditFiscalSettings();

    QTabWidget *MenuPages() const { return m_menuPages; }
    // The title of the menu page (not its tab's caption "1" to "5").
    QString PageTitle(int page) const;
    // The buttons of the menu page, top to bottom.
    QList<QToolButton *> PageButtons(int page) const;
    QPushButton *btnChangeDay() const { return m_btnChangeDay; }
    QToolButton *btnSettings() const { return m_btnSettings; }
    QLabel *lbDzienView() const { return m_lbDzienView; }
    QLabel *lbCashierView() const { return m_lbCashierView; }
    QLabel *lbKasaView() const { return m_lbKasaView; }
    QTimer *tmrMidnight() const { return m_tmrMidnight; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Check : unsigned {
        kNoCheck = 0,
        kNotAdministrator = 1u << 0,
        kNotInViewMode = 1u << 1,
        kNeedsWorkDay = 1u << 2,
    };

    // `available` tells whether the action can do its work now (always when empty);
    // the checks may disable it further.
    QAction *makeAction(ActionId id, const QString &caption, const QKeySequence &key, unsigned checks,
                        std::function<void()> handler, std::function<bool()> available = {});
    // An action that opens the window registered for it.
    QAction *makeOpener(ActionId id, const QString &caption, const QKeySequence &key, unsigned checks);
    // An opener that first requires the cashier's right.
    QAction *makeRightOpener(ActionId id, const QString &caption, int rightId);
    void createActions();
    void createWidgets();
    QWidget *createInfoPanel();
    void connectParams();
    void runAction(QAction *action);
    // Enables each action by its checks, its opener and the session's state.
    void updateActionStates();
    void terminate();
    void showPage(int page);
    // F8: the working day's export; a file that cannot be written is told to the cashier.
    void exportDayTransactions();

    Context m_ctx;
    Hooks m_hooks;
    std::unique_ptr<THostDataManager> m_hostManager;
    QHash<QString, QAction *> m_actions;
    struct ActionInfo {
        unsigned checks = kNoCheck;
        std::function<void()> handler;
        std::function<bool()> available;
    };
    QHash<QAction *, ActionInfo> m_actionInfo;
    QString m_cashierName;
    QFont m_gridFont;
    // Set when the window closes without the close question.
    bool m_closeWithoutQuestion = false;
    bool m_shownOnce = false;
    bool m_placementRestored = false;

    QTabWidget *m_menuPages = nullptr;
    QList<QVBoxLayout *> m_pageLayouts;
    QStringList m_pageTitles;
    QLabel *m_lbDzienView = nullptr;
    QLabel *m_lbCashierView = nullptr;
    QLabel *m_lbKasaView = nullptr;
    QPushButton *m_btnChangeDay = nullptr;
    QToolButton *m_btnSettings = nullptr;
    QPushButton *m_btnBackup = nullptr;
    QPushButton *m_btnHostUpload = nullptr;
    QPushButton *m_btnTW = nullptr;
    QTimer *m_tmrMidnight = nullptr;
    ChangeDayWatch m_dayWatch;
};

} // namespace wx::core
