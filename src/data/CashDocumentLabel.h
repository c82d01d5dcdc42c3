#pragma once
// How the cashier is told which cash document is meant, wherever one is named
// (a question before it is withdrawn, what a deleted settlement leaves): KP
// and KW numbers start again at every desk, so the desk and the amount go with
// the number. "KP nr 1 kasy nr 2 z dnia 2024-03-05, 200,00 zł".

#include "lib/base/Money.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace wx::data {

QString CashDocumentLabel(std::int16_t kind, int number, int desk, const QDate &date, Money amount);

// "1 200,00 zł": a cash document's amount as its label names it.
QString CashAmountText(Money amount);

} // namespace wx::data
