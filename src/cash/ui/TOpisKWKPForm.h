#pragma once
// "Opis dokumentu kasowego": edits the description of a KP/KW document. "Gotowe"
// refuses a description that is empty after trimming.

#include "lib/widgets/TDefDlgForm.h"

class QLineEdit;
class QPushButton;

namespace wx::cash {

class TOpisKWKPForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TOpisKWKPForm(QWidget *parent = nullptr);

    QString GetText() const;
    void SetText(const QString &text);

    void GotoweClick();

    QLineEdit *edOpis() const { return m_edOpis; }
    QPushButton *btnGotowe() const { return m_btnGotowe; }
    QPushButton *btnRezygnacja() const { return m_btnRezygnacja; }

private:
    QLineEdit *m_edOpis;
    QPushButton *m_btnGotowe;
    QPushButton *m_btnRezygnacja;
};

} // namespace wx::cash
