#pragma once
// The start-of-work date dialogs for tests: each question is recorded with what it
// was preset to, and answered from a queue. A queued date is chosen with OK; with
// the queue empty the dialog is cancelled.

#include "src/core/workdays/IWorkDayDialogs.h"

#include <deque>
#include <vector>

class ScriptedWorkDayDialogs : public wx::core::IWorkDayDialogs {
public:
    struct Question {
        bool newDay = false; // the new-day dialog, else the plain date dialog
        QDate date;
        bool holiday = false;
        int year = 0;
        QString caption;
    };

    // Chooses the date at the next question.
    ScriptedWorkDayDialogs &choose(const QDate &date);

    bool AskDate(QDate &date, const QString &caption) override;
    bool AskNewDayDate(QDate &date, bool &holiday, int year, const QString &caption) override;

    std::vector<Question> questions;

private:
    bool answer(QDate &date);
    std::deque<QDate> m_answers;
};
