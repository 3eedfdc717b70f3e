// Printing in the program under a display, to a private CUPS scheduler whose queue is the
// default: the desktop's page set-up dialog listing the queue, and the print task tree clicked.

#include <gtk/gtk.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <cups/cups.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CKalvornView.h"
#include "app/CMainFrame.h"
#include "app/COutputWnd.h"
#include "commands/DlgPrintRecord.h"
#include "commands/KCEditFrame.h"
#include "document/CKalvornDoc.h"
#include "document/DlgNewRecord.h"
#include "foundation/core/KCText.h"
#include "output/print/KCPageSetup.h"
#include "output/ui/KCGtkPageSetup.h"
#include "output/ui/PrintView.h"
#include "tests/output/ui/TabClick.h"
#include "tests/app/TreeFixture.h"
#include "tests/common/CupsScheduler.h"
#include "tests/common/TestData.h"
#include "views/design/EditView.h"
#include "views/view3d/OGL3DView.h"

namespace {

namespace fs = std::filesystem;

// A private scheduler with the queue "kcq" as its default, made the program's scheduler.
struct PrivateQueue {
    PrivateQueue() : scheduler(kctest::TempDir("ui-cups"))
    {
        EXPECT_TRUE(scheduler.Running());
        EXPECT_TRUE(scheduler.AddQueue("kcq", true));
        setenv("CUPS_SERVER", scheduler.Socket().c_str(), 1);
        cupsSetServer(scheduler.Socket().c_str());
    }
    ~PrivateQueue()
    {
        cupsSetServer(nullptr);
        unsetenv("CUPS_SERVER");
    }
    // The jobs of the queue that are completed.
    int CompletedJobs()
    {
        std::string out;
        kctest::RunProgram({"lpstat", "-h", scheduler.Socket(), "-W", "completed", "-o", "kcq"}, &out);
        int n = 0;
        for (std::size_t at = out.find("kcq-"); at != std::string::npos; at = out.find("kcq-", at + 1))
            ++n;
        return n;
    }
    kctest::CupsScheduler scheduler;
};

bool HasRow(const std::vector<std::string>& rows, const std::string& part)
{
    for (const std::string& r : rows)
        if (r.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(PageSetupDialog, ListsTheQueueAndAnswersThroughItsResponse)
{
    PrivateQueue queue;
    KCGtkPageSetup dialog;
    dialog.m_delay_ms = 2500;  // the printer list fills from the scheduler
    std::vector<std::string> rows;
    int answer = GTK_RESPONSE_CANCEL;
    bool any_printer = false;
    dialog.m_on_shown = [&](GtkDialog* d) {
        rows = KCPageSetupPrinterRows(d);
        fs::create_directories(KC_SHOTS_DIR);
        EXPECT_TRUE(KCSavePageSetupPicture(d, std::string(KC_SHOTS_DIR) + "/page_setup.png"));
        if (any_printer) {
            EXPECT_TRUE(KCPageSetupChooseRow(d, 0));
        }
        gtk_dialog_response(d, answer);
    };
    std::u16string printer = u"kcq";
    KCDevMode mode;
    mode.m_paper_id = KC_PAPER_A3;
    mode.m_orientation = 2;
    EXPECT_EQ(dialog.Run(printer, mode), 0);
    EXPECT_TRUE(HasRow(rows, "kcq")) << "rows: " << rows.size();
    EXPECT_EQ(printer, u"kcq");

    answer = GTK_RESPONSE_OK;
    EXPECT_EQ(dialog.Run(printer, mode), 1);
    EXPECT_EQ(printer, u"kcq") << "the slot's queue chosen in the list";
    EXPECT_EQ(mode.m_paper_id, KC_PAPER_A3);
    EXPECT_EQ(mode.m_orientation, 2);

    // the "any printer" row is the PDF-file printer
    any_printer = true;
    EXPECT_EQ(dialog.Run(printer, mode), 1);
    EXPECT_EQ(printer, KC_PDF_PRINTER_NAME);
}

// Answers the page set-up with the PDF-file printer.
class PdfPageSetup : public KCPageSetupDialog {
public:
    int Run(std::u16string& printer, KCDevMode&) override
    {
        ++runs;
        printer = KC_PDF_PRINTER_NAME;
        return 1;
    }
    int runs = 0;
};

class PrintingInTheProgram : public apptest::TreeFixture {
protected:
    void TearDown() override
    {
        TreeFixture::TearDown();
        KCSetTabViewFactory(0, {});
        KCSetTabViewFactory(1, {});
        KCSetTabViewFactory(3, {});
        KCSetPageSetupDialog(nullptr);
    }
    // The program with its design and print views (and the 3D view where asked), started.
    bool StartProgram(bool with_3d = false)
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterDesignView(*app);
        KCRegisterPrintView(*app);
        if (with_3d)
            KCRegister3DView(*app);
        const bool started = app->InitInstance({});
        kctest::Settle(100);
        return started;
    }
    void ClickPrintTab() { tabtest::ClickTab(*app->m_main_view, 1); }
    PrintView* View() { return dynamic_cast<PrintView*>(app->m_main_view->GetPage(1)); }
};

TEST_F(PrintingInTheProgram, TreeClicksPrintToTheQueueAndThenToPdfFiles)
{
    PrivateQueue queue;
    KCRegisterSystemPrinters();
    ASSERT_TRUE(StartProgram());
    ASSERT_EQ(app->m_printer[0].m_device_name, u"kcq") << "the default queue";
    const std::string project = kctest::TempDir("ui-project");
    app->m_doc->SetPathName(KCFromUtf8(project + "/treppe.kc6"), false);

    ClickPrintTab();
    ASSERT_EQ(app->m_view_mode, KC_VIEW_MODE_PRINT);
    const wxTreeItemId steps = Find("Stufenzuschnitte");
    ASSERT_TRUE(steps.IsOk());
    Click(steps);
    kctest::Settle(300);
    PrintContext& pc = app->m_doc->CurrentPrintContext();
    EXPECT_EQ(pc.m_view, PRINT_VIEW_STEPS);
    EXPECT_EQ(View()->Core().Title().substr(0, 8), u"Stufen (");
    apptest::SaveShot(&Frame(), "print_tree_steps.png");
    const int pages = pc.m_pages[PRINT_VIEW_STEPS].m_count;
    ASSERT_GE(pages, 1);

    // "Seiten drucken", answered "alles drucken": every page a job on the queue
    dialogs.m_scripts["DlgPrint"] = [](KCDialogRecord& r) {
        static_cast<DlgPrintRecord&>(r).m_print_all = 1;
        return static_cast<int>(KC_IDOK);
    };
    Click(Find("Seiten drucken"));
    EXPECT_TRUE(kctest::WaitFor([&] { return queue.CompletedJobs() == pages; }, 10000)) << queue.CompletedJobs();
    EXPECT_TRUE(fs::is_empty(project));

    // "Drucker 1" set to the PDF-file printer: the next print writes the pages beside the project
    PdfPageSetup setup;
    KCSetPageSetupDialog(&setup);
    Click(Find("Drucker 1"));
    EXPECT_EQ(setup.runs, 1);
    EXPECT_EQ(app->m_printer[0].m_device_name, KC_PDF_PRINTER_NAME);
    Click(Find("Seiten drucken"));
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(fs::exists(project + "/Stufen " + std::to_string(p) + "_" + std::to_string(pages) + ".pdf")) << p;
    EXPECT_EQ(queue.CompletedJobs(), pages) << "nothing more on the queue";
    EXPECT_TRUE(notifier.m_messages.empty());
}

// A drawing larger than the paper: the preview says so in one red line on the page, and
// "Seiten drucken" asks once, naming view and page; "Nein" writes nothing, "Ja" the page.
TEST_F(PrintingInTheProgram, ADrawingLargerThanThePaperIsToldAndAskedFor)
{
    ASSERT_TRUE(StartProgram());
    app->SetAppType(KC_KIND_SPIRAL_STAIR);
    kctest::Settle(100);
    ASSERT_EQ(app->m_printer[0].m_device_name, KC_PDF_PRINTER_NAME);
    const std::string project = kctest::TempDir("ui-large");
    app->m_doc->SetPathName(KCFromUtf8(project + "/treppe.kc6"), false);
    ClickPrintTab();
    ASSERT_EQ(app->m_view_mode, KC_VIEW_MODE_PRINT);
    auto red_pixels = [&](const std::string& shot) {
        apptest::SaveShot(View(), shot);
        const wxImage img = kctest::Screenshot(View());
        int n = 0;  // the text is smoothed: red and its paler shades
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x) {
                const std::uint32_t c = kctest::Rgb(img, x, y);
                n += (c >> 16) > 200 && ((c >> 8) & 0xFF) < 160 && (c & 0xFF) < 160;
            }
        return n;
    };

    struct Case {
        const char* item;
        const char* shot;
        bool told;
    };
    for (const Case& c : {Case{"Grundriss", "print_plan_too_large.png", true},
                          Case{"Stufenzuschnitte", "print_steps_fit.png", false}}) {
        SCOPED_TRACE(c.item);
        Click(Find(c.item));
        kctest::Settle(300);
        EXPECT_EQ(View()->Core().TooLarge(), c.told);
        const int red = red_pixels(c.shot);
        if (c.told) {
            EXPECT_GT(red, 100) << "the red line";
        } else {
            EXPECT_LT(red, 20);
        }
    }

    Click(Find("Grundriss"));
    kctest::Settle(300);
    dialogs.m_scripts["DlgPrint"] = [](KCDialogRecord& r) {
        static_cast<DlgPrintRecord&>(r).m_print_all = 1;
        return static_cast<int>(KC_IDOK);
    };
    notifier.m_answer = KC_IDNO;
    Click(Find("Seiten drucken"));
    kctest::Settle(300);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].type, KC_MB_YESNO);
    EXPECT_EQ(KCToUtf8(notifier.m_messages[0].text),
              "Grundriss, Seite 1: Die Zeichnung ist größer als das Blatt: kleineren Maßstab oder größeres Papier "
              "wählen.\nTrotzdem drucken?");
    EXPECT_TRUE(fs::is_empty(project));
    notifier.m_answer = KC_IDYES;
    Click(Find("Seiten drucken"));
    kctest::Settle(300);
    EXPECT_EQ(notifier.m_messages.size(), 2u);
    EXPECT_TRUE(fs::exists(project + "/Grundriss 1_1.pdf"));
}

