#pragma once
// What printing a saved transaction needs beside the database: the settings,
// the hub's services (cashier names, the GDPR clause, identity document names,
// printer codes), where the finished lines go and whether they are previewed
// (the DEV switch) instead.

#include <QStringList>

#include <functional>
#include <memory>

namespace wx::core {
class IDatabase;
class TAppCenter;
class TAppParams;
} // namespace wx::core

namespace wx::trading {

class TTransakcjaModel;

struct TransactionPrinting {
    using Output = std::function<void(const QStringList &lines)>;

    // The document printer (PrintDocumentLines) and the DEV switch of the command line.
    TransactionPrinting(const core::TAppParams &params, const core::TAppCenter &hub);
    TransactionPrinting(const core::TAppParams &params, const core::TAppCenter &hub, Output output, bool preview);

    const core::TAppParams &params;
    const core::TAppCenter &hub;
    Output output;
    bool preview = false;

    // A model on the hub's database (or the one given) with the hub's services.
    std::unique_ptr<TTransakcjaModel> NewModel() const;
    std::unique_ptr<TTransakcjaModel> NewModel(core::IDatabase &database) const;
    QString CashierName(int cashierId) const;
    // The plain-text GDPR clause; empty without the service or the file.
    QString RodoText() const;
    // Settings 23 (feed lines) and 97 (paper cut) after the lines.
    void AddFeedAndCut(QStringList &lines) const;
    // Setting 98's font code in front of the lines.
    void AddFontCode(QStringList &lines) const;
};

} // namespace wx::trading
