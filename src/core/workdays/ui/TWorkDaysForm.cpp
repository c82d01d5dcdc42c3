#include "src/core/workdays/ui/TWorkDaysForm.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/FocusNavigation.h"
#include "platform/db/RowSetModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wx::core {

namespace {

const QString kDateField = QStringLiteral("DATA");

const std::array<const char16_t *, 12> kMonthCaptions = {
    u"&Styczeń", u"&Luty",      u"&Marzec",    u"&Kwiecień",    u"M&aj",        u"&Czerwiec",
    u"L&ipiec",  u"Si&erpień",  u"&Wrzesień",  u"&Październik", u"Listopa&d",   u"&Grudzień",
};

// A day as the list shows it: the short date, a blank and the short weekday name.
QString dayText(const QVariant &value)
{
    // No date shows as day 0 of the calendar the day numbers count from.
    const QDate date = value.isNull() ? QDate(1899, 12, 30) : value.toDate();
    return formatDateTime(QStringLiteral("ddddd ddd"), date);
}

} // namespace

TWorkDaysForm::TWorkDaysForm(IWorkDayCalendar &calendar, QWidget *parent)
    : TDefDlgForm(parent),
      m_calendar(calendar),
      m_cbxYear(new QComboBox(this)),
      m_lbYear(new QLabel(QStringLiteral("Wybierz &rok, miesiąc i dzień - naciśnij ENTER"), this)),
      m_gdDni(new QListView(this)),
      m_days(new db::RowSetModel(this)),
      m_btnOK(new QPushButton(QStringLiteral("OK"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("WorkDaysForm"));
    setWindowTitle(QStringLiteral("Wybierz dzień"));
    SetKeyPreview(true);

    m_cbxYear->setObjectName(QStringLiteral("cbxYear"));
    m_lbYear->setObjectName(QStringLiteral("lbYear"));
    m_lbYear->setBuddy(m_cbxYear);

    auto *months = new QGridLayout;
    for (int month = 1; month <= 12; ++month) {
        auto *button = new QPushButton(QString::fromUtf16(kMonthCaptions[month - 1]), this);
        button->setObjectName(QStringLiteral("btn%1").arg(month));
        button->setEnabled(false);
        connectGuarded(button, &QPushButton::clicked, this, [this, month] { MonthClick(month); },
                       QStringLiteral("MonthClick"));
        months->addWidget(button, (month - 1) / 3, (month - 1) % 3);
        m_monthButtons[month - 1] = button;
    }

    m_days->setColumns({{kDateField, QString(), dayText}});
    m_gdDni->setObjectName(QStringLiteral("gdDni"));
    m_gdDni->setModel(m_days);
    m_gdDni->setFlow(QListView::TopToBottom);
    m_gdDni->setWrapping(true);
    m_gdDni->setResizeMode(QListView::Adjust);
    m_gdDni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gdDni->setMinimumSize(320, 180);
    connect(m_gdDni, &QListView::doubleClicked, this, &TWorkDaysForm::OKClick);

    connect(m_btnOK, &QPushButton::clicked, this, &TWorkDaysForm::OKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lbYear);
    layout->addWidget(m_cbxYear);
    layout->addLayout(months);
    layout->addWidget(m_gdDni, 1);
    layout->addLayout(buttons);

    if (!m_calendar.DaysLoaded())
        m_calendar.RefreshDays();
    buildYears();
    for (const TWorkYear &year : m_years)
        m_cbxYear->addItem(QString::number(year.year));
    connect(m_cbxYear, &QComboBox::currentIndexChanged, this, &TWorkDaysForm::SelectYear);
    if (!m_years.isEmpty())
        SelectYear(int(m_years.size()) - 1);
}

const db::RowSet &TWorkDaysForm::mdDni() const
{
    return m_days->rowSet();
}

void TWorkDaysForm::buildYears()
{
    const db::RowSet &rows = m_calendar.YearsAndMonths();
    const int yearField = rows.fieldIndex(QStringLiteral("YEAR1"));
    const int monthField = rows.fieldIndex(QStringLiteral("MONTH1"));
    if (yearField < 0 || monthField < 0)
        return;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const int year = rows.value(row, yearField).toInt();
        const int month = rows.value(row, monthField).toInt();
        if (m_years.isEmpty() || m_years.last().year != year)
            m_years.append(TWorkYear(year));
        m_years.last().AddMonth(month);
    }
}

void TWorkDaysForm::SelectYear(int index)
{
    if (index < 0 || index >= m_years.size())
        return;
    {
        const QSignalBlocker blocker(m_cbxYear);
        m_cbxYear->setCurrentIndex(index);
    }
    const TWorkYear &year = m_years.at(index);
    m_currentYear = year.year;
    for (int month = 1; month <= 12; ++month)
        MonthButton(month)->setEnabled(year.hasMonth(month));
    for (int month = 12; month >= 1; --month) {
        if (year.hasMonth(month)) {
            MonthButton(month)->click();
            break;
        }
    }
}

void TWorkDaysForm::MonthClick(int month)
{
    const bool buttonHadFocus = focusWidget() == MonthButton(month);
    m_days->setRowSet(m_calendar.LoadDaysOfMonth(m_currentYear, month));
    if (m_days->rowCount() > 0)
        m_gdDni->setCurrentIndex(m_days->index(0, 0));
    if (buttonHadFocus)
        m_gdDni->setFocus();
}

void TWorkDaysForm::OKClick()
{
    const QModelIndex current = m_gdDni->currentIndex();
    if (!current.isValid())
        return;
    m_chosenDate = mdDni().value(current.row(), kDateField).toDate();
    accept();
}

bool TWorkDaysForm::FormKeyPress(QKeyEvent &event)
{
    if (event.key() == Qt::Key_Minus || event.key() == Qt::Key_Plus)
        return true;
    if (IsEnterKey(event) && focusWidget() == m_gdDni) {
        OKClick();
        return true;
    }
    return TDefDlgForm::FormKeyPress(event);
}

} // namespace wx::core
