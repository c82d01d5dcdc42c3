#pragma once
// The registry of the program's coded settings (AppParamTable.h) and of the
// session state: desk number, working day, logged-in cashier, database and server.
//
// Created at start-up with the defaults, loaded once after connecting (LoadAll),
// read everywhere by code and written back one setting at a time. Only settings
// that this workstation changed are written, so a save never undoes what another
// workstation stored meanwhile; the last write of one setting wins.
//
// The registry knows no window or service. It pushes settings and session changes
// out through its signals, which whoever implements the receiving side connects
// when it exists (the main window, the cash window, the connection module's UDP
// listener, ...). A signal that nothing is connected to goes nowhere:
//
//     connect(&params, &TAppParams::ListenerApplied, listener, &UdpListener::SetupListener);
//
// Main thread only.

#include "src/core/AppParamTable.h"
#include "src/core/TAppParam.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace wx::core {

class IDatabase;
class TParamDb;

class TAppParams : public QObject {
    Q_OBJECT

public:
    // `appFolder` is the executable's folder: the computed defaults and the
    // resource folders lie beside it, and its folder `local` is created when missing.
    explicit TAppParams(const QString &appFolder, QObject *parent = nullptr);
    ~TAppParams() override;

    // Every setting in list order: by code written as decimal text ("10", "100",
    // ... "99"), which is the order of loading and saving.
    const std::vector<std::unique_ptr<TAppParam>> &Params() const { return m_params; }
    // The setting, or nullptr for a code that does not exist.
    TAppParam *ParamByCode(int code) const;
    // A setting that exists (one of the param::k... codes); std::out_of_range otherwise.
    TAppParam &Param(int code) const;
    // The current value as the kind's type; Null for a code that does not exist.
    QVariant GetValue(int code) const;

    // Reads every setting from PARAMS, local ones under DeskNo(), and remembers
    // the database for the saves. A setting that cannot be read is logged and keeps
    // its value. Then derives setting 158 once per database (see
    // DeriveReceiptFactoryId).
    void LoadAll(IDatabase &database);
    // Writes the setting when it is changed. A failure is shown as
    // "Błąd zapisu parametru " + code and the error, and the setting stays changed
    // for the next save. Returns false after a failure, true otherwise (nothing to
    // write included).
    bool SaveParam(TAppParam *param);
    bool SaveByCode(int code);
    // Saves every changed setting in list order and stops at the first failure,
    // which it has shown; the settings not written stay changed. Returns whether
    // everything changed was written.
    bool SaveAll();
    // Pushes the settings out, in this order: POSHintApplied,
    // CashierSettlementApplied, PrinterCodesReloadRequested,
    // LastTransactionViewApplied, the lock-conflict waiting time (setting 36),
    // EditFontSizeApplied (setting 117, raised to 8 when smaller),
    // CashWindowApplied (through SetShowCashValue), ListenerApplied, OnApply.
    void ApplySettings();

    // Setting 158 as derived from the older settings 90, 115, 154 and 34.
    static int DeriveReceiptFactoryId(bool legacyReceipt90, bool legacyReceipt115, int documentKind,
                                      int documentWidth);
    // Table rate × (100 − percent) / 100 ≤ entered rate ≤ table rate × (100 + percent) / 100,
    // both ends included and computed in decimals on the rates' six places; a table
    // rate of 0 accepts any rate.
    static bool IsRateInTolerance(double tableRate, double enteredRate, double percent);

    // Shortcuts.
    bool ShowDeskNumbers() const;
    bool ShowCashValue() const;
    // Setting 154: 2 or 1 when it is that, else 0.
    int DocumentKind() const;
    static QString GetLocalCurrency() { return QStringLiteral("PLN"); }
    // The executable's folder, ending with "/".
    const QString &GetAppFolder() const { return m_appFolder; }
    bool IsSellRateInTolerance(double tableRate, double enteredRate) const;
    bool IsBuyRateInTolerance(double tableRate, double enteredRate) const;

