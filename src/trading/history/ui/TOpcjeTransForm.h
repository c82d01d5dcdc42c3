#pragma once
// "Zmiana opcji transakcji": the customer kind and GIIF registration of a saved
// purchase or sale, or the customer kind and description of another operation.
// EditTransactionOptions shows it and stores the change (the deposit history
// uses it too).

#include "lib/widgets/TDefDlgForm.h"

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

class TOpcjeTransForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TOpcjeTransForm(QWidget *parent = nullptr);

    // Kinds 1 and 2 (purchase, sale) offer the GIIF registration; others the
    // description and the bank transaction.
    void SetKind(int kind);
    void SetName(const QString &name);
    void SetCustomerKind(int customerKind);
    void SetGiifKind(int giifKind);

    QString Name() const;
    int CustomerKind() const;
    int GiifKind() const;

    void ZmienClick();

    QPlainTextEdit *cxmOpis() const { return m_cxmOpis; }
    QGroupBox *rbBank() const { return m_bankBox; }
    QGroupBox *rbGiif() const { return m_giifBox; }
    QRadioButton *bankChoice(int customerKind) const;
    QRadioButton *giifChoice(int giifKind) const;

private:
    int m_kind = 0;
    QPlainTextEdit *m_cxmOpis;
    QGroupBox *m_opisBox;
    QGroupBox *m_bankBox;
    QGroupBox *m_giifBox;
    QButtonGroup *m_bank;
    QButtonGroup *m_giif;
    QRadioButton *m_bankButtons[4];
};

// Shows the dialog and stores the change; true when a change was stored.
bool EditTransactionOptions(core::IDatabase &database, int kind, const QString &name, int customerKind,
                            int giifKind, qint64 linkId, QWidget *parent = nullptr);

} // namespace wx::trading
