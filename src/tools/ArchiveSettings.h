#pragma once
// The backup settings the archive window edits: a copy of settings 14, 15, 56
// and 153, stored together on save.

#include <QString>

namespace wx::core {
class TAppParams;
}

namespace wx::tools {

struct ArchiveSettings {
    QString backupFolder;   // 14
    int archiveOption = 0;  // 15: 0 at the end of the day, 1 at closing, 2 on request
    QString backupComputer; // 56: empty for any
    bool transfer = false;  // 153

    static ArchiveSettings Load(const core::TAppParams &params);
    // Sets the four and saves the changed settings; false when a save failed
    // (it has been shown).
    bool Store(core::TAppParams &params) const;
};

} // namespace wx::tools
