#pragma once
// What the print choice dialog answers: the current page (0, the opener's default) or all pages
// of the current print view (1).

#include "document/KCDocServices.h"

struct DlgPrintRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgPrint"; }

    int m_print_all = 0;
};
