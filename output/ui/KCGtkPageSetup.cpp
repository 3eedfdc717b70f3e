/*
 * Runs the GTK page set-up dialog for a printer slot. It seeds the dialog with the slot's printer,
 * paper and orientation, and polls the dialog's printer combo on a timer to preselect the slot's
 * printer. On OK it reads back the active row's printer, or the PDF-file printer for a row without
 * one, together with the paper and the orientation. The dialog's inner printer list is found by
 * walking its widget tree for a combo with a string and an object column. Helpers list and choose
 * rows and save a picture of the dialog, and a registration function installs a CUPS backend and
 * this dialog as function statics.
 */
#include "output/ui/KCGtkPageSetup.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <wx/app.h>
#include <wx/toplevel.h>

#include <vector>

#include "foundation/core/KCText.h"
#include "output/print/cups/KCCupsPrinter.h"

namespace {

// Bundles the dialog with a pointer to the caller's callback so that one timeout source reaches
// both; it lives on Run's stack, which is why Run removes the source before returning.
struct ShownHook {
    GtkDialog* dialog;
    std::function<void(GtkDialog*)>* call;
};

gboolean CallShown(gpointer data)
{
    auto* hook = static_cast<ShownHook*>(data);
    (*hook->call)(hook->dialog);
    // Returning G_SOURCE_REMOVE makes the hook fire once.
    return G_SOURCE_REMOVE;
}

// Walks depth-first, so combos are collected in container order and PrinterCombo takes the first
// match in that order; the list from gtk_container_get_children belongs to the caller and is freed
// after the recursion.
void FindCombos(GtkWidget* w, std::vector<GtkComboBox*>& out)
{
    if (GTK_IS_COMBO_BOX(w))
        out.push_back(GTK_COMBO_BOX(w));
    if (GTK_IS_CONTAINER(w)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* c = children; c; c = c->next)
            FindCombos(GTK_WIDGET(c->data), out);
        g_list_free(children);
    }
}

// The dialog's printer list: the first combo whose rows are a text and an object (the printer;
// none on the "any printer" row).
GtkComboBox* PrinterCombo(GtkWidget* dialog)
{
    std::vector<GtkComboBox*> combos;
    FindCombos(dialog, combos);
    for (GtkComboBox* combo : combos) {
        GtkTreeModel* model = gtk_combo_box_get_model(combo);
        // Only the column layout is tested, not a widget name: column 0 must hold strings and
        // column 1 a GObject type, which a plain text combo would not have.
        if (model && gtk_tree_model_get_n_columns(model) >= 2 && gtk_tree_model_get_column_type(model, 0) == G_TYPE_STRING &&
            g_type_is_a(gtk_tree_model_get_column_type(model, 1), G_TYPE_OBJECT))
            return combo;
    }
    return nullptr;
}

// The printer of a row; null for the "any printer" row.
GtkPrinter* RowPrinter(GtkTreeModel* model, GtkTreeIter* it)
{
    GObject* object = nullptr;
    gtk_tree_model_get(model, it, 1, &object, -1);
    GtkPrinter* printer = object && GTK_IS_PRINTER(object) ? GTK_PRINTER(object) : nullptr;
    // gtk_tree_model_get adds a reference to object values, so it is dropped at once; the returned
    // pointer stays valid only while the row stays in the model.
    if (object)
        g_object_unref(object);
    return printer;  // the model keeps it alive
}

// Chooses the slot's printer once the list shows it, unless another printer was chosen; the
// slot's paper and orientation are put back while the printer's own page set-up arrives.
struct Preselect {
    GtkWidget* dialog;
    GtkPageSetup* setup;
    std::string name;
    // Counts polls made while no matching row was found.
    int tries = 0;
    // Ticks still left for putting the slot's page set-up back after its printer was chosen.
    int reapply = 0;
};

