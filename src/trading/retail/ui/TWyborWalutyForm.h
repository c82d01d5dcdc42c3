#pragma once
// "Wybierz walutę": the line dialog's currencies as a list of flags. "Gotowe"
// (the default button) closes with OK on the selected currency; "Anuluj"
// closes with Cancel. With no currency to pick "Gotowe" closes with Cancel.

#include "lib/base/SharedTypes.h"
#include "lib/widgets/TDefDlgForm.h"

#include <QImage>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;

namespace wx::trading {

class TWyborWalutyForm : public TDefDlgForm {
    Q_OBJECT
public:
    // The flag picture of a currency; a null image for none.
    using FlagLookup = std::function<QImage(const TKurs &currency)>;

    explicit TWyborWalutyForm(QWidget *parent = nullptr);

    // One item per currency, captioned with its code; the first is selected.
    void SetCurrencies(const std::vector<TKurs> &currencies, const FlagLookup &flags = {});
    // The index in the given list of the selected currency; -1 for none.
    int SelectedIndex() const;

    QListWidget *lvKursy() const { return m_lvKursy; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void okClick();

    QListWidget *m_lvKursy;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};

} // namespace wx::trading
