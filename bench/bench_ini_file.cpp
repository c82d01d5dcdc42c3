// Reading an ini file of many sections (a long "multidb.ini"): the time per
// section must stay flat as the file grows, the reading being linear.

#include "lib/base/IniFile.h"

#include <benchmark/benchmark.h>

namespace {

QString iniOfSections(int sections)
{
    QString text;
    for (int i = 0; i < sections; ++i)
        text += QStringLiteral("[Baza%1]\r\nhost=serwer\r\npath=c:\\dane\\baza%1.fdb\r\ntext=Kantor %1\r\n").arg(i);
    return text;
}

void ParseSections(benchmark::State &state)
{
    const QString text = iniOfSections(int(state.range(0)));
    wx::IniFile ini(QString{});
    for (auto _ : state) {
        ini.parse(text);
        benchmark::DoNotOptimize(ini.sections().size());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(ParseSections)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