gboolean TryPreselect(gpointer data)
{
    auto* pre = static_cast<Preselect*>(data);
    if (pre->reapply > 0) {
        gtk_page_setup_unix_dialog_set_page_setup(GTK_PAGE_SETUP_UNIX_DIALOG(pre->dialog), pre->setup);
        // After a match the slot's set-up is applied on each of the next 10 ticks, about half a
        // second at the 50 ms interval.
        return --pre->reapply > 0 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    }
    GtkComboBox* combo = PrinterCombo(pre->dialog);
    GtkTreeModel* model = combo ? gtk_combo_box_get_model(combo) : nullptr;
    if (model) {
        GtkTreeIter active;
        if (gtk_combo_box_get_active_iter(combo, &active) && RowPrinter(model, &active))
            return G_SOURCE_REMOVE;  // a printer is chosen already
        GtkTreeIter it;
        for (gboolean valid = gtk_tree_model_get_iter_first(model, &it); valid; valid = gtk_tree_model_iter_next(model, &it)) {
            GtkPrinter* printer = RowPrinter(model, &it);
            if (printer && pre->name == gtk_printer_get_name(printer)) {
                gtk_combo_box_set_active_iter(combo, &it);
                pre->reapply = 10;
                return G_SOURCE_CONTINUE;
            }
        }
    }
    // Gives up after 100 polls, about 5 seconds at 50 ms, when the printer never appears in the
    // list.
    return ++pre->tries < 100 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

}  // namespace

int KCGtkPageSetup::Run(std::u16string& printer, KCDevMode& mode)
{
    GtkWindow* parent = nullptr;
    // Without an app or top window the dialog gets no parent.
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr)
        parent = GTK_WINDOW(gtk_widget_get_toplevel(top->GetHandle()));
    GtkWidget* widget = gtk_page_setup_unix_dialog_new("Drucker einrichten", parent);
    auto* dialog = GTK_PAGE_SETUP_UNIX_DIALOG(widget);

    GtkPrintSettings* settings = gtk_print_settings_new();
    // The PDF-file printer and an empty name leave the settings without a printer; no preselect
    // timer starts for them either.
    if (printer != KC_PDF_PRINTER_NAME && !printer.empty())
        gtk_print_settings_set_printer(settings, KCToUtf8(printer).c_str());
    gtk_page_setup_unix_dialog_set_print_settings(dialog, settings);
    GtkPageSetup* setup = gtk_page_setup_new();
    // A paper id without a PWG name keeps GTK's default paper.
    if (const char* pwg = KCGetPaperPwgName(mode.m_paper_id)) {
        GtkPaperSize* size = gtk_paper_size_new(pwg);
        gtk_page_setup_set_paper_size(setup, size);
        gtk_paper_size_free(size);
    }
    // Orientation 2 means landscape; any other value gives portrait.
    gtk_page_setup_set_orientation(setup, mode.m_orientation == 2 ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                                  : GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_unix_dialog_set_page_setup(dialog, setup);

    // pre and hook live in this frame and the timers hold their addresses, so both sources are
    // removed below before the frame ends.
    Preselect pre{widget, setup, KCToUtf8(printer)};
    guint preselect = 0;
    if (printer != KC_PDF_PRINTER_NAME && !printer.empty())
        preselect = g_timeout_add(50, TryPreselect, &pre);
    ShownHook hook{GTK_DIALOG(widget), &m_on_shown};
    guint source = 0;
    if (m_on_shown)
        source = g_timeout_add(static_cast<guint>(m_delay_ms > 0 ? m_delay_ms : 1), CallShown, &hook);
    const int response = gtk_dialog_run(GTK_DIALOG(widget));
    // A source that returned G_SOURCE_REMOVE no longer exists, so each id is looked up before it
    // is removed.
    for (guint id : {source, preselect})
        if (id && g_main_context_find_source_by_id(nullptr, id))
            g_source_remove(id);

    int ok = 0;
    if (response == GTK_RESPONSE_OK) {
        GtkPageSetup* chosen = gtk_page_setup_unix_dialog_get_page_setup(dialog);
        // the row chosen; the "any printer" row names no printer: the PDF-file printer
        GtkComboBox* combo = PrinterCombo(widget);
        GtkTreeIter active;
        GtkPrinter* row_printer = combo && gtk_combo_box_get_active_iter(combo, &active)
                                      ? RowPrinter(gtk_combo_box_get_model(combo), &active)
                                      : nullptr;
        // A missing combo, no active row or the row without a printer all give the PDF-file
        // printer.
        printer = row_printer ? KCFromUtf8(gtk_printer_get_name(row_printer)) : std::u16string(KC_PDF_PRINTER_NAME);
        if (chosen) {
            GtkPaperSize* size = gtk_page_setup_get_paper_size(chosen);
            // A result of 0 (no paper size or no match) leaves the slot's paper id unchanged.
            const int paper = size ? KCPaperFromSize(gtk_paper_size_get_width(size, GTK_UNIT_MM),
                                                     gtk_paper_size_get_height(size, GTK_UNIT_MM), 1.5)
                                   : 0;
            if (paper != 0)
                mode.m_paper_id = static_cast<std::int16_t>(paper);
            // Reverse landscape also becomes 2; portrait and reverse portrait become 1.
            mode.m_orientation = gtk_page_setup_get_orientation(chosen) == GTK_PAGE_ORIENTATION_LANDSCAPE ||
                                         gtk_page_setup_get_orientation(chosen) == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE
                                     ? 2
                                     : 1;
        }
        ok = 1;
    }
    // The setup and settings objects created above are released only after the dialog is
    // destroyed.
    gtk_widget_destroy(widget);
    g_object_unref(setup);
    g_object_unref(settings);
    return ok;
}