// The bytes of a picture.
std::vector<std::uint8_t> PixelsOf(const KCPicture& p)
{
    return p.m_bgr ? std::vector<std::uint8_t>(p.m_bgr, p.m_bgr + p.m_stride * p.m_height)
                   : std::vector<std::uint8_t>();
}

// Saves a picture as a PNG among the screenshots.
void SavePicture(const KCPicture& p, const std::string& name)
{
    if (!p.m_bgr)
        return;
    wxImage img(p.m_width, p.m_height);
    for (int y = 0; y < p.m_height; ++y)
        for (int x = 0; x < p.m_width; ++x) {
            const std::uint8_t* px = p.m_bgr + (p.m_height - 1 - y) * p.m_stride + 3 * x;
            img.SetRGB(x, y, px[2], px[1], px[0]);
        }
    fs::create_directories(KC_SHOTS_DIR);
    img.SaveFile(wxString::FromUTF8(std::string(KC_SHOTS_DIR) + "/" + name), wxBITMAP_TYPE_PNG);
}

// The share of the bytes of two pictures of one size that differ by more than a quarter of their
// range (1 when the sizes differ).
double DifferingShare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1.0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += std::abs(a[i] - b[i]) > 64;
    return static_cast<double>(n) / static_cast<double>(a.size());
}

