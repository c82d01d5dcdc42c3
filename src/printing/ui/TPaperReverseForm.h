#pragma once
// "Cofanie papieru": whether to feed the paper of the dot-matrix printer back
// after a report. Enter feeds it back, Esc does not. The window comes back where
// it was last left.

#include <QDialog>

class QLabel;
class QPushButton;

namespace wx::printing {

class TPaperReverseForm : public QDialog {
    Q_OBJECT
public:
    explicit TPaperReverseForm(QWidget *parent = nullptr);

    QLabel *lbInfo() const { return m_lbInfo; }
    QPushButton *btnReverse() const { return m_btnReverse; }
    QPushButton *cxButton1() const { return m_btnNo; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_lbInfo;
    QPushButton *m_btnReverse;
    QPushButton *m_btnNo;
    bool m_placed = false;
};

} // namespace wx::printing
