#pragma once
// "Korekta ceny wpłaty walut": the new price of a supply, checked on every
// edit; "Koryguj" asks first when the change is more than 5 % of the old price.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wx::bank {

class TPriceCorrectionForm : public QDialog {
    Q_OBJECT
public:
    TPriceCorrectionForm(const QString &quantityText, double oldPrice, QWidget *parent = nullptr);

    double NewPrice() const { return m_newPrice; }
    void Koryguj();

    QLineEdit *edNowaCena() const { return m_edNowa; }
    QLabel *lbError() const { return m_lbError; }
    QPushButton *btnKoryguj() const { return m_btnKoryguj; }

private:
    void validate();

    double m_oldPrice;
    double m_newPrice = 0;
    QLineEdit *m_edStara;
    QLineEdit *m_edNowa;
    QLabel *m_lbError;
    QPushButton *m_btnKoryguj;
};

} // namespace wx::bank
