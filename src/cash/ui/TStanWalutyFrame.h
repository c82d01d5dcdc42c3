#pragma once
// The detail panel of the focused currency in the cash state window: opening,
// purchases, sales, receipts, disbursements and closing, each as a quantity and
// a PLN value, with the commissions and the average rate. The values are
// hidden for the local currency.

#include "src/cash/TStanWaluty.h"

#include <QFrame>
#include <QHash>

class QLabel;

namespace wx::cash {

class TStanWalutyFrame : public QFrame {
    Q_OBJECT
public:
    explicit TStanWalutyFrame(QWidget *parent = nullptr);

    void Show(const TStanWaluty &state);
    void Clear();

    // The label of a figure by its name ("BO", "BOW", "BZ", "BZW", "KSR", "PROWIZJA", ...).
    QLabel *Figure(const QString &name) const { return m_figures.value(name); }

private:
    QLabel *addFigure(const QString &name);

    QHash<QString, QLabel *> m_figures;
    QList<QWidget *> m_valueItems; // hidden for the local currency
};

} // namespace wx::cash
