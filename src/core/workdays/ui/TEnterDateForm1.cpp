/*
 * Builds the new-day dialog in code and keeps its OK button in step with the date. Each picker
 * change, each new year limit and the OK click itself run Validate, which asks refusal for the
 * first failing test. Today comes from an injected function and working-day facts come from
 * IWorkDayLookup, so each test reads the calendar at the moment it runs. AskNewDayDate sets the
 * dialog up for one question and reads both answers back.
 */
#include "src/core/workdays/ui/TEnterDateForm1.h"

#include "lib/base/DateEditFormat.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/RegionalSettings.h"
#include "src/core/workdays/IWorkDayLookup.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace wx::core {

// Every widget is parented to the dialog and is deleted with it.
TEnterDateForm1::TEnterDateForm1(IWorkDayLookup &days, TodayFunction today, QWidget *parent)
    : TDefDlgForm(parent),
      m_days(days),
      m_today(std::move(today)),
      m_label1(new QLabel(this)),
      m_edDate(new QDateEdit(this)),
      m_lblDayOfWeek(new QLabel(this)),
      m_lblError(new QLabel(this)),
      m_cbHoliday(new QCheckBox(QStringLiteral("Dzień wolny"), this)),
      m_btnOK(new QPushButton(QStringLiteral("&Wybierz"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Przerwij"), this))
{
    setObjectName(QStringLiteral("EnterDateForm1"));
    setWindowTitle(QStringLiteral("Nowy dzień"));
    m_edDate->setObjectName(QStringLiteral("edDate"));
    m_lblDayOfWeek->setObjectName(QStringLiteral("lblDayOfWeek"));
    m_lblError->setObjectName(QStringLiteral("lblError"));
    m_cbHoliday->setObjectName(QStringLiteral("cbHoliday"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));

    m_edDate->setCalendarPopup(true);
    m_edDate->setDisplayFormat(dateEditFormat());
    m_label1->setWordWrap(true);
    QPalette errorColours = m_lblError->palette();
    errorColours.setColor(QPalette::WindowText, Qt::red);
    m_lblError->setPalette(errorColours);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_edDate);
    dateRow->addWidget(m_lblDayOfWeek, 1);

    m_btnOK->setDefault(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_btnCancel, QDialogButtonBox::RejectRole);
    // "&Wybierz" checks once more: the day may have been opened meanwhile.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Validate())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addLayout(dateRow);
    layout->addWidget(m_lblError);
    layout->addWidget(m_cbHoliday);
    layout->addWidget(buttons);

    // OK starts disabled; the direct dateChanged call below enables it when the starting date
    // passes.
    m_lblError->hide();
    m_btnOK->setEnabled(false);
    // The date is set before dateChanged is connected, so this produces no signal, and the
    // explicit call below does the first weekday text and validation.
    SetDate(m_today());
    connect(m_edDate, &QDateEdit::dateChanged, this, &TEnterDateForm1::dateChanged);
    dateChanged(GetDate());
}

void TEnterDateForm1::SetDate(const QDate &date)
{
    m_edDate->setDate(date.isValid() ? date : m_today());
}

QDate TEnterDateForm1::GetDate() const
{
    return m_edDate->date();
}

void TEnterDateForm1::SetYear(int year)
{
    // An invalid result, for a year without working days, switches the limit test off.
    // Revalidating at once makes the button reflect the new limit.
    m_lowerLimit = m_days.LastDayOfYear(year);
    Validate();
}

bool TEnterDateForm1::Holiday() const
{
    return m_cbHoliday->isChecked();
}

void TEnterDateForm1::SetHoliday(bool holiday)
{
    m_cbHoliday->setChecked(holiday);
}

bool TEnterDateForm1::Validate()
{
    const QString reason = refusal(GetDate());
    m_lblError->setText(reason);
    m_lblError->setVisible(!reason.isEmpty());
    m_btnOK->setEnabled(reason.isEmpty());
    return reason.isEmpty();
}

QString TEnterDateForm1::refusal(const QDate &date)
{
    // Only dates strictly before the limit are refused. The limit day itself passes this test, but
    // DayExists then refuses it because it is a working day. The order of the tests decides which
    // message is shown.
    if (m_lowerLimit.isValid() && date < m_lowerLimit)
        return QStringLiteral("Data musi byc większa niż ") + formatShortDate(m_lowerLimit);
    if (date > m_today())
        return QStringLiteral("Nie można utworzyć dnia w przyszłości");
    if (m_days.DayExists(date))
        return QStringLiteral("Taki dzień już istnieje.");
    return {};
}

void TEnterDateForm1::dateChanged(const QDate &date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. The modulo maps Sunday to 0, so
    // longDayNames is read with Sunday first.
    m_lblDayOfWeek->setText(RegionalSettings::current().longDayNames[date.dayOfWeek() % 7]);
    Validate();
}

bool AskNewDayDate(IWorkDayLookup &days, QDate &date, bool &holiday, int year, const QString &caption,
                   const TEnterDateForm1::TodayFunction &today)
{
    // The dialog has no parent; it lives on the stack for this one question.
    TEnterDateForm1 form(days, today);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    form.Label1()->setText(caption);
    form.SetDate(date);
    // Called after SetDate, so its validation checks the preset date against the new limit.
    form.SetYear(year);
    form.SetHoliday(holiday);
    if (form.exec() != QDialog::Accepted)
        return false;
    date = form.GetDate();
    holiday = form.Holiday();
    return true;
}

} // namespace wx::core
