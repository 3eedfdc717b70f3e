/*
 * Builds the start page from a fixed item table, paints its background and pictures, and passes
 * clicks on pictures, labels and the update box to KCStartPage, which holds all the state. After
 * each call to the page, ShowPage copies the page's texts back into the controls, and the dialog
 * closes as soon as the page says the launcher ends. Work that the page hands over runs on one
 * worker thread, and its completion comes back on the window's thread through CallAfter. The page
 * is stopped and the worker joined before the dialog is destroyed.
 */
#include "launcher/ui/CKalvornStartDlg.h"

#include "foundation/core/KCText.h"
#include "launcher/ui/KCLauncherPictures.h"
#include "launcher/ui/UpdateDlg.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>

#include <gtk/gtk.h>

namespace {

using D = CKalvornStartDlg;
// Style shared by every label listed in kChoices, the labels a click on which chooses something.
constexpr unsigned kNotify = KC_DS_NOTIFY | KC_DS_CENTER;

// Each row gives id, kind, first text, position, size and style. Every label and button text here,
// the "4.5.1" included, is replaced by ShowPage during OnInitDialog.
const KCDlgItem kItems[] = {
    {D::ID_OPEN_PROJECT, KCDlgKind::Label, u"vorhandenes Projekt öffnen", 355, 282, 53, 16, kNotify | KC_DS_DISABLED},
    {KC_IDCANCEL, KCDlgKind::Button, u"Beenden", 433, 282, 54, 15},
    {D::ID_OPEN_ICON, KCDlgKind::StaticPicture, u"", 364, 258, 21, 20},
    {D::ID_STANDARD_PICTURE, KCDlgKind::StaticPicture, u"", 180, 205, 53, 72},
    {D::ID_SPIRAL_PICTURE, KCDlgKind::StaticPicture, u"", 250, 209, 53, 68, KC_DS_HIDDEN | KC_DS_DISABLED},
    {D::ID_MEASUREMENT_PICTURE, KCDlgKind::StaticPicture, u"", 309, 198, 45, 74, KC_DS_HIDDEN | KC_DS_DISABLED},
    // The text under the stair picture takes three lines where the language needs them (as the
    // manual's text does).
    {D::ID_STANDARD, KCDlgKind::Label, u"KALVORN Standardtreppe", 177, 279, 60, 24, kNotify},
    {D::ID_SPIRAL, KCDlgKind::Label, u"KALVORN Spindeltreppe", 250, 292, 60, 16, kNotify | KC_DS_HIDDEN | KC_DS_DISABLED},
    {D::ID_MEASUREMENT, KCDlgKind::Label, u"KALVORN Aufmass", 317, 279, 60, 16, kNotify | KC_DS_HIDDEN | KC_DS_DISABLED},
    {D::ID_VERSION, KCDlgKind::Label, u"4.5.1", 447, 11, 40, 10},
    {D::ID_MANUAL_PICTURE, KCDlgKind::StaticPicture, u"", 182, 93, 57, 73},
    {D::ID_MANUAL, KCDlgKind::Label, u"KALVORN Handbuch", 177, 169, 60, 24, kNotify},
    {D::ID_GUIDE_PICTURE, KCDlgKind::StaticPicture, u"", 250, 93, 52, 68, KC_DS_HIDDEN | KC_DS_DISABLED},
    {D::ID_RAILING_GUIDE, KCDlgKind::Label, u"Kurzanleitung Geländermodul", 247, 169, 60, 24,
     kNotify | KC_DS_HIDDEN | KC_DS_DISABLED},
    {D::ID_CHECK_BOX, KCDlgKind::CheckBox, u"beim Start auf Updates prüfen", 353, 42, 131, 16, KC_DS_AUTO},
    {D::ID_VERSION_LABEL, KCDlgKind::Label, u"installierte Version:", 353, 11, 74, 9},
    {D::ID_MESSAGE, KCDlgKind::Label, u"", 353, 24, 131, 16},
    {D::ID_NOTES, KCDlgKind::Label, u"", 353, 74, 131, 137},
};

struct PictureOf {
    int id;
    KCLauncherPicture picture;
};
// Each picture is drawn in OnInitDialog at the size of its item's rectangle, so nothing is scaled
// afterwards.
const PictureOf kPictures[] = {
    {D::ID_OPEN_ICON, KCLauncherPicture::OpenProject},
    {D::ID_STANDARD_PICTURE, KCLauncherPicture::StandardStairs},
    {D::ID_SPIRAL_PICTURE, KCLauncherPicture::SpiralStairs},
    {D::ID_MEASUREMENT_PICTURE, KCLauncherPicture::Measurement},
    {D::ID_MANUAL_PICTURE, KCLauncherPicture::Manual},
    {D::ID_GUIDE_PICTURE, KCLauncherPicture::RailingGuide},
};

// The choices: each picture and text that reports a click, and what it chooses.
struct ChoiceOf {
    int id;
    int choice;
};
// A picture and its label map to the same choice, so a click on either one chooses it.
const ChoiceOf kChoices[] = {
    {D::ID_OPEN_ICON, KC_CHOICE_OPEN_PROJECT},    {D::ID_OPEN_PROJECT, KC_CHOICE_OPEN_PROJECT},
    {D::ID_STANDARD_PICTURE, KC_CHOICE_STANDARD}, {D::ID_STANDARD, KC_CHOICE_STANDARD},
    {D::ID_SPIRAL_PICTURE, KC_CHOICE_SPIRAL},     {D::ID_SPIRAL, KC_CHOICE_SPIRAL},
    {D::ID_MEASUREMENT_PICTURE, KC_CHOICE_MEASUREMENT}, {D::ID_MEASUREMENT, KC_CHOICE_MEASUREMENT},
    {D::ID_MANUAL_PICTURE, KC_CHOICE_MANUAL},     {D::ID_MANUAL, KC_CHOICE_MANUAL},
    {D::ID_GUIDE_PICTURE, KC_CHOICE_RAILING_GUIDE}, {D::ID_RAILING_GUIDE, KC_CHOICE_RAILING_GUIDE},
};

std::u16string U(const std::string& utf8)
{
    return KCFromUtf8(utf8);
}

// Line ends as a label shows them.
std::string Lines(std::string text)
{
    // Erases the '\r' of each CRLF and resumes at the same index, which now holds the '\n', so
    // "a\r\n\r\nb" becomes "a\n\nb"; a lone '\r' is kept.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

}  // namespace

CKalvornStartDlg::CKalvornStartDlg(KCStartPage& page) : KCDialog(u"", 500, 309, kItems), m_page(page)
{
    // a caption bar without system menu
    SetFrameStyle(wxCAPTION);
}

CKalvornStartDlg::~CKalvornStartDlg()
{
    // Joining here keeps the worker thread, which captures `this`, from running on after the
    // dialog is gone.
    StopCheck();
}

void CKalvornStartDlg::StopCheck()
{
    // The page is told to stop before the join, so the join waits for a check that is ending
    // rather than one that runs to completion.
    m_page.Stop();
    if (m_worker.joinable())
        m_worker.join();
}

void CKalvornStartDlg::RunBeside(std::function<void()> work, std::function<void()> done)
{
    // Assigning to a std::thread that is still joinable calls std::terminate, so the earlier
    // worker must be joined before the new one is stored.
    if (m_worker.joinable())
        m_worker.join();  // the previous check has delivered its result already
    m_worker = std::thread([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        // Back on the window's thread; a page closed meanwhile drops the call with its window.
        CallAfter([this, done = std::move(done)] {
            // The result is shown, and the launcher possibly ended, only on the window's thread,
            // the same way the other handlers do it.
            done();
            ShowPage();
            if (m_page.EndsLauncher())
                EndDialog(KC_IDCANCEL);
        });
    });
}

bool CKalvornStartDlg::OnInitDialog()
{
    SetIcon(KCStartIcon());
    // The page's own background; every control black on white.
    const wxSize size = GetClientSize();
    // Drawn once, at the client size the dialog has at this point.
    m_background = KCDrawStartBackground(size.x, size.y);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.DrawBitmap(m_background, 0, 0);
    });
    for (const KCDlgItem& row : kItems) {
        // The cancel button keeps its default colours; every other item is set to black on white.
        if (row.id == KC_IDCANCEL)
            continue;
        if (wxWindow* w = GetItem(row.id)) {
            w->SetBackgroundColour(*wxWHITE);
            w->SetForegroundColour(*wxBLACK);
        }
    }
    for (const PictureOf& p : kPictures) {
        const wxRect r = GetItemRect(p.id);
        SetItemBitmap(p.id, KCDrawLauncherPicture(p.picture, r.width, r.height));
    }
    // The box's text breaks into lines at its width, as the page's other texts do.
    if (auto* box = dynamic_cast<wxCheckBox*>(GetItem(ID_CHECK_BOX)))
        if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(box->GetHandle())); label && GTK_IS_LABEL(label)) {
            gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
            gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
        }
    for (const ChoiceOf& c : kChoices)
        BindClick(c.id, [this, choice = c.choice] { OnChoice(choice); });
    BindClick(ID_CHECK_BOX, [this] { OnUpdateCheckBox(); });

    // The page's own start may already end the launcher; the controls are filled first and the
    // dialog then closes at once.
    m_page.OnInitDialog(*this);
    ShowPage();
    if (m_page.EndsLauncher())
        EndDialog(KC_IDCANCEL);
    return true;
}

