// The print views' tree pane: the print task tree filled and run over the tree pane's window.

#include "app/CKalvornApp.h"
#include "app/KCDesignPanes.h"
#include "app/KCPrintPanes.h"
#include "app/panes/KCPrintTree.h"
#include "platform/ui/KCPaneBuilders.h"

void KCRegisterPrintPanes()
{
    // the properties of the print views, when registered, stay
    KCPaneBuilders b = KCGetPaneBuilders(KC_VIEW_MODE_PRINT);
    b.m_fill_tree = [](wxTreeCtrl& tree) {
        CKalvornApp* app = KCGetApp();
        KCWxTree sink(tree);
        FillPrintTree(sink, app ? app->m_doc.get() : nullptr);
    };
    b.m_tree_select = [](int code, wxTreeCtrl& tree) {
        CKalvornApp* app = KCGetApp();
        if (!app || !app->m_doc)
            return;
        KCWxTree sink(tree);
        OnPrintTreeSelect(sink, *app->m_doc, app->m_print_ops, code);
    };
    KCSetPaneBuilders(KC_VIEW_MODE_PRINT, std::move(b));
}
