#pragma once
// The advanced setup dialog "Erweiterte Einstellungen" (Ctrl+Shift+O): an expert dialog, in
// German like every other window. It shows the program's version text and the current stair's system text
// in German (KCShownSystemText; "Statisch" without a stair) and edits the switches and the correction text of its record
// (commands/DlgHiddenOptionsRecord.h). No correction factors move it, no field is checked, no
// help, picture or tooltip.
//
// The correction field is read when it loses the focus and when the dialog closes with OK (also
// by Enter while the field has the focus, so that a text typed and confirmed is never lost).

#include "commands/DlgHiddenOptionsRecord.h"
#include "platform/ui/KCDialog.h"

class DlgHiddenOptions : public KCDialog, public DlgHiddenOptionsRecord {
public:
    enum : int {
        IDD = 415,
        ID_VERSION = 1020,
        ID_FILE_INFO = 1021,
        ID_DUMP_FILE_INFO = 1254,
        ID_USE_3D_VIEW = 1255,
        ID_DOUBLE_BUFFER = 1256,
        ID_MOUSE_PAD = 1257,
        ID_USE_INCH = 1258,
        ID_CORRECTION = 1065,
    };

    explicit DlgHiddenOptions(const DlgHiddenOptionsRecord& record = {});

    const DlgHiddenOptionsRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
