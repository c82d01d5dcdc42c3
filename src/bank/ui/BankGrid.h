#pragma once
// The small read-only grids of the bank windows: headers, one row per record,
// money right-aligned with two places.

#include "lib/base/Money.h"

#include <QStringList>

#include <optional>

class QTableWidget;
class QWidget;

namespace wx::bank {

QTableWidget *NewBankGrid(const QString &name, const QStringList &headers, QWidget *parent);
void SetTextCell(QTableWidget &grid, int row, int column, const QString &text);
void SetMoneyCell(QTableWidget &grid, int row, int column, Money value);
void SetPriceCell(QTableWidget &grid, int row, int column, double value);
// Parses a typed number; nothing for empty or bad text.
std::optional<Money> ParseTypedMoney(const QString &text);
std::optional<double> ParseTypedDouble(const QString &text);

} // namespace wx::bank
