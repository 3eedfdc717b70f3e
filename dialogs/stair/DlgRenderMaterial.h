#pragma once
// The render material dialog: how one part group of the 3D view is drawn. Ten textures, each a
// radio button with its sample picture above it (a click on the sample chooses it), a plain
// colour shown in a picture control and picked with the colour dialog ("<<< Farbe wählen"; a
// picked colour also chooses "Farbe", as does a click on the colour picture), and glass, offered
// for two part groups only (hidden otherwise). The caption stays "Dialog"; no correction factors
// move it and nothing is checked; the help button has no action. Its members are the record's
// (commands/DlgRenderMaterialRecord.h).

#include "commands/DlgRenderMaterialRecord.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "platform/ui/KCDialog.h"

class DlgRenderMaterial : public KCDialog, public DlgRenderMaterialRecord {
public:
    enum : int {
        IDD = 339,
        ID_FIRST_RADIO = 1515,   // "Buche hell", the first of the twelve radio buttons
        ID_COLOUR_RADIO = 1522,  // "Farbe"
        ID_GLASS_RADIO = 1519,   // "Glas"
        ID_GLASS_AREA = 1520,
        ID_COLOUR_PICTURE = 1562,
        ID_CHOOSE_COLOUR = 1358,
        ID_HELP = 1516,
    };
    // The radio buttons and sample pictures by choice (the colour picture and the glass area
    // for choices 10 and 11).
    static const int RADIO_IDS[KC_MATERIAL_CHOICES];
    static const int SAMPLE_IDS[KC_MATERIAL_CHOICES];
    // Index of the picture control's background colour.
    static constexpr short BACKGROUND_COLOUR = 32;

    explicit DlgRenderMaterial(const DlgRenderMaterialRecord& record = {});
    ~DlgRenderMaterial() override;

    const DlgRenderMaterialRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // The colour dialog, fully opened, any colour, starting at `colour` (0x00BBGGRR): true with
    // the chosen colour, false when it was cancelled.
    virtual bool ChooseColour(int& colour);

private:
    void Choose(int choice);
    void OnChooseColour();

    CPlotbadgectrl1 m_preview;
};
