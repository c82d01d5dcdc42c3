#pragma once
// The new-working-day dialog "Nowy dzień": the caller's text, a date picker with the
// weekday's name beside it, the error line, "Dzień wolny", "&Wybierz" (OK) and
// "Przerwij" (cancel). "&Wybierz" is enabled only for a date that may become a new
// working day: not before the reference year's last working day, not in the future
// and not a working day already; otherwise the error line says why.

#include "lib/widgets/TDefDlgForm.h"

#include <QDate>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace wx::core {

class IWorkDayLookup;

class TEnterDateForm1 : public TDefDlgForm {
    Q_OBJECT
public:
    using TodayFunction = std::function<QDate()>;

    // Opens on today with no lower limit. `days` answers the working-day questions.
    explicit TEnterDateForm1(IWorkDayLookup &days, TodayFunction today = &QDate::currentDate,
                             QWidget *parent = nullptr);

    // Sets the picker; a date that is not valid gives today.
    void SetDate(const QDate &date);
    QDate GetDate() const;
    // The reference year: its last working day becomes the lower limit (none when
    // the year has no working day).
    void SetYear(int year);
    // Invalid while there is no limit.
    QDate LowerLimit() const { return m_lowerLimit; }
    bool Holiday() const;
    void SetHoliday(bool holiday);

    // Checks the date, shows the first failing test in the error line and enables
    // "&Wybierz" only when none fails. Returns whether none failed.
    bool Validate();

    QLabel *Label1() const { return m_label1; }
    QDateEdit *edDate() const { return m_edDate; }
    QLabel *lblDayOfWeek() const { return m_lblDayOfWeek; }
    QLabel *lblError() const { return m_lblError; }
    QCheckBox *cbHoliday() const { return m_cbHoliday; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    // The reason the date cannot become a new working day; empty when it can.
    QString refusal(const QDate &date);
    void dateChanged(const QDate &date);

    IWorkDayLookup &m_days;
    TodayFunction m_today;
    QDate m_lowerLimit;

    QLabel *m_label1;
    QDateEdit *m_edDate;
    QLabel *m_lblDayOfWeek;
    QLabel *m_lblError;
    QCheckBox *m_cbHoliday;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};

// The new-day dialog with the caption as its title and text, preset to the date
// (today when it is not valid), the holiday box and the reference year. On
// "&Wybierz" the date and the holiday box are stored. Returns whether "&Wybierz"
// was pressed.
bool AskNewDayDate(IWorkDayLookup &days, QDate &date, bool &holiday, int year, const QString &caption,
                   const TEnterDateForm1::TodayFunction &today = &QDate::currentDate);

} // namespace wx::core