void CKalvornStartDlg::ShowPage()
{
    const KCPageTexts& t = m_page.Texts();
    SetItemText(ID_OPEN_PROJECT, U(t.open_project));
    SetItemText(ID_STANDARD, U(t.standard));
    SetItemText(ID_SPIRAL, U(t.spiral));
    SetItemText(ID_MEASUREMENT, U(t.measurement));
    SetItemText(ID_MANUAL, U(t.manual));
    SetItemText(ID_RAILING_GUIDE, U(t.railing_guide));
    SetItemText(ID_VERSION_LABEL, U(t.version_label));
    SetItemText(ID_CHECK_BOX, U(t.check_box));
    SetItemText(KC_IDCANCEL, U(t.exit));
    SetCheck(ID_CHECK_BOX, m_page.CheckBoxTicked() ? 1 : 0);
    SetItemText(ID_VERSION, U(m_page.Values().version));
    SetItemText(ID_MESSAGE, U(m_page.Message()));
    SetItemText(ID_NOTES, U(Lines(m_page.Notes())));
}

void CKalvornStartDlg::OnChoice(int choice)
{
    // A false answer leaves the dialog open with the page's message shown; otherwise the page is
    // stopped before the dialog ends with OK.
    if (!m_page.Choose(choice)) {
        ShowPage();  // a manual that is not installed: the page says so and stays
        return;
    }
    m_page.Stop();
    EndDialog(KC_IDOK);
}

void CKalvornStartDlg::OnCancel()
{
    m_page.Stop();
    EndDialog(KC_IDCANCEL);
}

void CKalvornStartDlg::OnUpdateCheckBox()
{
    // While a check runs, the tick only stores the setting, and the running check's result arrives
    // later through RunBeside's done callback.
    if (m_page.Checking()) {
        // the running check shows its result; only the setting is stored now
        m_page.StoreUpdateMode(GetCheck(ID_CHECK_BOX) == 1);
        ShowPage();
        return;
    }
    m_page.OnUpdateCheckBox(GetCheck(ID_CHECK_BOX) == 1, *this);
    ShowPage();
    if (m_page.EndsLauncher())
        EndDialog(KC_IDCANCEL);
}

void CKalvornStartDlg::RunUpdateDialog(KCUpdateOffer& offer)
{
    // Runs modally over this page; the offer belongs to the caller and outlives the dialog.
    UpdateDlg dialog(offer);
    dialog.DoModal(this);
}
