/*
 * Keeps the installed application services and profile browser in two file-scope pointers that
 * stay null until installed; without services every dialog gets the default factors, all 1000.
 */
#include "dialogs/railing/DlgServices.h"

#include <cmath>

namespace {
DlgAppServices* g_services = nullptr;
DlgProfileBrowser* g_browser = nullptr;
}  // namespace

void DlgSetAppServices(DlgAppServices* services)
{
    g_services = services;
}

DlgFactors DlgCurrentFactors()
{
    return g_services ? g_services->Factors() : DlgFactors{};
}

// Multiplies before dividing and floors in double precision: factor 1250 on 64 gives 80, factor
// 999 on 10 gives 9.99 and so 9, factor 1500 on −10 gives −15.
int DlgApplyFactor(int factor, int value)
{
    return static_cast<int>(std::floor(static_cast<double>(factor) * value / 1000.0));
}

int ApplyDlgTxtMv(int value)
{
    return DlgApplyFactor(DlgCurrentFactors().DlgTxtMv, value);
}

int ApplyDlgTxtScl(int value)
{
    return DlgApplyFactor(DlgCurrentFactors().DlgTxtScl, value);
}

void DlgSetProfileBrowser(DlgProfileBrowser* browser)
{
    g_browser = browser;
}

DlgProfileBrowser* DlgGetProfileBrowser()
{
    return g_browser;
}
