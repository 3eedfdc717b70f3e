#pragma once
// What the one-value dialog asks and answers: one length (millimetres) or one angle (degrees)
// with its caption, label, optional check box and range. The texts are the opener's: they stay
// valid while the dialog runs; a null text shows the dialog's default.
//
// The check box may be coupled to the field in one of three ways (at most one flag set):
//   m_check_enables   the field is usable only while the box is ticked;
//   m_check_disables  the field is usable only while the box is unticked;
//   m_check_alt       like m_check_disables, and a toggle shows m_alt_value in the field.
// With none set the box is a plain flag that leaves the field alone.

#include "document/KCDocServices.h"

struct Dlg1DoubleRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "Dlg1Double"; }

    const char16_t* m_caption = nullptr;     // none: "Werte eingeben"
    const char16_t* m_label = nullptr;       // none: "Wert 1"
    const char16_t* m_check_text = nullptr;  // none: "alle gleich setzen"
    int m_show_check = 0;                    // 1 shows the check box
    int m_check = 0;                         // the box's state, in and out
    int m_is_angle = 0;                      // 1: an angle in degrees, 0: a length in millimetres
    int m_check_enables = 0;
    int m_check_disables = 0;
    int m_check_alt = 0;
    double m_min = -10000.0;
    double m_max = 10000.0;
    double m_value = 0.0;                    // in and out
    double m_alt_value = 0.0;
};
