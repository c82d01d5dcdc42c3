#pragma once
// The daily reports window: the reports printed at the end of a day, chosen by
// check boxes, for one date. Reports this version does not print are shown
// disabled with the reason as their tooltip. The choice of the others is the
// user's own and comes back at the next opening.

#include "src/reports/DailyReports.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace wx::reports {

class TDzienneRaportyForm : public QDialog {
    Q_OBJECT
public:
    TDzienneRaportyForm(IReportLaunchers &launchers, const QDate &workDate, int thisDesk, QWidget *parent = nullptr);

    DailyReportChoices Choices() const;
    // Keeps the user's choice for the next opening.
    void done(int result) override;
    void Run(bool preview);

    QDateEdit *edD1;
    QCheckBox *chkRemanDay, *chkTransDay, *chkCashDay, *chkTylkoWydatki, *chkRaporty56;
    QPushButton *btnPrint, *btnPreview;

private:
    IReportLaunchers &m_launchers;
    int m_thisDesk;
};

} // namespace wx::reports
