#pragma once
// What the DIN 18065 check dialog asks and answers: the building class (0 to 3, the rows of the
// limit table), the railing check kind (0 workplace, 1 residential building) and whether the
// stair has a railing (without one the dialog hides the railing choice, and the kind comes
// back as it went in).

#include "document/KCDocServices.h"

struct DlgNormCheck1Record : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgNormCheck1"; }

    int m_class = -1;         // in and out: the checked radio of the class group, -1 none
    int m_railing_kind = -1;  // in and out: the checked radio of the railing group, -1 none
    int m_has_railing = 0;    // in
};
