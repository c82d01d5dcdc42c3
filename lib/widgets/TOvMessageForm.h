#pragma once
// The program's message dialog: a caption by type, the type's icon, the word-wrapped
// text in the label `Message`, and one button per bit of the button set, laid out by
// the dialog-unit rules of the font. Escape presses the cancel button (Cancel, else
// No, else OK), the close box gives 2, Ctrl+C copies the dialog as text.
// Built by CreateMsgDlg; shown through the message presenter.

#include "lib/base/MessageTypes.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace wx {

// "Uwaga", "Błąd", "Informacja", "Potwierdź"; the application's display name for Custom.
QString msgDlgCaption(MsgDlgType type);

class TOvMessageForm : public QDialog {
    Q_OBJECT
public:
    TOvMessageForm(const QString &text, MsgDlgType type, MsgDlgButtons buttons, QWidget *parent = nullptr);

    QLabel *Message() const { return m_message; }
    // The image with the type's icon; nullptr for the custom type.
    QLabel *Image() const { return m_image; }
    // The button of that kind; nullptr when it is not in the set.
    QPushButton *button(MsgDlgBtn kind) const;
    MsgDlgButtons buttons() const { return m_buttonSet; }

    // Gives the focus to the button whose result equals `result`; false when none has it.
    bool focusButtonWithResult(int result);

    void setHelp(int helpContext, const QString &helpFile);
    int HelpContext() const { return m_helpContext; }
    const QString &HelpFile() const { return m_helpFile; }

    // What Ctrl+C puts on the clipboard: caption, text and button captions between
    // lines of 27 dashes, every line ended by CR LF.
    QString clipboardText() const;

    // The close box (and anything else that rejects) gives 2.
    void reject() override;

signals:
    // The Help button was clicked; the dialog stays open.
    void helpRequested(int helpContext, const QString &helpFile);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build(const QString &text, MsgDlgType type);

    MsgDlgButtons m_buttonSet;
    QLabel *m_message = nullptr;
    QLabel *m_image = nullptr;
    std::array<QPushButton *, kMsgDlgButtonCount> m_buttons{};
    QPushButton *m_cancelButton = nullptr;
    int m_helpContext = 0;
    QString m_helpFile;
};

// Builds the message dialog without showing it.
std::unique_ptr<TOvMessageForm> CreateMsgDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons);

} // namespace wx
