#pragma once
// "Remanent": the opening stocks of a chosen year, edited by hand or taken
// from the previous year's closing, and applied by recomputing the year.
// The data work is TRemanentDb's.

#include "platform/db/Attachment.h"
#include "src/bank/TRemanentDb.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace wx::bank {

// Settings right that a whole year's recomputation needs.
inline constexpr int kApplyStocktakingRight = 6;

class TRemanentForm : public QDialog {
    Q_OBJECT
public:
    TRemanentForm(const cash::CashWindowContext &context, const QList<int> &yearsNewestFirst,
                  QWidget *parent = nullptr);

    int Year() const;
    void ShowYear();
    void acAddExecute();
    void acDeleteExecute();
    void acSaveExecute();
    void acCancelExecute();
    void btnZastosujClick();
    void btnWczytajClick();
    // "Wczytaj z innej bazy": the chosen year's closing stocks of the older
    // generation's database.
    void btnWczytajZInnejBazyClick();
    // Tests open the older database without the connection dialog.
    using OlderDatabase = std::function<std::optional<db::Attachment>()>;
    void SetOlderDatabase(OlderDatabase connector) { m_olderDatabase = std::move(connector); }
    // Leaving "Ilość" of the local currency: a PLN stock is worth its quantity.
    void QuantityLeft();

    QComboBox *cxOkresy() const { return m_cxOkresy; }
    QTableWidget *grid() const { return m_grid; }
    QComboBox *cbbWaluta() const { return m_cbbWaluta; }
    QLineEdit *edIlosc() const { return m_edIlosc; }
    QLineEdit *edWartosc() const { return m_edWartosc; }
    QLabel *footer() const { return m_footer; }
    QPushButton *btnWczytajZInnejBazy() const { return m_btnOther; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edit(const RemanentRow &row);

    const cash::CashWindowContext &m_context;
    TRemanentDb m_reman;
    QList<int> m_years;
    QList<RemanentRow> m_rows;
    OlderDatabase m_olderDatabase;
    bool m_editing = false;
    QComboBox *m_cxOkresy;
    QTableWidget *m_grid;
    QLabel *m_footer;
    QComboBox *m_cbbWaluta;
    QLineEdit *m_edIlosc;
    QLineEdit *m_edWartosc;
    QPushButton *m_btnSave;
    QPushButton *m_btnOther;
};

} // namespace wx::bank
