#pragma once
// The report forms of the stocktaking reports (setting 44). The report hands
// them its rows in four calls: the currencies (the table and its summary), the
// PLN row (the PLN summary), the movements with banks and the movements outside
// banks (each a section beside the summaries); later calls do nothing. The
// summaries print Σ BZW as the currencies' closing value. Summary amounts have
// "." and "," whatever the regional settings.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/printing/forms/BandedForm.h"

#include <QList>

#include <memory>
#include <tuple>
#include <vector>

namespace wx::core {
class RowSetRows;
class TAppParams;
} // namespace wx::core

namespace wx::printing {
class FormBand;
class FormLabel;
} // namespace wx::printing

namespace wx::reports {

// One currency of the section of movements outside banks.
struct TNonBankSummaryData {
    QString currency;
    Money outflow; // kind 6
    Money supply;  // kind 5
};

class RemanentForm : public printing::BandedForm {
public:
    ~RemanentForm() override;
    void SetTitle(const QString &title);
    void SetDataSet(const db::RowSet &rows);

    // The sum of a field over the currencies.
    Money Sum(const QString &field) const;
    // The PLN row's figure (0 without one).
    Money Pln(const QString &field) const;
    const std::vector<TNonBankSummaryData> &NonBank() const { return m_nonBank; }

protected:
    RemanentForm(const core::TAppParams &params, QString summaryTitle, QString plnTitle);
    // Adds the columns, the detail, the summary and the page footer; each
    // version's constructor calls it.
    void build(qreal detailHeight, qreal sumsHeight);
    // The detail columns and their sums, set up by each version.
    virtual void addColumns(printing::FormBand &header, printing::FormBand &detail, printing::FormBand &sums) = 0;
    // A formatted amount of the current row (regional settings).
    QString rowAmount(const QString &field) const;
    QString sumText(const QString &field) const;
    qreal Width() const { return m_width; }

private:
    void addSummaries(qreal top);
    void addSection(const QString &heading, const QList<std::tuple<QString, Money, Money>> &lines);

    int m_calls = 0;
    qreal m_width = 0;
    QString m_summaryTitle, m_plnTitle;
    db::RowSet m_main, m_pln;
    std::unique_ptr<core::RowSetRows> m_rows;
    std::vector<TNonBankSummaryData> m_nonBank;
    printing::FormLabel *m_title = nullptr;
    printing::FormBand *m_summary = nullptr;
    // Where the next section line goes, from the top of the PLN summary.
    qreal m_sectionTop = 0;
};

// Version 1: one row per currency.
class TRapRemanentForm : public RemanentForm {
public:
    explicit TRapRemanentForm(const core::TAppParams &params);

protected:
    void addColumns(printing::FormBand &header, printing::FormBand &detail, printing::FormBand &sums) override;
};

// Version 2: quantities and values in two rows, with the bank balances.
class TRapRemanentV2Form : public RemanentForm {
public:
    explicit TRapRemanentV2Form(const core::TAppParams &params);

protected:
    void addColumns(printing::FormBand &header, printing::FormBand &detail, printing::FormBand &sums) override;
};

} // namespace wx::reports
