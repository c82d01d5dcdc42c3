#pragma once
// "Podliczanie pieniędzy": counts money of one currency (named above the grid)
// by denominations and gives the total; for a currency without denominations
// the cashier types the total instead. The grid is as tall as its rows need,
// as far as the screen allows, so that every denomination shows at once.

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
    TNominalyForm(const QString &currency, const QList<Denomination> &denominations, QWidget *parent = nullptr);

    // The counted total: the sum of the values, or the typed amount without a grid.
    Money Total() const;
    // Counts of one denomination row.
    void SetCount(int row, std::int64_t count);
    // "F8 Zapisz": closes with OK (a typed amount must be a valid one).
    void SaveClick();

    QLabel *lbWaluta() const { return m_lbWaluta; }
    QTableWidget *Grid() const { return m_grid; }
    QLineEdit *edKwota() const { return m_edKwota; }
    QLabel *lbTotal() const { return m_lbTotal; }
    QPushButton *btnSave() const { return m_btnSave; }

protected:
    bool FormKeyPress(QKeyEvent &event) override;

private:
    void recount();
    void fitGridToRows();

    QList<Denomination> m_denominations;
    QLabel *m_lbWaluta;
    QTableWidget *m_grid;
    QLabel *m_lbPlain;
    QLineEdit *m_edKwota;
    QLabel *m_lbTotal;
    QPushButton *m_btnSave;
    QPushButton *m_btnCancel;
};

} // namespace wx::cash
