#pragma once
// "Raporty": the report kind, a day or a period (or the PZ-KAN quarter), the
// register's currencies, operation kinds and desks, then print or preview.
// Reports this version does not print stay listed, disabled, with the reason as
// their tooltip. The window collects the choices; ReportSelection checks and
// runs them.

#include "src/reports/ReportSelection.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace wx::reports {

struct ReportSelectionContext {
    IReportLaunchers *launchers = nullptr;
    QList<int> years;  // accounting years, newest first
    QList<int> desks;  // the desks of the database in order
    bool singleDesk = true;
    int thisDesk = 1;
    QDate today;
    // The currency codes valid on a day.
    std::function<QStringList(const QDate &)> currencies;
};

class TRaportyForm : public QDialog {
    Q_OBJECT
public:
    explicit TRaportyForm(ReportSelectionContext context, QWidget *parent = nullptr);

    ReportChoices Choices() const;
    void SetKind(int kind);
    // "&Podgląd" (true) or "&Wydruk" (false).
    void Run(bool preview);
    // "&Eksport": checks, then writes the report's file where it has one.
    void Export();
    bool Validate();

    QComboBox *cbxRodzajRaportu;
    QCheckBox *cbRemanV2, *cbWydatki;
    QGroupBox *grpOkres, *grpPzkan, *grpTrans, *grpKasy;
    QRadioButton *rbDay, *rbPeriod;
    QDateEdit *edD0, *edD1, *edD2, *edD3;
    QPushButton *btnPO, *btnNO;
    QComboBox *cbxRok, *cbxQuarter, *cbxStatsType;
    QCheckBox *cbD3, *cbAnulowane, *cbNoCommission;
    QListWidget *cbxWaluty, *cbxTrans;
    QRadioButton *rbKW, *rbKO, *rbKWY;
    QLineEdit *edKasa;
    QPushButton *btnPrint, *btnPreview, *btnExport, *btnClose;

private:
    void kindChanged();
    void refillCurrencies();
    void quarterChanged();
    void setPeriod(const std::pair<QDate, QDate> &period);
    void runGuarded(const std::function<void()> &run);

    ReportSelectionContext m_context;
};

} // namespace wx::reports
