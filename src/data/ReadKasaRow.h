#pragma once
// The cash-book document of a query's current row (the KASA columns, found by
// name). An empty row, which an empty query gives, yields a cleared record
// with Id 0.

#include "platform/db/Row.h"
#include "src/data/TOperacjaKasowa.h"

namespace wx::data {

TOperacjaKasowa ReadKasaRow(const db::Row &query);

} // namespace wx::data
