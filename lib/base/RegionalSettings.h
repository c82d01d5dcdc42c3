#pragma once
// The regional settings that numbers, dates and times are shown with. The program
// uses one current instance (Polish by default); tests pin it with setCurrent().
// Formats use the letters of formatDateTime() (lib/DateTimeFormat.h).

#include <QChar>
#include <QString>

#include <array>

namespace wx {

struct RegionalSettings {
    QString shortDateFormat;
    QString longTimeFormat;
    QChar dateSeparator;      // written for "/" in a date format
    QChar timeSeparator;      // written for ":" in a time format
    QChar decimalSeparator;
    QChar thousandSeparator;  // a null character writes no grouping
    std::array<QString, 7> longDayNames;    // Sunday first
    std::array<QString, 7> shortDayNames;   // Sunday first
    std::array<QString, 12> longMonthNames; // January first
    std::array<QString, 12> shortMonthNames;

    // Poland: "yyyy-MM-dd", "HH:mm:ss", decimal ",", a blank between thousands.
    static RegionalSettings polish();

    // The instance the program formats with.
    static const RegionalSettings &current();
    static void setCurrent(const RegionalSettings &settings);
};

} // namespace wx
