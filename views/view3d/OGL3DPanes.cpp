// The 3D tab's panes: the options in the properties pane and the tree of the tree pane, built
// from the tables of OGL3DOptions, and the application commands the tree's items start.

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "app/CKalvornApp.h"
#include "app/KCDesignPanes.h"
#include "commands/DlgSliderRecord.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCNotifier.h"
#include "platform/ui/KCColourProperty.h"
#include "platform/ui/KCPaneBuilders.h"
#include "platform/ui/KCPropertyGrid.h"
#include "platform/ui/KCWxText.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "views/view3d/OGL3DOptions.h"
#include "views/view3d/OGL3DPicture.h"

// Builds the 3D tab's property grid and tree, and carries out what they start. KCRegister3DPanes
// installs four callbacks for KC_VIEW_MODE_3D: tree fill, tree selection, grid fill and property
// change. Fill3DPropertyGrid turns the rows of Build3DGridRows into properties under two
// categories and tags each with its item id. Apply3DPropertyChange reads that id back to send an
// edit either to Apply3DBackground or to Apply3DTextChange. A tree selection becomes a
// KC3DTreeAction from On3DTreeSelect, and Run3DCommand carries it out only while the application
// is in 3D view mode.
void KCRegister3DPanes();

namespace {

// Slider modes of the application's 3D commands.
constexpr int kSliderLight1 = 7;
// kSliderLight1 is the base mode for the light sliders: light argument 0 gives mode 7 and argument
// 1 gives mode 8.
constexpr int kSliderTextureScale = 9;

// Red is in bits 0–7, green in bits 8–15 and blue in bits 16–23; higher bits are ignored. For
// example, 0x0080FF unpacks to (255, 128, 0).
wxColour Colour(int c)
{
    return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// This is the inverse of Colour: (255, 128, 0) packs back to 0x0080FF.
int ColourValue(const wxColour& c)
{
    return c.Red() | (c.Green() << 8) | (c.Blue() << 16);
}

void Fill3DPropertyGrid(wxPropertyGrid& grid)
{
    // Without an application or a document the grid is left with nothing appended.
    CKalvornApp* app = KCGetApp();
    if (!app || !app->m_document)
        return;
    grid.SetCaptionBackgroundColour(Colour(KC_3D_PANE_BACKGROUND));
    // The manager's background is set only when the grid's parent really is a
    // wxPropertyGridManager.
    if (auto* manager = dynamic_cast<wxPropertyGridManager*>(grid.GetParent()))
        manager->SetBackgroundColour(Colour(KC_3D_PANE_BACKGROUND));
    // Each row's group indexes this array, so it must be 0 or 1.
    wxPGProperty* groups[2] = {grid.Append(new wxPropertyCategory(KCWx(KC_3D_GROUPS[0]), "g0")),
                               grid.Append(new wxPropertyCategory(KCWx(KC_3D_GROUPS[1]), "g1"))};
    int n = 0;
    for (const KC3DGridRow& row : Build3DGridRows(*app->m_document, *app)) {
        wxPGProperty* parent = groups[row.group];
        // Names r1, r2, … are unique within one fill. Yes/no rows also use up a number even though
        // they never use the name.
        const wxString name = wxString::Format("r%d", ++n);
        wxPGProperty* p = nullptr;
        switch (row.kind) {
        case KC3DRowKind::YesNo:
            // Yes/no rows are added directly under their category by AddYesNoProperty. The
            // continue skips the common help, id and append steps below.
            AddYesNoProperty(parent, row.yes ? 1 : 0, row.id, row.label, row.description);
            continue;
        case KC3DRowKind::Colour:
            p = new KCColourProperty(KCWx(row.label), name, Colour(row.colour));
            break;
        case KC3DRowKind::Length:
            p = new wxStringProperty(KCWx(row.label), name, KCWx(row.text));
            break;
        }
        p->SetHelpString(KCWx(row.description));
        // The item id is the only link Apply3DPropertyChange has back to the option a property
        // edits.
        KCSetPropertyItemId(p, row.id);
        grid.AppendIn(parent, p);
    }
    grid.SetSplitterLeft(true);
}

void Apply3DPropertyChange(wxPGProperty& p)
{
    CKalvornApp* app = KCGetApp();
    if (!app || !app->m_document)
        return;
    const int id = KCPropertyItemId(&p);
    // The background colour is taken from the colour property's value rather than from its text,
    // and an invalid colour is ignored.
    if (id == KC_3D_PROP_BACKGROUND) {
        if (auto* colour = dynamic_cast<wxSystemColourProperty*>(&p)) {
            const wxColour c = colour->GetVal().m_colour;
            if (c.IsOk())
                Apply3DBackground(*app, ColourValue(c));
        }
        return;
    }
    // Every other option is passed on as the property's text.
    std::u16string text = KCFromWx(p.GetValueAsString());
    // The change may rebuild the grid (the display mask refreshes the pane): the property is
    // touched only for the fill thickness, which does not.
    Apply3DTextChange(*app->m_document, *app, id, text);
    // The text goes by reference, so the property shows whatever text Apply3DTextChange leaves in
    // it.
    if (id == KC_3D_PROP_FILL_THICKNESS)
        p.SetValueFromString(KCWx(text));
}

// The slider of a light's brightness or of the texture scale (0..255); Cancel updates the views.
void EditSliderValue(CKalvornApp& app, int mode, int& value)
{
    // The dialog edits a value in 0..255. While the slider moves, m_live_step writes each position
    // into `value` and repaints all views.
    DlgSliderRecord r;
    r.m_mode = mode;
    r.m_min = 0.0;
    r.m_max = 255.0;
    r.m_value = value;
    r.m_document = app.m_document;
    // The dialog placement is shared with the application. Its validity is written back after the
    // dialog, so the next slider dialog finds it.
    r.m_placement = &app.KCDocShell::m_dlg_sl_placement;
    r.m_placement_valid = app.KCDocShell::m_dlg_sl_valid;
    // Values are rounded to the nearest integer: 127.5 becomes 128 and 127.4 becomes 127.
    r.m_live_step = [&app, &value](double v) {
        value = static_cast<int>(v + 0.5);
        app.UpdateAllViews(0);
    };
    // The live step has already overwritten `value`, so the starting value must be kept here to
    // undo on cancel.
    const int before = value;
    const int answer = app.m_document->RunDialog(r);
    app.KCDocShell::m_dlg_sl_valid = r.m_placement_valid;
    // Any answer other than OK restores the old value and repaints, undoing the live preview.
    if (answer != KC_IDOK) {
        value = before;
        app.UpdateAllViews(0);
        return;
    }
    value = static_cast<int>(r.m_value + 0.5);
    app.UpdateAllViews(0);
}

void Run3DCommand(CKalvornApp& app, const KC3DTreeAction& a)
{
    // Tree commands do nothing unless the 3D view mode is active.
    if (app.m_view_mode != KC_VIEW_MODE_3D)
        return;
    switch (a.command) {
    case KC3DCommand::LightBrightness:
        // The slider mode uses a.arg as it is, while the brightness slot uses only its lowest bit.
        EditSliderValue(app, kSliderLight1 + a.arg, app.m_light_brightness[a.arg & 1]);
        break;
    case KC3DCommand::TextureScale:
        EditSliderValue(app, kSliderTextureScale, app.m_texture_scale_x);
        // The y scale follows x, so the texture scale stays the same on both axes.
        app.m_texture_scale_y = app.m_texture_scale_x;
        break;
    case KC3DCommand::TakeViewTo3DPrint:
        if (KCNotifyUser(u"Ansicht in 3D-Druckansicht übernehmen ?", u"", KC_MB_YESNO) == KC_IDYES)
            app.UpdateAllViews(KC_HINT_3D_PICTURE);
        break;
    case KC3DCommand::SaveViewImage: {
        // The print picture is rebuilt before asking for a path, so the file shows the current
        // view.
        app.UpdateAllViews(KC_HINT_3D_PICTURE);
        const auto* ogl = static_cast<const BCOGL3D*>(app.m_3d_print_picture);
        KCFileDialogService* files = KCGetFileDialogService();
        if (!ogl || !files)
            break;
        KCFileDialogRequest request;
        request.m_save = true;
        request.m_default_ext = u"jpg";
        request.m_filter = u"JPEG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp|TIFF (*.tif)|*.tif|GIF (*.gif)|*.gif||";
        std::u16string path;
        // A failure notice appears only when a path was chosen and saving then failed; cancelling
        // the dialog stays silent.
        if (files->Ask(request, path) && !KC3DSavePicture(*ogl, path))
            KCNotifyUser(u"Das Bild konnte nicht gespeichert werden.");
        break;
    }
    case KC3DCommand::RenderMaterial:
        app.EditRenderMaterial(a.arg);
        break;
    default:
        break;
    }
}

}  // namespace

void KCRegister3DPanes()
{
    KCPaneBuilders b;
    // Without an application the tree is filled with a null document.
    b.m_fill_tree = [](wxTreeCtrl& tree) {
        CKalvornApp* app = KCGetApp();
        KCWxTree sink(tree);
        Fill3DTree(sink, app ? app->m_document : nullptr);
    };
    b.m_tree_select = [](int code, wxTreeCtrl& tree) {
        CKalvornApp* app = KCGetApp();
        if (!app || !app->m_document)
            return;
        const KC3DTreeAction a = On3DTreeSelect(static_cast<unsigned>(code), *app->m_document, *app);
        // The tree selection is cleared when the action asks for it, before the command runs.
        if (a.unselect) {
            KCWxTree sink(tree);
            sink.Unselect();
        }
        Run3DCommand(*app, a);
    };
    b.m_fill_properties = [](wxPropertyGrid& grid) { Fill3DPropertyGrid(grid); };
    b.m_apply_property = [](wxPGProperty& p) { Apply3DPropertyChange(p); };
    // The builders are moved into the registry entry for the 3D view mode.
    KCSetPaneBuilders(KC_VIEW_MODE_3D, std::move(b));
}
