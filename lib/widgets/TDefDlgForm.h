#pragma once
// The base of the program's dialogs: Tahoma 12 pt, centred on the screen, wide enough
// for its title, Enter as a field-to-field key, and an ini file of its own in the
// `local` folder.
//
// Enter acts on the keys that reach the dialog: those a control passes up (a line
// edit passes its Enter) and, with key preview on, every key before the focused
// control sees it. Only a button made the default on purpose takes Enter from the
// fields; Qt's habit of making the first button the default is switched off.

#include <QDialog>

class QKeyEvent;

namespace wx {

class KeyPreview;

class TDefDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TDefDlgForm(QWidget *parent = nullptr);

    // Tells apart the uses of one dialog class; each use keeps its own ini file.
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    // `<exe folder>local/<form name>.ini`, with "_<Tag>" before ".ini" when Tag is not 0.
    QString GetIniFileName() const;

    bool KeyPreview() const;
    void SetKeyPreview(bool on);

    void setVisible(bool visible) override;

protected:
    // The dialog's key handler, offered every key that reaches the dialog (see
    // above); Enter moves the focus on. Returns true when the key is used up.
    // Descendants that handle more keys call this one for the rest.
    virtual bool FormKeyPress(QKeyEvent &event);

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Makes room for the whole title, every line of a wrapped label and every column
    // of a grid, as far as the screen's work area allows, and never more than it.
    void fitToCaptionsAndScreen();

    int m_tag = 0;
    wx::KeyPreview *m_preview;
};

} // namespace wx
