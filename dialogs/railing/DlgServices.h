#pragma once
// What the parameter dialogs ask of the rest of the program through interfaces: the
// application's layout correction factors and the profile browser. The application shell and
// the profile browser install the real services; tests install fakes. The help buttons go
// through the help service of platform/ui (KCSetHelpService).

#include "model/ProfileRecord.h"

// The application's three correction factors, per mille (501 to 1999; 1000 changes nothing):
// the position (DlgTxtMv) and size (DlgTxtScl) of ordinary controls and the position of
// pictures (DlgPbdMv).
struct DlgFactors {
    int DlgTxtMv = 1000;
    int DlgTxtScl = 1000;
    int DlgPbdMv = 1000;
};

class DlgAppServices {
public:
    virtual ~DlgAppServices() = default;
    // Read afresh by every dialog when it initialises.
    virtual DlgFactors Factors() const = 0;
};

// The services in use; null restores the defaults (all factors 1000).
void DlgSetAppServices(DlgAppServices* services);
DlgFactors DlgCurrentFactors();

// floor(factor × value / 1000), formed in double precision.
int DlgApplyFactor(int factor, int value);
// The same with the application's current DlgTxtMv and DlgTxtScl.
int ApplyDlgTxtMv(int value);
int ApplyDlgTxtScl(int value);

// One run of the profile browser: what it offers (mode, sub-kind, sheet-only) and the record
// being chosen, in and out.
struct DlgProfileBrowserRun {
    int m_mode = 0;
    int m_sub_kind = 0;
    int m_sheet_only = 0;
    ProfileRecord m_profile;
};

class DlgProfileBrowser {
public:
    virtual ~DlgProfileBrowser() = default;
    // Runs the browser modally; KC_IDOK when `run.m_profile` holds the chosen section.
    virtual int Run(DlgProfileBrowserRun& run) = 0;
};

// The browser in use; without one a profile picker's click changes nothing.
void DlgSetProfileBrowser(DlgProfileBrowser* browser);
DlgProfileBrowser* DlgGetProfileBrowser();
