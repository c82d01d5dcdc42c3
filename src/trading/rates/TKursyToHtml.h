#pragma once
// The rate page "kursy.html" for a monitor in the office, made from three
// templates in the html resource folder: the page (setting 112), the row of a
// currency (setting 113) and the row of a gold item (setting 128). The page's
// {now} becomes the current date and time, {@data} the currency rows and
// {@data-gold} the gold rows; in a row {rowclass}, {cellclass}, {waluta}, {kraj},
// {nazwa}, {mult}, {buy}, {sale}, {wbuy} and {wsale} become the row's values.
// The same rates go to "kursy.json" through the export service.
//
// Template names are bare file names: a setting cannot make the program read a
// file outside the template folder. A missing or refused template is logged and
// nothing is written. The page replaces the old one in one step, so a browser
// never shows half a page.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace wx::db {
class RowSet;
}

namespace wx::core {
class IDatabase;
class IExportHandler;
class TAppParams;
}

namespace wx::trading {

class TKursyToHtml {
public:
    static constexpr auto kOutputFileName = "kursy.html";

    // ReplaceText's flags.
    static constexpr int kReplaceAll = 1;
    static constexpr int kIgnoreCase = 2;

    // Takes the number format of the rates (setting 99) now.
    TKursyToHtml(core::IDatabase &database, const core::TAppParams &params, core::IExportHandler &exportHandler);

    // The clock of {now}; the local time unless set.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Loads the templates, writes "kursy.json" and then "kursy.html" for the rates
    // of the newest working day. Database and file errors pass to the caller.
    void Generate();

    // True when the name is a bare file name and that file in the template folder
    // was read into the lines.
    bool LoadTemplate(const QString &fileName, QStringList &lines) const;
    // The rows of one kind (gold items or currencies) from the template text, one
    // after the other with nothing in between.
    QString BuildRows(const db::RowSet &rates, const QString &rowTemplate, bool gold) const;
    // The pattern replaced once, or everywhere with kReplaceAll; kIgnoreCase
    // matches in any letter case. An empty pattern changes nothing.
    static QString ReplaceText(const QString &text, const QString &pattern, const QString &replacement, int flags);

    // A rate as the page shows it: with at least DPT decimals (at most six) in
    // the regional form, or, when DPT is 0 and a number format is set, by that
    // format.
    QString FormatRate(double rate, int decimalsForBoards) const;
    QString OutputPath() const;

private:
    QString templatePath(const QString &fileName) const;
    QString nowText() const;

    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    core::IExportHandler &m_exportHandler;
    QString m_numberFormat;
    std::function<QDateTime()> m_clock;
};

} // namespace wx::trading
