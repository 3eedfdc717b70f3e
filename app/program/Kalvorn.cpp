// kalvorn: the stair design program.

#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CKalvornApp.h"
#include "app/core/KCProcessSetup.h"
#include "foundation/core/KCText.h"
#include "output/ui/KCGtkPageSetup.h"
#include "output/ui/ExportView.h"
#include "output/ui/PrintView.h"
#include "views/design/EditView.h"
#include "views/view3d/OGL3DView.h"

int main(int argc, char** argv)
{
    // wx sees the program's name only: the arguments are the program's own (a project, the
    // shell's switches "/p" and "/pt"), which wx's parser would refuse.
    int wx_argc = 1;
    char* wx_argv[] = {argv[0], nullptr};
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(wx_argc, wx_argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "kalvorn: no display to show the program on\n");
        return 1;
    }
    wxInitAllImageHandlers();
    wxTheApp->SetAppName("kalvorn");
    KCSetUpProgramProcess();
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(KCFromUtf8(argv[i]));
    int code = 1;
    // the CUPS queues and the desktop's page set-up, before the printer slots are read
    KCRegisterSystemPrinters();
    {
        CKalvornApp app;
        KCRegisterDesignView(app);
        KCRegisterPrintView(app);
        KCRegisterExportView(app);
        KCRegister3DView(app);
        if (app.InitInstance(args)) {
            wxTheApp->OnRun();
            code = 0;
        }
        app.ExitInstance();
    }
    wxEntryCleanup();
    return code;
}
