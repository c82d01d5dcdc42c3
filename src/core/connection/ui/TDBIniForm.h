#pragma once
// The database choice: one radio button per database text and, last,
// "Zamknij program"; the first is preselected and "Wykonaj" closes the dialog.

#include <QDialog>
#include <QStringList>

class QButtonGroup;

namespace wx::core {

class TDBIniForm : public QDialog {
    Q_OBJECT
public:
    explicit TDBIniForm(const QStringList &texts, QWidget *parent = nullptr);

    // The index of the chosen text; -1 while "Zamknij program" is chosen.
    int chosenIndex() const;

    // Shows the dialog modally: the chosen index, or -1 when the user chose
    // "Zamknij program" or closed the window.
    static int Choose(const QStringList &texts, QWidget *parent = nullptr);

private:
    QButtonGroup *m_choices;
    int m_closeIndex;
};

} // namespace wx::core
