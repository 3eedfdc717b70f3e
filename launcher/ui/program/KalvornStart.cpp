// kalvorn-start: the start menu program.

#include "launcher/CKalvornStartApp.h"
#include "launcher/KCSetupCopy.h"
#include "launcher/ui/KCWxStartServices.h"

#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The waiter argument is checked before wx starts, so that mode needs no display. The arguments
// after it go to KCSetupWaiterMain.
int main(int argc, char** argv)
{
    // The waiter of a started setup: no window, no toolkit.
    if (argc >= 2 && std::strcmp(argv[1], KC_SETUP_WAITER_ARG) == 0)
        return KCSetupWaiterMain(std::vector<std::string>(argv + 2, argv + argc));
    wxApp::SetInstance(new wxApp());
    // Either wx failure ends with exit code 1 before any window is made.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "kalvorn-start: no display to show the start page on\n");
        return 1;
    }
    wxInitAllImageHandlers();
    int code = 0;
    {
        KCWxStartServices services;
        KCDetachedStarter starter;
        CKalvornStartApp app(services, starter);
        code = app.InitInstance();
    }
    wxEntryCleanup();
    return code;
}
