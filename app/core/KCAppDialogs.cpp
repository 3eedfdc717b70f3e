// The application's own dialog commands: the advanced setup and the part material of the 3D view.

#include "app/core/KCAppState.h"
#include "commands/DlgHiddenOptionsRecord.h"
#include "commands/DlgRenderMaterialRecord.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCUnits.h"

// Shows the advanced setup with the application's current values and takes them back only on
// KC_IDOK. The correction text travels as one formatted string and is parsed back into the three
// factors last.
void KCAppState::OnHiddenOptions()
{
    if (!m_document)
        return;
    DlgHiddenOptionsRecord r;
    r.m_correction_text = KCFormatCorrectionText(m_dlg_txt_mv, m_dlg_txt_scl, m_dlg_pbd_mv);
    r.m_double_buffer = m_sw_dbl_buf;
    r.m_mouse_pad = m_mpad_supp;
    r.m_use_3d_view = m_ogl_view_next;
    r.m_dump_file_info = m_dump_file_info;
    // Any unit other than 0 shows as inch; coming back, the flag gives unit 1 or 0.
    r.m_use_inch = m_meas_unit != 0 ? 1 : 0;
    r.m_version_text = GetVersionText();
    // The file info fields keep the record's defaults when the document gives no description.
    if (const char16_t* info = m_document->GetStairDescription()) {
        r.m_has_file_info = true;
        r.m_file_info = info;
    }
    if (m_document->RunDialog(r) != KC_IDOK)
        return;

    m_sw_dbl_buf = r.m_double_buffer;
    m_mpad_supp = r.m_mouse_pad;
    m_ogl_view_next = r.m_use_3d_view;
    m_dump_file_info = r.m_dump_file_info;

    m_meas_unit = r.m_use_inch ? 1 : 0;
    // Panes and views are refreshed only when SetMeasuringUnit returns true; the print binding is
    // dropped before the views redraw the replaced stair.
    if (SetMeasuringUnit(m_meas_unit)) {
        if (m_document->HasModel()) {
            if (HasMainWindow()) {
                RefreshTreePane();
                RefreshPropertiesPane();
            }
            m_document->ClearPrintBinding();
            UpdateAllViews(KC_HINT_STAIR_REPLACED);
        }
        // the panes show the new unit also without a stair
        if (HasMainWindow()) {
            RefreshTreePane();
            RefreshPropertiesPane();
        }
    }

    KCReadCorrectionText(r.m_correction_text, m_dlg_txt_mv, m_dlg_txt_scl, m_dlg_pbd_mv);
}

int KCAppState::EditRenderMaterial(int slot)
{
    // Gives -1 for a bad slot, a mode other than 3D, missing live tables or no document; otherwise
    // 0, whatever the dialog answers.
    if (m_view_mode != KC_VIEW_MODE_3D || slot < 0 || slot >= KC_3D_TABLE_SIZE || !m_ogl_materials_live ||
        !m_ogl_colors_live || !m_document)
        return -1;
    DlgRenderMaterialRecord r;
    r.m_material = RenderMaterialChoice(m_ogl_materials_live[slot]);
    r.m_color = m_ogl_colors_live[slot];
    r.m_hide_glass = RenderMaterialOffersGlass(slot) ? 0 : 1;
    if (m_document->RunDialog(r) == KC_IDOK) {
        m_ogl_materials_live[slot] = RenderMaterialCode(r.m_material);
        m_ogl_colors_live[slot] = r.m_color;
        RefreshViews(0);
    }
    // The live tables are copied into the stored ones after Cancel as well as after OK.
    for (int i = 0; i < KC_3D_TABLE_SIZE; ++i) {
        m_ogl_material[i] = m_ogl_materials_live[i];
        m_ogl_color[i] = m_ogl_colors_live[i];
    }
    return 0;
}
