#pragma once
// The registry of the program's coded settings (AppParamTable.cpp; their codes are
// in AppParamCodes.h).
//
// Created at start-up with the defaults, loaded after connecting (LoadAll), its
// shared settings read again at every login (ReadSharedAgain), read everywhere by
// code and written back one setting, or one window's settings, at a time. A save
// names the settings it owns and writes only those of them that this workstation
// changed, so it never undoes what another workstation stored meanwhile nor
// stores a value some other code left behind; the last write of one setting wins.
// A save that stores nothing takes its settings back to the stored values: the
// desk goes on with what the database holds.
//
// The registry owns the session's login state (LoginState), whose desk number keys
// the workstation-local settings, and the folders beside the executable
// (ProgramFolders), which give two settings their defaults.
//
// The registry knows no window or service. It pushes settings out through its
// signals, which whoever implements the receiving side connects when it exists
// (the main window, the cash window, the connection module's UDP listener, ...).
// A signal that nothing is connected to goes nowhere:
//
//     connect(&params, &TAppParams::ListenerApplied, listener, &UdpListener::SetupListener);
//
// Main thread only.

#include "src/core/settings/ProgramFolders.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/LoginState.h"
#include "src/core/settings/TAppParam.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace wx::core {

class IDatabase;
class TParamDb;

// What a settings save says when another desk kept saving the same settings
// through every try.
inline const QString kSettingsMetAnotherDesk =
    QStringLiteral("Ustawień nie zapisano: ustawienia zmienia w tej chwili inne stanowisko. Spróbuj ponownie.");
// Added by a window that stays open after its save stored nothing.
inline const QString kSettingsKeptInWindow =
    QStringLiteral("Wpisane wartości pozostały w oknie: możesz zapisać je ponownie. Zamknięcie okna bez zapisu porzuca je.");

class TAppParams : public QObject {
    Q_OBJECT

public:
    // `appFolder` is the executable's folder: the computed defaults lie beside it.
    explicit TAppParams(const QString &appFolder, QObject *parent = nullptr);
    ~TAppParams() override;

    // Every setting in list order: by code written as decimal text ("10", "100",
    // ... "99"), which is the order of loading and saving.
    const std::vector<std::unique_ptr<TAppParam>> &Params() const { return m_params; }
    // The setting, or nullptr for a code that does not exist.
    const TAppParam *ParamByCode(int code) const;
    TAppParam *ParamByCode(int code);
    // A setting that exists (one of the param::k... codes); std::out_of_range otherwise.
    const TAppParam &Param(int code) const;
    TAppParam &Param(int code);
    // The current value as the kind's type; Null for a code that does not exist.
    QVariant GetValue(int code) const;

    // Reads every setting from PARAMS, local ones under the desk number, and remembers
    // the database for the saves. A setting that cannot be read is logged and keeps
    // its value. Then derives setting 158 once per database (see
    // DeriveReceiptFactoryId) and, unless the database is read-only, stores it.
    void LoadAll(IDatabase &database);
    // Reads the shared settings again, which other workstations may have changed
    // since; a setting that cannot be read is logged and keeps its value. Returns
    // the codes whose value changed. Nothing before LoadAll.
    std::vector<int> ReadSharedAgain();
    // Stores those of the settings (known codes; others are passed over) that
    // changed, in the order given, in one write transaction: all of them or, after
    // a failure, none. A failure is shown as "Błąd zapisu parametru " + code and
    // the error (or "Błąd zapisu parametrów" and the error when the commit fails);
    // another desk saving the same settings is waited for a moment, then
    // kSettingsMetAnotherDesk is shown. `whatNow`, when given, is added to that
    // message as its own paragraph. After a failure the settings take back the
    // values last loaded or stored. Returns whether everything changed was stored
    // (nothing to store included).
    bool Save(std::span<const int> codes, const QString &whatNow = {});
    bool Save(std::initializer_list<int> codes, const QString &whatNow = {})
    {
        return Save(std::span<const int>(codes.begin(), codes.size()), whatNow);
    }
    // Stores settings the start writes once, each only over the value it was
    // loaded with (into a missing row, or over the text read): another program
    // starting at the same moment may write the same ones. A row that program
    // wrote first is left as it is, its value taken here and the fact logged.
    // Otherwise as Save.
    bool SaveOnce(std::initializer_list<int> codes);
    // One setting, as Save.
    bool SaveParam(TAppParam *param);
    bool SaveByCode(int code);
    // Pushes the settings out, in this order: POSHintApplied,
    // CashierSettlementApplied, PrinterCodesReloadRequested,
    // LastTransactionViewApplied, the lock-conflict waiting time (setting 36),
    // EditFontSizeApplied (setting 117, raised to 8 when smaller),
    // CashWindowApplied (through SetShowCashValue), ListenerApplied, OnApply.
    void ApplySettings();

    // Setting 158 as derived from the older settings 90, 115, 154 and 34.
    static int DeriveReceiptFactoryId(bool legacyReceipt90, bool legacyReceipt115, int documentKind,
                                      int documentWidth);
    // Shortcuts.
    bool ShowDeskNumbers() const;
    bool ShowCashValue() const;
    // Setting 154: 2 or 1 when it is that, else 0.
    int DocumentKind() const;
    static QString GetLocalCurrency() { return QStringLiteral("PLN"); }
    // IsRateInTolerance (RateTolerance.h) with setting 3 or 4.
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

    // Who works here and on what; a new desk number after loading moves the local
    // settings to it: the next save writes them under the new number.
    LoginState &Login() { return m_login; }
    const LoginState &Login() const { return m_login; }
    const ProgramFolders &Folders() const { return m_folders; }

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

private:
    int localKey(const TAppParam &param) const { return param.IsLocal() ? m_login.DeskNo() : 0; }
    // The settings of `codes` (known codes, each once) that changed.
    std::vector<TAppParam *> changedOf(std::span<const int> codes);
    // Writes the settings in one write transaction, each by `write`, and shows a
    // failure; true when stored.
    using ParamWrite = std::function<void(TParamDb &writer, int local, const TAppParam &param)>;
    bool store(const std::vector<TAppParam *> &changed, const QString &whatNow, const ParamWrite &write);
    // Reads the settings the filter takes in one read transaction; `onFailure`
    // is told of each setting that could not be read.
    void read(const std::function<bool(const TAppParam &)> &take,
              const std::function<void(TAppParam &)> &onFailure);
    TParamDb &paramDb();
    void deriveReceiptFactoryIdOnce();
    void moveLocalSettingsToNewDesk();
    void setBoolean(int code, bool value) { Param(code).SetAsBoolean(value); }
    bool boolean(int code) const { return Param(code).GetAsBoolean(); }
    int integer(int code) const { return Param(code).GetAsInteger(); }

    ProgramFolders m_folders;
    LoginState m_login;
    std::vector<std::unique_ptr<TAppParam>> m_params;
    QHash<int, TAppParam *> m_byCode;
    IDatabase *m_database = nullptr;
    std::unique_ptr<TParamDb> m_paramDb;
    bool m_loaded = false;
};

} // namespace wx::core
