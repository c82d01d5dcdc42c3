#pragma once
// The printout of one PLN cash document, KP or KW: 60-column text, or the KP/KW
// voucher form with setting 44.
//
// Run by PrintTextReport with [document id].

#include "platform/db/RowSet.h"
#include "src/printing/TDefaultReport.h"

namespace wx::core {
class IDatabase;
}

namespace wx::reports {

class TReportKPKW : public printing::TDefaultReport {
public:
    TReportKPKW(core::IDatabase &database, const core::TAppParams &params);
    ~TReportKPKW() override;

    // [id]: reads the document. Null does nothing; anything else raises
    // std::invalid_argument "Dokument KP/KW - niepoprawne parametry".
    void SetParams(const QVariant &params) override;
    // Nothing for a document that was not found.
    void BuildReport() override;

    const db::RowSet &Document() const { return m_document; }
    // NRTRANS "/ " NRKASY "/" DATA.
    const QString &DocumentNumber() const { return m_number; }

private:
    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    db::RowSet m_document;
    QString m_number;
};

} // namespace wx::reports
