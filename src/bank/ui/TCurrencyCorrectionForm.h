#pragma once
// "Korekta waluty": the currency a saved supply or outflow line takes instead
// of its own; "Zamień" only once the box saying so is ticked.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace wx::bank {

class TCurrencyCorrectionForm : public QDialog {
    Q_OBJECT
public:
    TCurrencyCorrectionForm(const QString &current, const QStringList &others, QWidget *parent = nullptr);

    QString Chosen() const;

    QComboBox *cbZamienNa() const { return m_cbZamienNa; }
    QCheckBox *cbPotwierdz() const { return m_cbPotwierdz; }
    QPushButton *btnZamien() const { return m_btnZamien; }

private:
    void update();

    QString m_current;
    QComboBox *m_cbZamienNa;
    QCheckBox *m_cbPotwierdz;
    QPushButton *m_btnZamien;
};

} // namespace wx::bank
