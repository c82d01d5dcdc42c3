#pragma once
// The error window: caption "Komunikat o błędzie", an error picture, the rich-text
// label `lbErrorMsg` (simple HTML tags such as <b> and <i> are rendered) and the
// button "Zamknij", which closes it with result 2, as do Escape and the close box.

#include <QDialog>

class QLabel;
class QPushButton;

namespace wx {

class TErrorMessageForm : public QDialog {
    Q_OBJECT
public:
    // Centred on `owner` when one is given.
    explicit TErrorMessageForm(QWidget *owner = nullptr);

    // The text is HTML: callers escape whatever in it is data.
    void setErrorText(const QString &html);

    QLabel *Image1() const { return m_image; }
    QLabel *lbErrorMsg() const { return m_label; }
    QPushButton *closeButton() const { return m_closeButton; }

    void reject() override;

private:
    QLabel *m_image = nullptr;
    QLabel *m_label = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace wx
