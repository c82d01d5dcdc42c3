#pragma once
// Who works at this workstation and on what: the desk number, the workstation's
// name, the open working day and its state, the logged-in cashier, and the
// database and server this session is connected to.
//
// The state knows no window: it announces its changes through its signals, which
// the main window (and the settings registry, for the desk number) connect.
//
// Main thread only.

#include <QDate>
#include <QObject>
#include <QString>

namespace wx::core {

class LoginState : public QObject {
    Q_OBJECT

public:
    explicit LoginState(QObject *parent = nullptr);

    int DeskNo() const { return m_deskNo; }
    // Announces a number different from the current one (DeskNoChanged).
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
    // The workstation is identified: its desk number and its name (empty for a
    // desk fixed in the client settings). Also announces the desk number as the
    // desk caption.
    void SetStationName(const QString &name);
    // Whether the workstation has been identified (SetStationName), so that its
    // desk number is known.
    bool DeskKnown() const { return m_deskKnown; }
    bool LoggedIn() const { return m_loggedIn; }
    void SetLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
    const QString &DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name) { m_databaseName = name; }
    const QString &ServerVersion() const { return m_serverVersion; }
    void SetServerVersion(const QString &version) { m_serverVersion = version; }

signals:
    void DeskNoChanged(int deskNo);
    void WorkDayChanged(int dayState, const QDate &workDate);
    void CashierNameChanged(const QString &name);
    // The desk caption: the desk number.
    void POSCaptionChanged(const QString &caption);

private:
    int m_deskNo = 0;
    QDate m_workDate;
    int m_dayState = 0;
    int m_cashierId = 0;
    QString m_cashierName;
    QString m_stationName;
    bool m_deskKnown = false;
    bool m_loggedIn = false;
    QString m_databaseName;
    QString m_serverVersion;
};

} // namespace wx::core