// A printed PDF page as a picture (pdftoppm at 40 dots per inch); empty when it cannot be read.
wxImage PdfPage(const fs::path& pdf)
{
    const fs::path stem = pdf.parent_path() / (pdf.stem().string() + "-raster");
    if (kctest::RunProgram({"pdftoppm", "-r", "40", "-singlefile", "-png", pdf.string(), stem.string()}) != 0)
        return wxImage();
    return wxImage(wxString::FromUTF8(stem.string() + ".png"), wxBITMAP_TYPE_PNG);
}

double DifferingShare(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return 1.0;
    std::vector<std::uint8_t> pa(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3);
    std::vector<std::uint8_t> pb(b.GetData(), b.GetData() + b.GetWidth() * b.GetHeight() * 3);
    return DifferingShare(pa, pb);
}

// Stair after stair through "Datei" "Neu" (and one edit in the design view): the 3D print page
// shows the stair of the project, not the one the 3D tab showed last, and "Seiten drucken" to
// the PDF-file printer writes that stair. The page's picture is the one the 3D tab gives when
// it is visited and left again.
TEST_F(PrintingInTheProgram, ThreeDPageShowsTheCurrentStair)
{
    struct Stair {
        const char* name;
        int kind, flights;  // kind 0: the stair before turned the other way in the design view
    };
    Stair now{"zwei Läufe", KC_KIND_STAIR, 2};
    dialogs.m_scripts["DlgNew"] = [&now](KCDialogRecord& r) {
        auto& d = static_cast<DlgNewRecord&>(r);
        d.m_stair_kind = now.kind;
        d.m_nflights = now.flights;
        return static_cast<int>(KC_IDOK);
    };
    dialogs.m_scripts["DlgPrint"] = [](KCDialogRecord& r) {
        static_cast<DlgPrintRecord&>(r).m_print_all = 1;
        return static_cast<int>(KC_IDOK);
    };
    ASSERT_TRUE(StartProgram(true));
    ASSERT_EQ(app->m_printer[0].m_device_name, KC_PDF_PRINTER_NAME);
    const fs::path project = kctest::TempDir("ui-3d-page");
    app->m_doc->SetPathName(KCFromUtf8((project / "treppe.kc6").string()), false);
    const fs::path printed = project / "3D-Ansicht 1_1.pdf";

    // "Druckansichten", "3D-Ansicht": the page's picture and its screenshot
    auto show_3d_page = [&](const std::string& shot) {
        ClickPrintTab();
        Click(Find("3D-Ansicht"));
        kctest::Settle(300);
        EXPECT_EQ(app->m_doc->CurrentPrintContext().m_view, PRINT_VIEW_3D);
        apptest::SaveShot(View(), shot);
        return PixelsOf(app->m_3d_picture);
    };
    // "Seiten drucken" to the PDF-file printer: the printed page as a picture
    auto print_page = [&](const std::string& name) {
        fs::remove(printed);
        Click(Find("Seiten drucken"));
        kctest::Settle(200);
        EXPECT_TRUE(fs::exists(printed)) << name;
        const fs::path kept = project / (name + ".pdf");
        fs::rename(printed, kept);
        return PdfPage(kept);
    };

    std::vector<std::uint8_t> before;
    wxImage before_printed;
    const Stair stairs[] = {now,
                            {"andersherum", 0, 0},
                            {"ein Lauf", KC_KIND_STAIR, 1},
                            {"drei Läufe, rechteckige Stufen", KC_KIND_RECT_STAIR, 3},
                            {"Spindeltreppe", KC_KIND_SPIRAL_STAIR, 1}};
    int k = 0;
    for (const Stair& stair : stairs) {
        SCOPED_TRACE(stair.name);
        const std::string tag = "print_3d_page_" + std::to_string(k++);
        if (k > 1 && stair.kind) {
            now = stair;
            app->m_doc->SetModifiedFlag(0);
            app->OnFileNew();  // "Datei", "Neu"
            kctest::Settle(200);
            ASSERT_EQ(app->m_app_type, stair.kind);
            // the new project is saved beside the first, where the PDF pages go
            app->m_doc->SetPathName(KCFromUtf8((project / "treppe.kc6").string()), false);
        } else if (!stair.kind) {
            app->m_main_view->SetActiveTab(0);
            kctest::Settle(100);
            ACStair* turned = app->m_doc->GetStairRef()->m_stair;
            ASSERT_NE(turned, nullptr);
            const int direction = turned->m_info.m_direction;
            ASSERT_EQ(app->m_doc->SetDirection(-direction), KC_CMD_DONE);
            ASSERT_EQ(turned->m_info.m_direction, -direction);
        }
        const std::vector<std::uint8_t> page = show_3d_page(tag + ".png");
        SavePicture(app->m_3d_picture, tag + "_picture.png");
        ASSERT_FALSE(page.empty());
        const wxImage page_printed = print_page(tag);
        ASSERT_TRUE(page_printed.IsOk());
        if (!before.empty()) {
            EXPECT_GT(DifferingShare(page, before), 0.01) << "the page shows the stair before";
            EXPECT_GT(DifferingShare(page_printed, before_printed), 0.005) << "the stair before printed";
        }
        // the picture the 3D tab gives of this stair, and the page printed then
        app->m_main_view->SetActiveTab(3);
        kctest::Settle(500);
        app->m_main_view->SetActiveTab(1);
        kctest::Settle(300);
        const std::vector<std::uint8_t> fresh = PixelsOf(app->m_3d_picture);
        SavePicture(app->m_3d_picture, tag + "_picture_3d_tab.png");
        // (the texture's scale is the tab's own once it painted: shades may differ a little)
        EXPECT_LT(DifferingShare(page, fresh), 0.01) << "the page and the 3D tab show the stair alike";
        EXPECT_LT(DifferingShare(print_page(tag + "_after_3d_tab"), page_printed), 0.005);
        std::cout << tag << ": differs from the stair before " << DifferingShare(page, before) << ", printed "
                  << DifferingShare(page_printed, before_printed) << "; from the 3D tab's "
                  << DifferingShare(page, fresh) << std::endl;
        before = page;
        before_printed = page_printed;
    }
    EXPECT_TRUE(notifier.m_messages.empty());
}

