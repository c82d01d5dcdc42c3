#pragma once
// The services the parts of the program offer each other through the service hub
// (TAppCenter). Each is implemented by one class elsewhere; the hub only holds the
// references. The database service itself is declared in IDatabase.h.

#include "src/core/hub/IExportHandler.h"
#include "lib/base/Money.h"
#include "src/core/connection/IDatabase.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace wx::db {
class RowSet;
}

namespace wx::core {

// The floating window with the desk's PLN cash.
class ICurrentPLNInfo {
public:
    virtual ~ICurrentPLNInfo() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetCashValue(Money amount) = 0;
    // Back to an ordinary window that does not stay on top.
    virtual void ResetFormStyle() = 0;
};

// The logged-in cashier's name as the main window shows it.
class ICashierInfo {
public:
    virtual ~ICashierInfo() = default;
    virtual void SetCashierName(const QString &name) = 0;
    virtual QString GetCashierName() const = 0;
};

// The view of the desk's last transaction.
class ILastTransactionInfo {
public:
    virtual ~ILastTransactionInfo() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void Refresh() = 0;
};

// The working day shown in the main window: its state (0, 1 open, 2 closed) and date.
class IWorkDayInfo {
public:
    virtual ~IWorkDayInfo() = default;
    virtual void SetWorkDay(int state, const QDate &date) = 0;
};

// The schema version shown in the status bar.
class IDBInfo {
public:
    virtual ~IDBInfo() = default;
    virtual void SetDBInfo(const QString &version, const QString &hint) = 0;
};

// The desk caption and its hint in the main window.
class IPOSInfo {
public:
    virtual ~IPOSInfo() = default;
    virtual void SetPOSCaption(const QString &text) = 0;
    virtual void SetPOSHint(const QString &text) = 0;
};

// A report form that a report hands its title, rows and extra values to.
class IQRReport {
public:
    virtual ~IQRReport() = default;
    virtual void SetTitle(const QString &title) = 0;
    virtual void SetDataSet(const db::RowSet &rows) = 0;
    virtual void SetValue(int index, const QVariant &value) = 0;
};

// The working days kept in memory for the day pickers.
class ICachedData {
public:
    virtual ~ICachedData() = default;
    // Reloads both tables from DNI.
    virtual void RefreshDays() = 0;
    // True once RefreshDays has run on the current connection.
    virtual bool DaysLoaded() const = 0;
    // All working days, newest first, with DATA_TEXT: the short date, a blank and
    // the weekday's long name.
    virtual const db::RowSet &Days() const = 0;
    // The years and months that have working days (YEAR1, MONTH1), oldest first.
    virtual const db::RowSet &YearsAndMonths() const = 0;
};

// The rights of the logged-in cashier and the stored rights of every cashier
// (KASJERZY_UPRAWNIENIA).
class IAccessRights {
public:
    virtual ~IAccessRights() = default;
    virtual bool HasRight(int rightId) const = 0;
    // The stored right ids of the cashier, ascending.
    virtual QList<int> GetRights(int cashierId) = 0;
    // Replaces the cashier's stored rights by the given ones in one transaction.
    virtual void SaveRights(int cashierId, const QList<int> &rightIds) = 0;
    // Makes the cashier the current one and loads their rights.
    virtual void SetCashier(int cashierId) = 0;
    // The database the rights live in; nullptr for none.
    virtual void SetDatabase(IDatabase *database) = 0;
};

// The GDPR clause printed on documents: "rodo.rtf" or "rodo.txt" in the client folder.
class IRodoInformation {
public:
    virtual ~IRodoInformation() = default;
    // The whole text; empty when the file does not exist.
    virtual QString GetRodoText(bool rtf) const = 0;
    // Replaces the lines by the file's when it exists; leaves them otherwise.
    virtual void LoadRodoText(QStringList &lines, bool rtf) const = 0;
};

// Opening the accounting year and the working day after login.
class IDayStartup {
public:
    virtual ~IDayStartup() = default;
    virtual void CheckOpenPeriod() = 0;
    virtual void CheckOpenDay(bool forceNewDay) = 0;
};

// The system tools' operations that other windows start.
class ISystemTools {
public:
    virtual ~ISystemTools() = default;
    virtual void RemoveLastDay() = 0;
    virtual bool BackupDatabase(bool reconnectAfterwards) = 0;
    // False when refused (the reason has been shown); true also when there was
    // nothing to move.
    virtual bool SetTerminalNumber(int deskNo) = 0;
    virtual void ClearBankSettlements() = 0;
};

// The CSV dictionaries.
class ICsvData {
public:
    virtual ~ICsvData() = default;
    // The identity document kind's name; empty for an unknown code.
    virtual QString GetIdDocumentName(const QString &code) const = 0;
};

// The listener for rate-change notifications.
class IUdpListener {
public:
    virtual ~IUdpListener() = default;
    // Takes the port, then starts or stops listening.
    virtual void SetupListener(int port, bool active) = 0;
};

} // namespace wx::core
