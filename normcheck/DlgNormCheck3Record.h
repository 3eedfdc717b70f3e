#pragma once
// What the DIN EN ISO 14122-3 check dialog asks: a confirmation only. The command sets the
// has-railing flag; the dialog does not use it.

#include "document/KCDocServices.h"

struct DlgNormCheck3Record : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgNormCheck3"; }

    int m_has_railing = 0;
};
