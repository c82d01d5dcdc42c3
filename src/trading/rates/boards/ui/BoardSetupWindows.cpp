/*
 * Each opener builds its settings form on the stack and runs it modally, so the call returns only
 * after the window closes, and the form is destroyed when the call ends.
 */
#include "src/trading/rates/boards/ui/BoardSetupWindows.h"

#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/boards/ui/THadesSetupForm.h"
#include "src/trading/rates/boards/ui/THtmlSetupForm.h"
#include "src/trading/rates/boards/ui/TNestecSetupForm.h"
#include "src/trading/rates/boards/ui/TPZParamForm.h"

namespace wx::trading {

void ShowHadesSetup(const QString &section, const QString &iniPath, QWidget *parent)
{
    THadesSetupForm form(section, iniPath, parent);
    form.exec();
}

void ShowPezetSetup(core::TAppParams &params, QWidget *parent)
{
    TPZParamForm form(params, parent);
    form.exec();
}

void ShowNestecSetup(core::TAppParams &params, QWidget *parent)
{
    TNestecSetupForm form(params, parent);
    form.exec();
}

void ShowHtmlSetup(core::TAppParams &params, QWidget *parent)
{
    // The HTML form also gets the HTML folder taken from the parameters' folders.
    THtmlSetupForm form(params, params.Folders().HtmlFolder(), parent);
    form.exec();
}

} // namespace wx::trading
