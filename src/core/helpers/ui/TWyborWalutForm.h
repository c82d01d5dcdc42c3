#pragma once
// The currency multi-choice "Wybór walut": a check list of currency symbols,
// "Gotowe" (default, OK) and "Rezygnacja" (cancel). Lists of symbols travel as text,
// each symbol followed by ";" ("EUR;USD;").

#include "lib/widgets/TDefDlgForm.h"

#include <QDate>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace wx::core {

class IStorageInterface;

class TWyborWalutForm : public TDefDlgForm {
    Q_OBJECT
public:
    // The check list shows the symbols in the given order, all unchecked.
    explicit TWyborWalutForm(const QStringList &symbols, QWidget *parent = nullptr);

    // Checks exactly the symbols that the list text names.
    void SetChecked(const QString &list);
    // The checked symbols in list order, each followed by ";".
    QString CheckedList() const;

    QListWidget *clbxWaluty() const { return m_clbxWaluty; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    QListWidget *m_clbxWaluty;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};

// The dialog, with the caption as its title when given, over the currencies valid on `today`, the local
// currency included, in the order of the storage's currency list, preset from
// `list`. On "Gotowe" the list becomes the checked symbols. Returns whether
// "Gotowe" was pressed.
bool SelectCurrencies(IStorageInterface &storage, const QString &caption, QString &list,
                      const QDate &today = QDate::currentDate());

} // namespace wx::core
