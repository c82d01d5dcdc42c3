/*
 * Each setter stores its value and emits the matching signal, and only SetDeskNo skips an
 * unchanged value. Work date and day state share WorkDayChanged, which always carries both.
 */
#include "src/core/settings/LoginState.h"

namespace wx::core {

LoginState::LoginState(QObject *parent) : QObject(parent) {}

void LoginState::SetDeskNo(int deskNo)
{
    if (deskNo == m_deskNo)
        return;
    m_deskNo = deskNo;
    emit DeskNoChanged(m_deskNo);
}

void LoginState::SetWorkDate(const QDate &date)
{
    m_workDate = date;
    emit WorkDayChanged(m_dayState, m_workDate);
}

void LoginState::SetDayState(int state)
{
    m_dayState = state;
    emit WorkDayChanged(m_dayState, m_workDate);
}

void LoginState::SetCashierName(const QString &name)
{
    m_cashierName = name;
    emit CashierNameChanged(m_cashierName);
}

void LoginState::SetStationName(const QString &name)
{
    m_stationName = name;
    // Naming the station marks the desk as known and announces the desk number, not the name, as
    // the caption.
    m_deskKnown = true;
    emit POSCaptionChanged(QString::number(m_deskNo));
}

} // namespace wx::core
