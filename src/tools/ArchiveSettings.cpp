/*
 * Copies the four backup settings between TAppParams and the plain fields the archive window
 * edits. Load reads them; Store writes them back, dropping the blanks around the folder and
 * computer name, and saves all four in one Save call, whose result is returned.
 */
#include "src/tools/ArchiveSettings.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

namespace wx::tools {

ArchiveSettings ArchiveSettings::Load(const core::TAppParams &params)
{
    ArchiveSettings settings;
    settings.backupFolder = params.BackupFolder();
    settings.archiveOption = params.ArchiveOption();
    // Stored as text and read back as a string, so an unset value reads as empty.
    settings.backupComputer = params.Param(core::param::kArchiveComputerName).GetAsString();
    settings.transfer = params.Param(core::param::kDatabaseTransferEnabled).GetAsBoolean();
    return settings;
}

bool ArchiveSettings::Store(core::TAppParams &params) const
{
    params.SetBackupFolder(backupFolder.trimmed());
    params.SetArchiveOption(archiveOption);
    // Trimmed like the folder, so a name of blanks only is stored as empty.
    params.Param(core::param::kArchiveComputerName).SetAsString(backupComputer.trimmed());
    params.Param(core::param::kDatabaseTransferEnabled).SetAsBoolean(transfer);
    // The four together, or none of them.
    return params.Save({core::param::kBackupTargetFolder, core::param::kArchiveOption, core::param::kArchiveComputerName,
                        core::param::kDatabaseTransferEnabled},
                       core::kSettingsKeptInWindow);
}

} // namespace wx::tools
