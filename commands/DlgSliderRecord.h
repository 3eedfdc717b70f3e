#pragma once
// The record of the live slider dialog (DlgSlider): one number changed with a slider while the
// stair follows it. The command that opens the dialog fills the record (mode, range, start value,
// the objects edited, the window place) and hands it a live step: the dialog calls it with the
// new value after every movement of the slider that changes the value (never for the start
// value when it opens), and the live step writes the value into the model, recalculates it and
// updates the views. The dialog maps its 1001 slider positions 0..1000 linearly onto
// m_min..m_max and shows the value; OK and Cancel store the window place. Restoring the model
// after Cancel is the command's task.
//
// Modes 1 to 6 belong to the editing commands; 7 to 10 (3D light brightness and texture scales)
// to the application, which needs no live step.

#include <functional>
#include <string_view>

#include "document/KCDocServices.h"
#include "document/KCDocShell.h"

class ACBanister;
class ACRectStair;
class ACStair;
class ACStrings;
class CKalvornDoc;
struct ACStringsControlPoint;
struct ControlRecord;

// Modes of the editing commands.
inline constexpr int KC_SLIDER_RAILING_POINT = 1;   // offset of a railing control point
inline constexpr int KC_SLIDER_STRINGER_POINT = 2;  // offset of a stringer control point
inline constexpr int KC_SLIDER_STRINGER = 3;        // distance of a beam or stringer
inline constexpr int KC_SLIDER_WALKING_LINE = 4;    // walking-line distance
inline constexpr int KC_SLIDER_NOSING = 5;          // rotation of a step nosing
inline constexpr int KC_SLIDER_WINDING = 6;         // one winding value

class DlgSliderRecord : public KCDialogRecord {
public:
    std::string_view DialogName() const override { return "DlgSlider"; }

    // The caption of a mode (empty for a mode the dialog does not know).
    static std::u16string_view Caption(int mode);

    // Calls the live step, when there is one.
    void Apply(double value)
    {
        if (m_live_step)
            m_live_step(value);
    }

    KCWindowRect* m_placement = nullptr;  // where the dialog saves its place when it closes
    int m_placement_valid = 0;            // 1: m_placement holds a place (in and out)
    ACStrings* m_stringer = nullptr;      // mode 2
    ACBanister* m_banister = nullptr;     // mode 1
    ACStair* m_stair = nullptr;           // modes 3 to 6, kind 1000
    ACRectStair* m_rect_stair = nullptr;  // mode 3, kind 2000
    CKalvornDoc* m_document = nullptr;
    int m_mode = 0;
    ControlRecord* m_banister_point = nullptr;           // mode 1
    ACStringsControlPoint* m_stringer_point = nullptr;  // mode 2
    double m_min = 0.0;
    double m_max = 1000.0;
    double m_value = 500.0;
    int m_index = 0;                  // mode 3: 2 x flight + side
    int m_winding_item = 0;           // mode 6: the tree code 2068..2076
    double* m_winding_value = nullptr;  // mode 6: the stair's value the code selects
    // Writes a new value into the model, recalculates and updates the views.
    std::function<void(double)> m_live_step;
};
