#pragma once
// One fixing table as the bank publishes it: its kind ("A", "B" or "C"), number
// and effective date, and its rates: the average rate (A and B) or the buy and
// sell rates (C), each for one unit of the currency.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace wx::nbp {

struct NbpRate {
    QString code;
    std::optional<double> average;
    std::optional<double> buy;
    std::optional<double> sell;
};

struct NbpTable {
    QString kind;
    QString number;
    QDate effectiveDate;
    QList<NbpRate> rates;
};

} // namespace wx::nbp