std::vector<std::string> KCPageSetupPrinterRows(GtkDialog* dialog)
{
    std::vector<std::string> rows;
    GtkComboBox* combo = PrinterCombo(GTK_WIDGET(dialog));
    GtkTreeModel* model = combo ? gtk_combo_box_get_model(combo) : nullptr;
    if (!model)
        return rows;
    GtkTreeIter it;
    for (gboolean valid = gtk_tree_model_get_iter_first(model, &it); valid; valid = gtk_tree_model_iter_next(model, &it)) {
        gchar* text = nullptr;
        gtk_tree_model_get(model, &it, 0, &text, -1);
        // Column 0 is the row's text; gtk_tree_model_get returns a copy of it, freed with g_free,
        // and a null text becomes an empty row.
        rows.emplace_back(text ? text : "");
        g_free(text);
    }
    return rows;
}

bool KCPageSetupChooseRow(GtkDialog* dialog, int row)
{
    GtkComboBox* combo = PrinterCombo(GTK_WIDGET(dialog));
    GtkTreeModel* model = combo ? gtk_combo_box_get_model(combo) : nullptr;
    // The count with a null parent is the number of top-level rows, so for 3 rows only 0, 1 and 2
    // pass.
    if (!model || row < 0 || row >= gtk_tree_model_iter_n_children(model, nullptr))
        return false;
    gtk_combo_box_set_active(combo, row);
    return true;
}

bool KCSavePageSetupPicture(GtkDialog* dialog, const std::string& path)
{
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(dialog));
    // A dialog that has no GdkWindow yet gives false.
    if (!window)
        return false;
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window), gdk_window_get_height(window));
    if (!pixbuf)
        return false;
    const bool ok = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr) != 0;
    g_object_unref(pixbuf);
    return ok;
}

void KCRegisterSystemPrinters()
{
    // Function statics keep the registered pointers valid for the rest of the program; a second
    // call hands the same objects over again.
    static KCCupsBackend cups;
    static KCGtkPageSetup page_setup;
    KCAddPrinterBackend(&cups);
    KCSetPageSetupDialog(&page_setup);
}
