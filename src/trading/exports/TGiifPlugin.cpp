/*
 * Turns a loaded transaction into the GIIF writer's input and writes the authority's files through
 * TGiifXmlWriter1. Export refreshes the institution's id and NIP from the settings on every call,
 * checks that the attached person matches the customer's GIIF kind, builds the export data from
 * the model and keeps the writer's file list. ExportGiifTransaction loads the model by link number
 * first, then goes through the plugin interface, so it can return files only when the plugin is a
 * TGiifPlugin.
 */
#include "src/trading/exports/TGiifPlugin.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/giif/GiifError.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/giif/TGiifRejestrModel.h"
#include "src/giif/TGiifXmlWriter1.h"
#include "src/trading/retail/TdmTrans.h"
#include "src/trading/receipts/TTransakcjaModel.h"

namespace wx::trading {

namespace {

// A person of the other kind than the transaction names is somebody else's
// (the two kinds number their persons separately): never reported.
void requireMatchingPerson(const TTransakcjaModel &model)
{
    // A person whose row is gone loads with no id.
    if (!model.GiifSubject || model.GiifSubject->Id == 0)
        throw giif::GiifError(QStringLiteral("Brak informacji o dysponecie transakcji."));
    // The kind is read from the first customer row's GIIF column; with no customer row it is
    // kGiifNone, which the check below refuses.
    const int kind = model.Customer.isEmpty() ? kGiifNone : model.Customer.value(0, QStringLiteral("GIIF")).toInt();
    const bool natural = dynamic_cast<const giif::TGiifFizyczna *>(model.GiifSubject.get()) != nullptr;
    const bool legal = dynamic_cast<const giif::TGiifPrawna *>(model.GiifSubject.get()) != nullptr;
    // For example, a customer of kind kGiifNatural with a TGiifPrawna subject fails the first
    // clause; any kind other than natural or legal is refused as well.
    if ((kind == kGiifNatural && !natural) || (kind == kGiifLegal && !legal) ||
        (kind != kGiifNatural && kind != kGiifLegal))
        throw giif::GiifError(QStringLiteral("Rodzaj osoby GIIF transakcji nie zgadza się z zapisaną osobą."));
}

} // namespace

TGiifPlugin::TGiifPlugin(const core::TAppParams &params) : m_params(params) {}

void TGiifPlugin::Export(const TTransakcjaModel &model, const QString &folder)
{
    // Both values are set before the person check, so Instytucja() shows the current settings even
    // after a refused export.
    m_institution.SetId(m_params.Param(core::param::kAmlInstitutionId).GetAsString());
    m_institution.SetNip(giif::InstitutionNip(m_params));
    requireMatchingPerson(model);
    const giif::GiifExportTransaction data = GiifExportData(model);
    const giif::TGiifXmlWriter1 writer(data, m_institution);
    // m_lastFiles changes only when WriteAll returns; anything thrown earlier leaves the previous
    // export's list in place.
    m_lastFiles = writer.WriteAll(folder);
}

giif::GiifExportTransaction GiifExportData(const TTransakcjaModel &model)
{
    giif::GiifExportTransaction data;
    data.date = model.Date.date();
    data.documentId = model.DocumentId;
    data.linkId = model.LinkId;
    // This is a raw pointer into the model's person, valid only while the model lives; Export uses
    // the data within that time.
    data.subject = model.GiifSubject.get();
    for (int row = 0; row < model.LineCount(); ++row) {
        giif::GiifExportLine line;
        line.lp = model.Lines.value(row, QStringLiteral("LP")).toInt();
        line.kind = model.LineKind(row);
        line.currency = model.LineCurrency(row);
        line.quantity = model.LineQuantity(row);
        line.value = model.LineValue(row);
        data.lines.append(line);
    }
    return data;
}

QStringList ExportGiifTransaction(core::IDatabase &database, const core::TAppParams &params,
                                  const core::ICsvData *csvData, core::IGiifPlugin &plugin, qint64 linkId,
                                  const QString &folder)
{
    TTransakcjaModel model(database, params, csvData);
    if (!model.Load(linkId))
        throw giif::GiifError(QStringLiteral("Brak transakcji o numerze %1.").arg(linkId));
    plugin.Export(model, folder);
    // IGiifPlugin offers no file list, so a plugin of another class yields an empty list even when
    // it wrote files.
    const auto *ours = dynamic_cast<const TGiifPlugin *>(&plugin);
    return ours != nullptr ? ours->LastFiles() : QStringList();
}

} // namespace wx::trading
