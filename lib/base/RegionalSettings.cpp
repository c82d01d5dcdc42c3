/*
 * Holds the one program-wide RegionalSettings in a function-local static that starts as the Polish
 * settings the first time anything reads or sets it. current() hands out a reference to that
 * instance, and setCurrent() overwrites it in place by assignment, so references taken earlier see
 * the new values. polish() fills in the dates year first with "-", 24-hour times, a comma before
 * decimals, a plain blank between thousands, and Polish day and month names with Sunday and
 * January first.
 */
#include "lib/base/RegionalSettings.h"

namespace wx {

namespace {

RegionalSettings &currentInstance()
{
    // Being built on first use, the instance is ready even when another global's initialiser calls
    // current() before this file's globals are set up.
    static RegionalSettings settings = RegionalSettings::polish();
    return settings;
}

} // namespace

RegionalSettings RegionalSettings::polish()
{
    RegionalSettings s;
    s.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    s.longTimeFormat = QStringLiteral("HH:mm:ss");
    s.dateSeparator = QChar('-');
    s.timeSeparator = QChar(':');
    s.decimalSeparator = QChar(',');
    // Windows uses a non-breaking space here; printouts and files want a plain blank.
    s.thousandSeparator = QChar(' ');
    s.longDayNames = {QStringLiteral("niedziela"), QStringLiteral("poniedziałek"), QStringLiteral("wtorek"),
                      QStringLiteral("środa"), QStringLiteral("czwartek"), QStringLiteral("piątek"),
                      QStringLiteral("sobota")};
    s.shortDayNames = {QStringLiteral("niedz."), QStringLiteral("pon."), QStringLiteral("wt."),
                       QStringLiteral("śr."), QStringLiteral("czw."), QStringLiteral("pt."),
                       QStringLiteral("sob.")};
    s.longMonthNames = {QStringLiteral("styczeń"), QStringLiteral("luty"), QStringLiteral("marzec"),
                        QStringLiteral("kwiecień"), QStringLiteral("maj"), QStringLiteral("czerwiec"),
                        QStringLiteral("lipiec"), QStringLiteral("sierpień"), QStringLiteral("wrzesień"),
                        QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień")};
    s.shortMonthNames = {QStringLiteral("sty"), QStringLiteral("lut"), QStringLiteral("mar"),
                         QStringLiteral("kwi"), QStringLiteral("maj"), QStringLiteral("cze"),
                         QStringLiteral("lip"), QStringLiteral("sie"), QStringLiteral("wrz"),
                         QStringLiteral("paź"), QStringLiteral("lis"), QStringLiteral("gru")};
    return s;
}

const RegionalSettings &RegionalSettings::current()
{
    return currentInstance();
}

void RegionalSettings::setCurrent(const RegionalSettings &settings)
{
    currentInstance() = settings;
}

} // namespace wx
