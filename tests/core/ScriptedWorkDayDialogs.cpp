#include "ScriptedWorkDayDialogs.h"

ScriptedWorkDayDialogs &ScriptedWorkDayDialogs::choose(const QDate &date)
{
    m_answers.push_back(date);
    return *this;
}

bool ScriptedWorkDayDialogs::AskDate(QDate &date, const QString &caption)
{
    questions.push_back({false, date, false, 0, caption});
    return answer(date);
}

bool ScriptedWorkDayDialogs::AskNewDayDate(QDate &date, bool &holiday, int year, const QString &caption)
{
    questions.push_back({true, date, holiday, year, caption});
    return answer(date);
}

bool ScriptedWorkDayDialogs::answer(QDate &date)
{
    if (m_answers.empty())
        return false;
    date = m_answers.front();
    m_answers.pop_front();
    return true;
}
