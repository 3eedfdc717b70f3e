#pragma once
// The about box "Info über Kalvorn 6": the program's icon, "KALVORN 6, Version 6.0.4" and OK.

#include "platform/ui/KCDialog.h"

class CAboutDlg : public KCDialog {
public:
    enum : int { IDD = 100, ID_ICON = 1001, ID_TEXT = 1002 };
    CAboutDlg();

protected:
    bool OnInitDialog() override;
};
