#pragma once
// The print choice dialog: the current page or all pages of the current print view. Its member
// is the record's (commands/DlgPrintRecord.h): m_print_all, 0 or 1 after KC_IDOK.

#include "commands/DlgPrintRecord.h"
#include "dialogs/railing/DlgParamBase.h"

class DlgPrint : public DlgParamBase, public DlgPrintRecord {
public:
    enum : int { IDD = 417, ID_CURRENT_PAGE = 1122, ID_ALL_PAGES = 1123 };

    explicit DlgPrint(const DlgPrintRecord& record = {});

    const DlgPrintRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