    // Settings with a named getter and setter.
    double SellRateTolerance() const;
    void SetSellRateTolerance(double percent);
    double BuyRateTolerance() const;
    void SetBuyRateTolerance(double percent);
    bool AllowBuyRateChange() const;
    void SetAllowBuyRateChange(bool on);
    bool AllowSellRateChange() const;
    void SetAllowSellRateChange(bool on);
    bool AutoStartDay() const;
    void SetAutoStartDay(bool on);
    bool TransferPaymentAllowed() const;
    void SetTransferPaymentAllowed(bool on);
    QString BackupFolder() const;
    void SetBackupFolder(const QString &folder);
    int ArchiveOption() const;
    void SetArchiveOption(int option);
    QString PrinterPort() const;
    void SetPrinterPort(const QString &port);
    int EditFontSize() const;
    // Sets setting 12 and emits CashWindowApplied.
    void SetShowCashValue(bool on);

    // Session.
    int DeskNo() const { return m_deskNo; }
    // A new desk number after loading moves the local settings to it: the next save
    // writes them under the new number.
    void SetDeskNo(int deskNo);
    // The open working day; a null date before one is open.
    const QDate &WorkDate() const { return m_workDate; }
    void SetWorkDate(const QDate &date);
    int DayState() const { return m_dayState; }
    void SetDayState(int state);
    int CashierId() const { return m_cashierId; }
    void SetCashierId(int id) { m_cashierId = id; }
    const QString &CashierName() const { return m_cashierName; }
    void SetCashierName(const QString &name);
    const QString &StationName() const { return m_stationName; }
    void SetStationName(const QString &name);
    bool LoggedIn() const { return m_loggedIn; }
    void SetLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    const QString &DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name) { m_databaseName = name; }
    const QString &ServerVersion() const { return m_serverVersion; }
    void SetServerVersion(const QString &version) { m_serverVersion = version; }
    // `resource/` and `resource/html/` beside the executable.
    const QString &ResourceFolder() const { return m_resourceFolder; }
    const QString &HtmlFolder() const { return m_htmlFolder; }

signals:
    // ApplySettings, in the order it emits them.
    // The desk panel's hint: "Wersja: " + server version + CR LF + "Baza: " + database.
    void POSHintApplied(const QString &hint);
    // The cashier settlement action "acRozlKasjera" is visible and enabled exactly when on.
    void CashierSettlementApplied(bool enabled);
    void PrinterCodesReloadRequested();
    void LastTransactionViewApplied(bool visible);
    // The font size of the shared edit styles.
    void EditFontSizeApplied(int pointSize);
    // The floating cash window is shown, with the desk's PLN cash, or hidden.
    void CashWindowApplied(bool visible);
    // The UDP rate-change listener is set up on the port and started or stopped.
    void ListenerApplied(int port, bool active);
    // The last step: everything else has been applied.
    void OnApply();

    // Session changes.
    void WorkDayChanged(int dayState, const QDate &workDate);
    void CashierNameChanged(const QString &name);
    // The desk caption: the desk number.
    void POSCaptionChanged(const QString &caption);

private:
    int localKey(const TAppParam &param) const { return param.IsLocal() ? m_deskNo : 0; }
    TParamDb &paramDb();
    void deriveReceiptFactoryIdOnce();
    void setBoolean(int code, bool value) { Param(code).SetAsBoolean(value); }
    bool boolean(int code) const { return Param(code).GetAsBoolean(); }
    int integer(int code) const { return Param(code).GetAsInteger(); }

    std::vector<std::unique_ptr<TAppParam>> m_params;
    QHash<int, TAppParam *> m_byCode;
    IDatabase *m_database = nullptr;
    std::unique_ptr<TParamDb> m_paramDb;
    bool m_loaded = false;

    int m_deskNo = 0;
    QDate m_workDate;
    int m_dayState = 0;
    int m_cashierId = 0;
    QString m_cashierName;
    QString m_stationName;
    bool m_loggedIn = false;
    QString m_databaseName;
    QString m_serverVersion;
    QString m_appFolder;
    QString m_resourceFolder;
    QString m_htmlFolder;
};

} // namespace wx::core
