#pragma once
// What the cash windows need from the program, handed down by the window that
// opens them: the database, the settings, the working days, the folders, the
// rights and the hooks of the main window.

#include "src/core/helpers/OperationChecks.h"

#include <QDate>
#include <QString>

#include <functional>

namespace wx::core {
class IDatabase;
class IWorkDayCalendar;
class TAppParams;
} // namespace wx::core

namespace wx::cash {

// The printouts the reports give the cash windows; the program sets them. An
// action whose printout is missing stays disabled.
struct CashPrintouts {
    std::function<void(qint64 documentId, bool preview)> kpKwDocument;
    // The stocktaking report of the day, previewed.
    std::function<void(const QDate &date)> stocktaking;
    // The cash state report of the day, previewed.
    std::function<void(const QDate &date)> cashState;
    std::function<void(qint64 linkId, bool preview)> currencyMovement;
};

struct CashWindowContext {
    core::IDatabase &database;
    core::TAppParams &params;
    core::IWorkDayCalendar &calendar;
    // Whether the office worked on the day (the storage's day lookup).
    std::function<bool(const QDate &)> isWorkDay;
    QString supportFolder;
    QString exportFolder;
    core::HasRightFunction hasRight;
    // The workstation's view mode (client options): no documents are issued.
    bool viewMode = false;
    // Refreshes the floating cash window after a saved document; may be empty.
    std::function<void()> refreshCashDisplay;
    // The calendar date, which bounds the dates a document may take.
    std::function<QDate()> today = &QDate::currentDate;
    CashPrintouts printouts;
};

// The tooltip of the printouts that come with the reports.
inline const QString kPrintComesWithReports = QStringLiteral("Wydruk będzie dostępny z raportami");

} // namespace wx::cash
