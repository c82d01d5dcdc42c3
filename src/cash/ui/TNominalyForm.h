#pragma once
// "Podliczanie pieniędzy": counts money by denominations and gives the total;
// for a currency without denominations the cashier types the total instead.

#include "src/cash/Denominations.h"

#include "lib/widgets/TDefDlgForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace wx::cash {

class TNominalyForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TNominalyForm(const QList<Denomination> &denominations, QWidget *parent = nullptr);

    // The counted total: the sum of the values, or the typed amount without a grid.
    Money Total() const;
    // Counts of one denomination row.
    void SetCount(int row, std::int64_t count);
    // "F8 Zapisz": closes with OK (a typed amount must be a valid one).
    void SaveClick();

    QTableWidget *Grid() const { return m_grid; }
    QLineEdit *edKwota() const { return m_edKwota; }
    QLabel *lbTotal() const { return m_lbTotal; }
    QPushButton *btnSave() const { return m_btnSave; }

protected:
    bool FormKeyPress(QKeyEvent &event) override;

private:
    void recount();

    QList<Denomination> m_denominations;
    QTableWidget *m_grid;
    QLabel *m_lbPlain;
    QLineEdit *m_edKwota;
    QLabel *m_lbTotal;
    QPushButton *m_btnSave;
    QPushButton *m_btnCancel;
};

} // namespace wx::cash
