// Number and date formatting as the report lines use them: every line of a
// 100,000-line register writes two or three amounts and one date, so the time
// per call decides a good share of a report's text time.

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDateTime>

#include <random>
#include <vector>

namespace {

constexpr int kValues = 1024; // a power of two: the loops wrap with a mask

// Amounts with cents, rates with up to six decimals, negatives, zeros, large
// sums and values with many decimals, in a fixed order.
std::vector<double> doubleValues()
{
    std::mt19937_64 random(20241213);
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_int_distribution<std::int64_t> cents(-100000000, 100000000);
    std::uniform_int_distribution<std::int64_t> rate(1, 9999999);
    std::uniform_real_distribution<double> any(-1e12, 1e12);
    std::vector<double> values;
    values.reserve(kValues);
    for (int i = 0; i < kValues; ++i) {
        switch (kind(random)) {
        case 0: values.push_back(double(cents(random)) / 100); break;
        case 1: values.push_back(double(rate(random)) / 1000000); break;
        case 2: values.push_back(0.0); break;
        case 3: values.push_back(any(random)); break;
        case 4: values.push_back(double(cents(random)) * 1000); break;
        default: values.push_back(1.0 / double(rate(random))); break;
        }
    }
    return values;
}

std::vector<wx::Money> moneyValues()
{
    std::mt19937_64 random(20241214);
    std::uniform_int_distribution<std::int64_t> scaled(-10000000000LL, 10000000000LL);
    std::vector<wx::Money> values;
    values.reserve(kValues);
    for (int i = 0; i < kValues; ++i)
        values.push_back(i % 8 == 0 ? wx::Money() : wx::Money::fromScaled(scaled(random)));
    return values;
}

const QString &maskOf(int index)
{
    static const QString masks[] = {
        QStringLiteral("###,###,##0.00"),
        QStringLiteral("###,###,##0.######"),
        QStringLiteral("##0.######"),
    };
    return masks[index];
}

// One mask over the values in turn.
template <typename Value>
void formatValues(benchmark::State &state, const std::vector<Value> &values)
{
    const QString &mask = maskOf(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wx::FormatFloatDot(mask, values[i++ & (kValues - 1)]));
    }
    state.SetLabel(mask.toStdString());
}

void FormatDouble(benchmark::State &state)
{
    formatValues(state, doubleValues());
}

void FormatMoney(benchmark::State &state)
{
    formatValues(state, moneyValues());
}

// The days of two years, as a year's register walks them.
std::vector<QDate> dateValues()
{
    std::vector<QDate> dates;
    dates.reserve(kValues);
    const QDate first(2023, 1, 1);
    for (int i = 0; i < kValues; ++i)
        dates.push_back(first.addDays(i * 731 / kValues));
    return dates;
}

const QString &dateFormatOf(int index)
{
    static const QString formats[] = {
        QStringLiteral("yyyy/mm/dd"),
        QStringLiteral("yy/mm/dd"),
        QStringLiteral("yyyy/mm/dd hh:nn"),
    };
    return formats[index];
}

void FormatDayStart(benchmark::State &state)
{
    const QString &format = dateFormatOf(int(state.range(0)));
    const std::vector<QDate> dates = dateValues();
    const wx::RegionalSettings settings = wx::RegionalSettings::polish();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wx::formatDayStart(format, dates[i++ & (kValues - 1)], settings));
    }
    state.SetLabel(format.toStdString());
}

void FormatDateTime(benchmark::State &state)
{
    const QString &format = dateFormatOf(int(state.range(0)));
    std::vector<QDateTime> moments;
    moments.reserve(kValues);
    for (const QDate &date : dateValues())
        moments.emplace_back(date, QTime(9, 30).addSecs(qint64(moments.size()) * 37));
    const wx::RegionalSettings settings = wx::RegionalSettings::polish();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wx::formatDateTime(format, moments[i++ & (kValues - 1)], settings));
    }
    state.SetLabel(format.toStdString());
}

} // namespace

BENCHMARK(FormatDouble)->DenseRange(0, 2);
BENCHMARK(FormatMoney)->DenseRange(0, 2);
BENCHMARK(FormatDayStart)->DenseRange(0, 2);
BENCHMARK(FormatDateTime)->DenseRange(0, 2);

BENCHMARK_MAIN();
