#pragma once
// The floating window with the desk's PLN cash ("Stan gotówki"). It floats above
// the main window until a modal window opens, which makes it an ordinary window
// again. A double click on the amount reads the cash again.

#include "src/core/hub/Interfejsy.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace wx::core {

class TCashValueForm : public QWidget, public ICurrentPLNInfo {
    Q_OBJECT
public:
    // What a double click on the amount runs: the desk's PLN cash read again.
    using CashReader = std::function<Money()>;

    explicit TCashValueForm(CashReader readCash = {}, QWidget *parent = nullptr);

    // ICurrentPLNInfo
    void SetVisible(bool visible) override;
    void SetCashValue(Money amount) override;
    void ResetFormStyle() override;

    void SetCashReader(CashReader readCash) { m_readCash = std::move(readCash); }
    QLabel *lbCashText() const { return m_cashText; }
    QLabel *lbCashValue() const { return m_cashValue; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void storePlacement();

    CashReader m_readCash;
    QLabel *m_cashText;
    QLabel *m_cashValue;
    bool m_placementRestored = false;
};

} // namespace wx::core
