/*
 * Answers the fiscal drivers' setting queries from the attached parameter registry. While none is
 * attached, each answer falls back: an empty footer, false flags, VAT index 7 and desk 0.
 */
#include "src/core/hub/AppParamsFiscalSettings.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

namespace wx::core {

namespace {

// The VAT index reported while no registry is attached.
constexpr int kDefaultVatIndex = 7;

} // namespace

QString AppParamsFiscalSettings::DocumentFooterText() const
{
    return m_params ? m_params->Param(param::kDocumentFooterText).GetAsString() : QString();
}

bool AppParamsFiscalSettings::CenterFooter() const
{
    return m_params && m_params->Param(param::kCenterFooter).GetAsBoolean();
}

int AppParamsFiscalSettings::FiscalVatIndex() const
{
    return m_params ? m_params->Param(param::kFiscalVatIndex).GetAsInteger() : kDefaultVatIndex;
}

bool AppParamsFiscalSettings::FiscalPaper80mm() const
{
    return m_params && m_params->Param(param::kFiscalPaper80mm).GetAsBoolean();
}

int AppParamsFiscalSettings::DeskNumber() const
{
    return m_params ? m_params->Login().DeskNo() : 0;
}

} // namespace wx::core
