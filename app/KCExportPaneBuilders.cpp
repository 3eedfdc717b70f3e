/*
 * Fills the export view's tree and property grid and runs their clicks and edits. Each builder
 * fetches the application's document when it runs, wraps the wx control in a sink adapter from
 * KCDesignPanes.h and hands both to the export pane functions. The tree, selection and edit
 * builders do nothing without a document.
 */
#include "app/KCExportPaneBuilders.h"

#include <wx/propgrid/propgrid.h>

#include "app/CKalvornApp.h"
#include "app/CPropertiesWnd.h"
#include "app/KCDesignPanes.h"
#include "app/panes/KCExportPanes.h"
#include "document/CKalvornDoc.h"
#include "output/KCCadPrograms.h"
#include "platform/ui/KCPaneBuilders.h"

namespace {

CKalvornDoc* Document()
{
    CKalvornApp* app = KCGetApp();
    return app ? app->m_doc.get() : nullptr;
}

}  // namespace

void KCRegisterExportPanes()
{
    const KCPaneBuilders& now = KCGetPaneBuilders(KC_VIEW_MODE_EXPORT);
    // Any one builder already set keeps all four as they are.
    if (now.m_fill_tree || now.m_tree_select || now.m_fill_properties || now.m_apply_property)
        return;
    KCPaneBuilders b;
    b.m_fill_tree = [](wxTreeCtrl& tree) {
        CKalvornDoc* doc = Document();
        if (!doc)
            return;
        // the programs are looked for at every build, with a record of their own
        CadProgramPaths paths;
        // The count this search returns is what FillExportTree gets.
        const int programs = GetAvailableCadPrograms(paths, KCCadSettingsOfMachine());
        KCWxTree sink(tree);
        FillExportTree(sink, doc, programs);
    };
    b.m_tree_select = [](int code, wxTreeCtrl& tree) {
        CKalvornDoc* doc = Document();
        if (!doc)
            return;
        KCWxTree sink(tree);
        OnExportTreeSelect(code, sink, *doc);
    };
    b.m_fill_properties = [](wxPropertyGrid& grid) {
        KCWxGrid sink(grid);
        // Runs also without a document, which reaches FillExportPropertyGrid as null.
        FillExportPropertyGrid(sink, Document());
        FitPropertyColumns(grid);
    };
    b.m_apply_property = [](wxPGProperty& p) {
        CKalvornDoc* doc = Document();
        if (!doc)
            return;
        KCWxRow row(p);
        ApplyExportPropertyChange(row, *doc);
    };
    KCSetPaneBuilders(KC_VIEW_MODE_EXPORT, std::move(b));
}
