/*
 * Maps each editing mode of the slider dialog to its German caption; both control-point modes
 * share one text.
 */
#include "commands/DlgSliderRecord.h"

std::u16string_view DlgSliderRecord::Caption(int mode)
{
    switch (mode) {
    case KC_SLIDER_RAILING_POINT:
    case KC_SLIDER_STRINGER_POINT:
        return u"Kontrollpunkt bearbeiten";
    case KC_SLIDER_STRINGER:
        return u"Holm / Wange verschieben";
    case KC_SLIDER_WALKING_LINE:
        return u"Lauflinie verschieben";
    case KC_SLIDER_NOSING:
        return u"Stufenvorderkante drehen";
    case KC_SLIDER_WINDING:
        return u"Verziehung bearbeiten";
    // Modes 7 to 10 and any unknown mode land here.
    default:
        return u"";
    }
}
