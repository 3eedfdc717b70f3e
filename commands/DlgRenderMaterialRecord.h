#pragma once
// What the render material dialog asks and answers for one part slot of the 3D view: the choice
// (0..9 the textures "Buche hell" to "Ziegel", 10 a plain colour, 11 glass), the plain colour
// (0x00BBGGRR) and whether the glass choice is hidden (it is offered for slots 4 and 12 only).
// A slot keeps its material as a code: the texture index, -1 a plain colour, -2 glass.

#include "document/KCDocServices.h"

inline constexpr int KC_MATERIAL_COLOUR = 10;  // the choice "Farbe"
inline constexpr int KC_MATERIAL_GLASS = 11;   // the choice "Glas"
inline constexpr int KC_MATERIAL_CHOICES = 12;

struct DlgRenderMaterialRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgRenderMaterial"; }

    int m_material = 0;
    int m_hide_glass = 1;
    int m_color = 0xFFFFFF;
};

// The choice of a slot's material code (-1 the colour, -2 glass, any other value itself), and
// the code of a choice (10 gives -1, 11 gives -2, any other value itself).
int RenderMaterialChoice(int code);
int RenderMaterialCode(int choice);
// Glass is offered for part slots 4 and 12 only.
bool RenderMaterialOffersGlass(int slot);
