#pragma once
// Regional settings pinned for the object's lifetime (Polish unless given), so a
// test's dates and numbers never depend on what ran before it.

#include "lib/base/RegionalSettings.h"

class ScopedRegionalSettings {
public:
    explicit ScopedRegionalSettings(const wx::RegionalSettings &settings = wx::RegionalSettings::polish())
        : m_saved(wx::RegionalSettings::current())
    {
        wx::RegionalSettings::setCurrent(settings);
    }
    ~ScopedRegionalSettings() { wx::RegionalSettings::setCurrent(m_saved); }
    ScopedRegionalSettings(const ScopedRegionalSettings &) = delete;
    ScopedRegionalSettings &operator=(const ScopedRegionalSettings &) = delete;

private:
    wx::RegionalSettings m_saved;
};
