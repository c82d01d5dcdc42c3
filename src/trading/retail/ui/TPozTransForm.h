#pragma once
// One line of a retail transaction: the currency (from the list, by its table
// number or from the flag picker), the quantity and the price, the value as it
// is typed, and the stock figures under "&Pokaż więcej". "Gotowe" hands the
// input to PozTransChecks, which checks it and merges or appends the line; the
// dialog only puts the focus where a refusal points.

#include "lib/base/Money.h"
#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/retail/PozTransChecks.h"
#include "src/trading/retail/ui/TWyborWalutyForm.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wx::core {
class TIniOptions;
}

namespace wx::trading {

class TPozTransForm : public TDefDlgForm {
    Q_OBJECT
public:
    // The date is the working date until SetDate. `ini` keeps the state of
    // "&Pokaż więcej" (key ShowMore) and is written when the dialog goes; may
    // be null. `flags` gives the currencies' flag pictures; may be empty.
    TPozTransForm(core::IDatabase &database, const core::TAppParams &params, ITransLines &lines,
                  PozTransChecks::ThresholdRule threshold, core::TIniOptions *ini = nullptr,
                  TWyborWalutyForm::FlagLookup flags = {}, QWidget *parent = nullptr);
    ~TPozTransForm() override;

    void SetKind(LineKind kind);
    LineKind Kind() const { return m_checks.Kind(); }
    void SetDate(const QDate &date);
    void SetLineCallback(PozTransChecks::LineCallback callback) { m_checks.SetLineCallback(std::move(callback)); }

    // Chooses the currency at the index of the list; nothing while another
    // choice runs.
    void SelectCurrency(int index);
    // The flag picker over the dialog's currencies; OK chooses its selection.
    void ShowPicker();
    // "Gotowe".
    void OkClick();

    const PozTransChecks &Checks() const { return m_checks; }
    std::optional<Money> Quantity() const;
    std::optional<double> Price() const;

    QLabel *panTitle() const { return m_panTitle; }
    QWidget *lciByNumber() const { return m_lciByNumber; }
    QLineEdit *edWyborNum() const { return m_edWyborNum; }
    QComboBox *lbxWal() const { return m_lbxWal; }
    QLineEdit *edIle() const { return m_edIle; }
    QLabel *lbCena() const { return m_lbCena; }
    QLineEdit *edCena() const { return m_edCena; }
    QLabel *lbWart() const { return m_lbWart; }
    QLabel *lciImage() const { return m_lciImage; }
    QLabel *lbWALUTA() const { return m_lbWALUTA; }
    QLabel *lbNazwa() const { return m_lbNazwa; }
    QLabel *imgFlag() const { return m_imgFlag; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }
    QCheckBox *cbShowMore() const { return m_cbShowMore; }
    QGroupBox *lgMore() const { return m_lgMore; }
    QLineEdit *edBZ() const { return m_edBZ; }
    QLineEdit *edZAK() const { return m_edZAK; }
    QLineEdit *edSPR() const { return m_edSPR; }
    QLineEdit *edKursSr() const { return m_edKursSr; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void fillCurrencyList();
    void tableNumberEntered();
    void updateValue();
    void showStockInfo();
    void setQuantityDecimals(int decimals);
    void focusField(PozTransChecks::Field field);

    const core::TAppParams &m_params;
    PozTransChecks m_checks;
    core::TIniOptions *m_ini;
    TWyborWalutyForm::FlagLookup m_flags;
    bool m_selecting = false;
    bool m_pickerOpen = false;

    QLabel *m_panTitle = nullptr;
    QWidget *m_lciByNumber = nullptr;
    QLineEdit *m_edWyborNum = nullptr;
    QComboBox *m_lbxWal = nullptr;
    QLineEdit *m_edIle = nullptr;
    QLabel *m_lbCena = nullptr;
    QLineEdit *m_edCena = nullptr;
    QLabel *m_lbWart = nullptr;
    QLabel *m_lciImage = nullptr;
    QLabel *m_lbWALUTA = nullptr;
    QLabel *m_lbNazwa = nullptr;
    QLabel *m_imgFlag = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QCheckBox *m_cbShowMore = nullptr;
    QGroupBox *m_lgMore = nullptr;
    QLineEdit *m_edBZ = nullptr;
    QLineEdit *m_edZAK = nullptr;
    QLineEdit *m_edSPR = nullptr;
    QLineEdit *m_edKursSr = nullptr;
};

} // namespace wx::trading
