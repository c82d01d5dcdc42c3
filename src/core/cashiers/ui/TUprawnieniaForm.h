#pragma once
// The rights window "Lista uprawnień": the seven numbered rights of one cashier as
// a check list. "Zapisz" replaces the cashier's stored rights by the ticked ones;
// "Anuluj" (and Escape) closes without saving.

#include "src/core/cashiers/ui/TChecklistBoxItem.h"

#include <QDialog>
#include <QList>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace wx::core {

class IAccessRights;

class TUprawnieniaForm : public QDialog {
    Q_OBJECT
public:
    explicit TUprawnieniaForm(IAccessRights &rights, QWidget *parent = nullptr);

    // Shows the cashier's stored rights ticked, under "Uprawnienia dla <name>".
    void LoadRights(int cashierId, const QString &cashierName);

    const QList<TChecklistBoxItem> &Items() const { return m_items; }
    QListWidget *lbxKeys() const { return m_lbxKeys; }
    QPushButton *btnSave2() const { return m_btnSave; }
    QPushButton *btnCancel() const { return m_btnCancel; }

    // "Zapisz".
    void btnSaveClick();

private:
    // A tick or its removal in the list reaches the entry behind it.
    void lbxKeysClickCheck(QListWidgetItem *item);

    IAccessRights &m_rights;
    QList<TChecklistBoxItem> m_items;
    int m_cashierId = -1;
    QListWidget *m_lbxKeys;
    QPushButton *m_btnSave;
    QPushButton *m_btnCancel;
};

} // namespace wx::core
