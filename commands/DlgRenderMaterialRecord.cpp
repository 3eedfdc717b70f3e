/*
 * Maps a slot's stored material code to the dialog's choice and back; codes 0 to 9 pass through
 * both ways unchanged.
 */
#include "commands/DlgRenderMaterialRecord.h"

int RenderMaterialChoice(int code)
{
    if (code == -1)
        return KC_MATERIAL_COLOUR;
    if (code == -2)
        return KC_MATERIAL_GLASS;
    return code;
}

int RenderMaterialCode(int choice)
{
    if (choice == KC_MATERIAL_COLOUR)
        return -1;
    if (choice == KC_MATERIAL_GLASS)
        return -2;
    return choice;
}

bool RenderMaterialOffersGlass(int slot)
{
    return slot == 4 || slot == 12;
}
