#pragma once
// "Besteck an Podesten": how the steps of the landings sit on lateral stringers (like the
// steps, top edge flush, bottom edge flush, or a given dimension) and their thickness; opened
// from the construction data dialog on a copy of its construction.

#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"
#include "model/ACConstr.h"

class DlgConstr1 : public DlgParamBase {
public:
    DlgConstr1();

    // Landing-step mode 0 to 3 (like the steps, top flush, bottom flush, dimension entry).
    void SelectMode(int mode);

    ACConstr m_constr;              // the edited copy
    int m_mode_radio = -1;          // the radio group in the order 1122, 1124, 1123, 1221
    int m_thickness_like_steps = 0; // check box 1256

    static constexpr int ID_DIMENSION = 1065, ID_THICKNESS = 1066, ID_THICKNESS_LABEL = 1426, ID_LIKE_STEPS = 1256;
    static constexpr int ID_TOP = 1122, ID_BOTTOM = 1123, ID_LIKE = 1124, ID_ENTRY = 1221, ID_HELP = 1425;
    // The pictures of the modes top flush, bottom flush, like the steps, dimension entry.
    static constexpr int PICTURES[4] = {1285, 1231, 1232, 1288};

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ToggleThickness();

    ACSymbol m_symbols[4];
};
