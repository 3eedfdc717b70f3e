#pragma once
// The new-project dialog "Treppentyp wählen": the kind of the new stair in three columns
// (winding steps with one, two or three flights and "nach Aufmaß"; rectangular steps with one,
// two or three flights and a landing; the spiral stair), each choice a radio button with its
// picture beside it (a click on the picture chooses as the button does). Its members are the
// record's (document/DlgNewRecord.h): the document presets them and reads them afterwards.
//
// The buttons and boxes are set by the dialog itself after every click: the kind's flight
// button is checked, the other six not; "nach Aufmaß" shows for kind 1000 only, the landing box
// for kind 2000 with one flight ("mit Podest") or three ("mit durchgehendem Podest"). An
// option chosen before stays in its member while its box is hidden.

#include "document/DlgNewRecord.h"
#include "platform/ui/KCDialog.h"

class DlgNew : public KCDialog, public DlgNewRecord {
public:
    enum : int {
        IDD = 465,
        ID_WINDING_LABEL = 1010,
        ID_RECT_LABEL = 1011,
        ID_OTHER_LABEL = 1012,
        ID_WINDING_1 = 1122,
        ID_WINDING_2 = 1123,
        ID_WINDING_3 = 1124,
        ID_RECT_1 = 1221,
        ID_RECT_2 = 1410,
        ID_RECT_3 = 1125,
        ID_SPIRAL = 1126,
        ID_MEASURED = 1256,
        ID_LANDING = 1257,
        ID_ICON_WINDING_1 = 1021,
        ID_ICON_WINDING_2 = 1022,
        ID_ICON_WINDING_3 = 1023,
        ID_ICON_RECT_1 = 1024,
        ID_ICON_RECT_2 = 1025,
        ID_ICON_RECT_3 = 1026,
        ID_ICON_SPIRAL = 1027,
        ID_HELP = 1479,
        HELP_CONTEXT = 18,
    };

    explicit DlgNew(const DlgNewRecord& record = {});
    const DlgNewRecord& Record() const { return *this; }

    // The handlers of the choices (button and picture alike).
    void OnChoice(int kind, int nflights);
    void OnMeasuredMode();
    void OnLanding();
    // Sets every mark and shows the boxes by the members.
    void UpdateChoiceControls();

protected:
    bool OnInitDialog() override;
};
