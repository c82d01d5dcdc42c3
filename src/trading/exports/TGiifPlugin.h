#pragma once
// The hub's GIIF export: the obligated institution from settings 155 and 160,
// read at every export, and the authority's XML files of a saved transaction,
// one per line. The NIP falls back to the office's own while setting 160 is
// empty, as the register window shows it.

#include "src/core/hub/IGiifPlugin.h"
#include "src/giif/GiifExportTransaction.h"
#include "src/giif/TInstytucjaObowiazana.h"

#include <QStringList>

namespace wx::core {
class IDatabase;
class ICsvData;
class TAppParams;
} // namespace wx::core

namespace wx::trading {

class TGiifPlugin : public core::IGiifPlugin {
public:
    explicit TGiifPlugin(const core::TAppParams &params);

    // GiifError when the transaction has no person, its person is not of the
    // transaction's GIIF kind, or a line is neither a purchase nor a sale.
    void Export(const TTransakcjaModel &model, const QString &folder) override;

    const giif::TInstytucjaObowiazana &Instytucja() const { return m_institution; }
    // The files of the last export.
    const QStringList &LastFiles() const { return m_lastFiles; }

private:
    const core::TAppParams &m_params;
    giif::TInstytucjaObowiazana m_institution;
    QStringList m_lastFiles;
};

// What the writer reads of the loaded model.
giif::GiifExportTransaction GiifExportData(const TTransakcjaModel &model);

// Loads the transaction of the link number and exports it through the plugin.
// GiifError when no such transaction is stored.
// Returns the files written (those of the plugin's last export; none when the
// plugin is another kind).
QStringList ExportGiifTransaction(core::IDatabase &database, const core::TAppParams &params,
                                  const core::ICsvData *csvData, core::IGiifPlugin &plugin, qint64 linkId,
                                  const QString &folder);

} // namespace wx::trading
