#pragma once
// The start menu program's windows: dialog 102 and the project file dialog over wx.

#include "launcher/CKalvornStartApp.h"

class KCWxStartServices : public KCStartServices {
public:
    bool RunStartDialog(KCStartPage& page) override;
    bool AskOpenFile(const KCFileDialogTexts& texts, const char* extension, std::string& path) override;
};
