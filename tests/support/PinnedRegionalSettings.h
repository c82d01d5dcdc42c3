#pragma once
// Pins the current regional settings (Polish unless told otherwise) for the
// lifetime of the object and puts the previous ones back afterwards.

#include "lib/base/RegionalSettings.h"

class PinnedRegionalSettings {
public:
    explicit PinnedRegionalSettings(const wx::RegionalSettings &settings = wx::RegionalSettings::polish())
        : m_saved(wx::RegionalSettings::current())
    {
        wx::RegionalSettings::setCurrent(settings);
    }
    ~PinnedRegionalSettings() { wx::RegionalSettings::setCurrent(m_saved); }
    PinnedRegionalSettings(const PinnedRegionalSettings &) = delete;
    PinnedRegionalSettings &operator=(const PinnedRegionalSettings &) = delete;

private:
    wx::RegionalSettings m_saved;
};
