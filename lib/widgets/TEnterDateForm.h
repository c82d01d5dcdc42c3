#pragma once
// The date dialog "Wybór daty": the caller's text, a date picker and the buttons
// "Wybór" (the default, accepts) and "Anuluj".

#include "lib/widgets/TDefDlgForm.h"

#include <QDate>

class QDateEdit;
class QLabel;
class QPushButton;

namespace wx {

class TEnterDateForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TEnterDateForm(QWidget *parent = nullptr);

    // Sets the picker; a date it cannot show (none, or out of its range) gives today.
    void SetDate(const QDate &date);
    QDate GetDate() const;

    // The caller's text above the picker.
    QLabel *Label1() const { return m_label1; }
    QDateEdit *edDate() const { return m_edDate; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    QLabel *m_label1;
    QDateEdit *m_edDate;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};

} // namespace wx
