#pragma once
// The settlement's recomputations over the SQL helper (see
// ICashierReconsilationTools), each in a write transaction of its own that the
// helper's reads join. Sums of no rows count as 0.

#include "src/cash/ICashierReconsilationTools.h"
#include "src/core/sql/TSqlDataHelper.h"

#include "lib/base/Money.h"

#include <QList>

#include <functional>

namespace wx::cash {

class TCashierReconsilationToolsService : public ICashierReconsilationTools, private core::TSqlDataHelper {
public:
    TCashierReconsilationToolsService(core::IDatabase &database, const QDate &workDate);

    std::optional<QString> RecalculateDesk(int desk, const QDate &date) override;
    std::optional<QString> RecalculatePln(int desk, const QDate &date) override;
    std::optional<QString> RecalculateFrom(int desk, const QDate &date) override;
    std::optional<QString> RecalculateCurrency(int desk, const QString &currency, const QDate &date) override;
    std::optional<QString> CreateDeskDay(int desk, int cashier, const QDate &date) override;

private:
    using Work = std::function<void(db::Transaction &)>;
    // Runs `work` as a change of the desk's books of `dates` (see
    // ICashierReconsilationTools); `notDone` is told when another desk held
    // the rows through every try.
    std::optional<QString> change(int desk, const QList<QDate> &dates, const QString &notDone, const QString &context,
                                  const Work &work);

    Money sum(const QString &sql, const core::SqlParams &params);
    void store(db::Transaction &transaction, int desk, const QString &currency, const QDate &date, Money zak,
               Money spr, Money kp, Money kw);
    void recalculateDesk(db::Transaction &transaction, int desk, const QDate &date);
    void recalculatePln(db::Transaction &transaction, int desk, const QDate &date);
    void recalculateCurrency(db::Transaction &transaction, int desk, const QString &currency, const QDate &date);
    void createDeskDay(db::Transaction &transaction, int desk, int cashier, const QDate &date);

    QDate m_workDate;
};

} // namespace wx::cash
