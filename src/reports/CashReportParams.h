#pragma once
// What the two cash reports share: their parameters, titles and the table
// columns common to both.

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace wx::reports {

// Runs the work under the information window with the text (the window layer's
// RunWithInfo); without one the work just runs.
using InfoRunner = std::function<void(const QString &text, const std::function<void()> &work)>;
// "Przygotowanie danych ..." while a report reads its rows.
void RunPreparing(const InfoRunner &info, const std::function<void()> &work);

// The period [d1, d2] of a report's parameters; nothing for Null; a value that
// is not a list of two valid dates in order raises std::invalid_argument with
// `error`.
std::optional<std::pair<QDate, QDate>> PeriodParams(const QVariant &params, const char *error);
// The list of a report's parameters, of at least `count` elements; nothing for
// Null; anything else raises std::invalid_argument with `error`.
std::optional<QVariantList> ListParams(const QVariant &params, int count, const char *error);
// The id of [id] (a document or a link number); nothing for Null; anything
// else raises std::invalid_argument with `error`.
std::optional<qint64> IdParam(const QVariant &params, const char *error);
// A valid date among the parameters, else std::invalid_argument with `error`.
QDate DateParam(const QVariant &value, const char *error);

// "<forDay><d1>" for one day, else "<forPeriod><d1> - <d2>", in the short date
// format.
QString PeriodTitle(const QString &forDay, const QString &forPeriod, const QDate &d1, const QDate &d2);

// The number of a KW (kind 2) or a KP (any other kind): "KW 3/" and the date
// as given.
QString CashDocumentSymbol(int kind, int number, const QString &dateText);

} // namespace wx::reports
