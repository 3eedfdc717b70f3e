#pragma once
// "Profil bearbeiten": one entry of the steel-section catalogue, laid out by the column set of
// its section kind: the size text and the designation in the two wide rows, the numbers in two
// columns above them. After every accepted number the size text and the designation are built
// again from the dimensions. Numbers read and show as millimetre values whatever unit the user
// chose; leaving a field takes 0 to 5000, OK 0.5 to 5000 in every field of the set.
//
// The rules live in DlgProfilelistEditModel (dialogs/railing/rules); the profile browser fills
// m_entry and m_columns before DoModal and reads m_entry after KC_IDOK.

#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/ProfileEditorRules.h"

class DlgProfilelistEdit : public DlgParamBase, public DlgProfilelistEditModel {
public:
    enum : int { IDD = 338, ID_HELP = 1428, HELP_CONTEXT = 30 };
    // Label and field of each column (0 and 1 the wide rows; 2 to 5 the left column, 6 to 10
    // the right one).
    static constexpr int kLabelIds[PROFILE_EDITOR_FIELDS] = {1551, 1415, 1429, 1548, 1549, 1414,
                                                             1431, 1555, 1422, 1424, 1557};
    static constexpr int kEditIds[PROFILE_EDITOR_FIELDS] = {1550, 1408, 1410, 1546, 1547, 1411,
                                                            1430, 1556, 1421, 1423, 1558};

    DlgProfilelistEdit();

    // Shows every field from the entry.
    void FillFields();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Reads field i with the limits; reports a refused number. 0 accepted.
    int CheckEditField(int i, double minimum);
};
