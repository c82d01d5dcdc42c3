#pragma once
// The services of the NBP fixing tables and of the main window that other parts
// reach through the service hub, and the main window's status-bar text.

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>

class QAction;

namespace wx::core {

// One stored NBP fixing rate.
struct TNBPData {
    QDateTime FixingDate;
    QString Currency;
    double AverageRate = 0.0;
};

// The stored NBP fixing tables.
class INBPImport {
public:
    virtual ~INBPImport() = default;
    // The rates of the table of that date; empty when there is none.
    virtual QList<TNBPData> GetTable(const QDate &date) = 0;
    // The latest fixing date not after the date; a null date when there is none.
    virtual QDate GetLastFixingDate(const QDate &date) = 0;
};

// Keeps the newest stored table and asks for the current one.
class INBPTableChecker {
public:
    virtual ~INBPTableChecker() = default;
    virtual QDate GetDate() = 0;
    virtual void Check() = 0;
};

// The grid font that windows copy from the main window.
class IStyleRepository {
public:
    virtual ~IStyleRepository() = default;
    virtual QFont GetGridFont() const = 0;
};

class IPrinterSetupActions {
public:
    virtual ~IPrinterSetupActions() = default;
    virtual void ShowPrinterSetup() = 0;
};

// The main window's actions by name.
class IGlobalActions {
public:
    virtual ~IGlobalActions() = default;
    // nullptr when the window has no action of that name.
    virtual QAction *FindAction(const QString &name) const = 0;
};

// The main window's menu pages (0 to 4).
class IMenuTab {
public:
    virtual ~IMenuTab() = default;
    virtual void AddAction(int page, QAction *action, int topGap) = 0;
};

class IStatusBarInfo {
public:
    virtual ~IStatusBarInfo() = default;
    virtual void SetStatusText(const QString &text) = 0;
};

// The main window's status bar while it exists; nullptr before and after.
IStatusBarInfo *StatusBarInfo();
// Set by the main window when it is created and cleared when it goes (not owned).
void SetStatusBarInfo(IStatusBarInfo *statusBar);

} // namespace wx::core