// A queue gone (deleted while the print tab was shown, or before the tab was first opened):
// "Seiten drucken" tells it in one message, and the error list gains one line with it; the scale
// changed afterwards tells nothing more; the next print tells it once again.
TEST_F(PrintingInTheProgram, AQueueGoneIsToldOncePerPrint)
{
    for (const bool before_tab : {false, true}) {
        SCOPED_TRACE(before_tab ? "gone before the tab" : "gone while shown");
        PrivateQueue queue;
        KCRegisterSystemPrinters();
        ASSERT_TRUE(StartProgram());
        ASSERT_EQ(app->m_printer[0].m_device_name, u"kcq");
        const std::string told = "Der Drucker kcq wurde nicht gefunden";
        auto messages = [&] {
            return std::count_if(notifier.m_messages.begin(), notifier.m_messages.end(),
                                 [&](const auto& m) { return KCToUtf8(m.text) == told; });
        };
        auto error_lines = [&] {
            const COutputList* list = Frame().m_wnd_output->List(KCOutputList::Errors);
            int n = 0;
            for (unsigned i = 0; i < list->GetCount(); ++i)
                n += list->GetString(i).utf8_string() == told;
            return n;
        };
        if (before_tab)
            ASSERT_TRUE(queue.scheduler.DeleteQueue("kcq"));
        ClickPrintTab();
        Click(Find("Stufenzuschnitte"));
        kctest::Settle(300);
        EXPECT_EQ(messages(), before_tab ? 1 : 0) << "the view shown on a queue gone says it once";
        if (!before_tab)
            ASSERT_TRUE(queue.scheduler.DeleteQueue("kcq"));
        dialogs.m_scripts["DlgPrint"] = [](KCDialogRecord& r) {
            static_cast<DlgPrintRecord&>(r).m_print_all = 1;
            return static_cast<int>(KC_IDOK);
        };
        for (const char* scale : {"1 : 25", "1 : 20"}) {
            SCOPED_TRACE(scale);
            const auto before = messages();
            Click(Find("Seiten drucken"));
            kctest::Settle(300);
            EXPECT_EQ(messages(), before + 1) << "one message a print";
            EXPECT_EQ(error_lines(), messages()) << "each message once in the error list";
            wxPGProperty* row = Row("Maßstab >");
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(Grid().ChangePropertyValue(row, wxString::FromUTF8(scale)));
            kctest::Settle(400);
            EXPECT_EQ(KCFormatString(u"1 : %d", app->m_doc->CurrentPrintContext().m_scale), KCFromUtf8(scale));
            EXPECT_EQ(messages(), before + 1) << "nothing more at the scale change";
            EXPECT_EQ(error_lines(), messages());
        }
        EXPECT_EQ(queue.CompletedJobs(), 0);
        Close();
        notifier.m_messages.clear();
    }
}

}  // namespace
