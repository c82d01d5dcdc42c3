/*
 * A date-picking dialog: a word-wrapped label for the caller's text, a date editor with a calendar
 * pop-up in the regional format, and OK and Cancel buttons wired through a button box to accept
 * and reject. SetDate keeps the editor from dates it cannot hold, and GetDate reads the editor
 * back once the dialog is closed.
 */
#include "lib/widgets/TEnterDateForm.h"

#include "lib/base/DateEditFormat.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx {

TEnterDateForm::TEnterDateForm(QWidget *parent)
    : TDefDlgForm(parent),
      m_label1(new QLabel(this)),
      m_edDate(new QDateEdit(this)),
      m_btnOK(new QPushButton(QStringLiteral("Wybór"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("Anuluj"), this))
{
    setObjectName(QStringLiteral("EnterDateForm"));
    setWindowTitle(QStringLiteral("Wybór daty"));

    m_edDate->setObjectName(QStringLiteral("edDate"));
    m_edDate->setCalendarPopup(true);
    // An explicit format, which RegionalDateEditors leaves untouched.
    m_edDate->setDisplayFormat(dateEditFormat());
    m_label1->setWordWrap(true);

    auto *dateRow = new QFormLayout;
    auto *dateLabel = new QLabel(QStringLiteral("Wybierz datę"), this);
    dateLabel->setBuddy(m_edDate);
    dateRow->addRow(dateLabel, m_edDate);

    // Made the default on purpose, so Enter from the date field can accept the dialog.
    m_btnOK->setDefault(true);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_btnCancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    layout->addLayout(dateRow);
    layout->addWidget(buttons);
    // Today until the caller sets a date.
    SetDate(QDate::currentDate());
}

void TEnterDateForm::SetDate(const QDate &date)
{
    // An invalid date such as QDate(), or one outside the editor's minimum and maximum, shows
    // today instead.
    const bool fits = date.isValid() && date >= m_edDate->minimumDate() && date <= m_edDate->maximumDate();
    m_edDate->setDate(fits ? date : QDate::currentDate());
}

QDate TEnterDateForm::GetDate() const
{
    return m_edDate->date();
}

} // namespace wx
