// kalvorn-start: the start menu program.

#include "launcher/CKalvornStartApp.h"
#include "launcher/ui/KCWxStartServices.h"

#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp());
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
