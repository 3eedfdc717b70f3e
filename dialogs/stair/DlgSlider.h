#pragma once
// The live slider dialog: one number of the stair (or of the 3D view's settings) changed with a
// horizontal slider while the views follow. Its members are the record's
// (commands/DlgSliderRecord.h). The slider's 1001 positions 0..1000 map linearly onto
// m_min..m_max; every move that changes the value writes it into m_value and the field and
// hands it to the record's live step (never the start value when the dialog opens). "V" puts
// the slider in the middle. OK and Cancel store the window's place in m_placement; the next
// slider dialog opens there. The dialog keeps no backup: after Cancel the opener restores.

#include "commands/DlgSliderRecord.h"
#include "dialogs/railing/DlgParamBase.h"

#include <string>

class wxSlider;

class DlgSlider : public DlgParamBase, public DlgSliderRecord {
public:
    enum : int { IDD = 411, ID_SLIDER = 1356, ID_MIDDLE = 1358, ID_VALUE = 1065, ID_HELP = 1479, HELP_CONTEXT = 18 };
    static constexpr int POSITIONS = 1000;

    // Modes of the application's 3D settings (0..255, no stair).
    enum : int { MODE_LIGHT1 = 7, MODE_LIGHT2 = 8, MODE_TEXTURE_X = 9, MODE_TEXTURE_Y = 10 };

    explicit DlgSlider(const DlgSliderRecord& record = {});

    const DlgSliderRecord& Record() const { return *this; }
    // After Cancel the opener still learns whether the place is known.
    void ReturnOnCancel(DlgSliderRecord& record) const { record.m_placement_valid = m_placement_valid; }

    // The caption of the mode, empty when the mode is unknown or its objects are missing.
    std::u16string ModeCaption() const;
    // The slider's position (0..1000), and a move to one as the user's drag makes it.
    int SliderPosition() const;
    void MoveSlider(int position);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowValue();
    void SlideTo(int position);
    void StorePlacement();
    void ApplyPlacement();

    wxSlider* m_slider = nullptr;
    double m_span = 0.0;
    bool m_active = false;  // the mode and its objects are known
};
