#pragma once
// The fiscal-printer drivers' view of the settings registry and of this
// workstation's desk. The drivers are registered before the registry exists, so
// it is attached later; without it every setting has its default.

#include "lib/fiscal/IFiscalDriverSettings.h"

namespace wx::core {

class TAppParams;

class AppParamsFiscalSettings : public fiscal::IFiscalDriverSettings {
public:
    // Not owned; nullptr detaches it.
    void SetParams(const TAppParams *params) { m_params = params; }

    QString DocumentFooterText() const override;
    bool CenterFooter() const override;
    int FiscalVatIndex() const override;
    bool FiscalPaper80mm() const override;
    int DeskNumber() const override;

private:
    const TAppParams *m_params = nullptr;
};

} // namespace wx::core
