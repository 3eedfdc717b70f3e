/*
 * Shows a dialog for picking the type of a new stair. kItems lays out the controls in dialog
 * units, and kChoices ties each stair button and its picture to a kind and a number of flights.
 * The dialog starts from a copy of the record it is given, and its choice, measured and landing
 * members hold what the user picks. OnInitDialog sets the texts, draws the pictures and binds the
 * clicks. After each choice, UpdateChoiceControls derives every check and the visibility of both
 * check boxes from those members.
 */
#include "app/DlgNew.h"

#include "app/KCAppPictures.h"

namespace {

using D = DlgNew;

// Three columns of 165 dialog units; in each the pictures stand left of their buttons.
const KCDlgItem kItems[] = {
    {D::ID_WINDING_LABEL, KCDlgKind::Label, u"", 8, 8, 160, 18},
    {D::ID_ICON_WINDING_1, KCDlgKind::StaticPicture, u"", 8, 30, 44, 38},
    {D::ID_WINDING_1, KCDlgKind::Radio, u"", 58, 43, 104, 12, KC_DS_GROUP},
    {D::ID_ICON_WINDING_2, KCDlgKind::StaticPicture, u"", 8, 74, 44, 38},
    {D::ID_WINDING_2, KCDlgKind::Radio, u"", 58, 87, 104, 12},
    {D::ID_ICON_WINDING_3, KCDlgKind::StaticPicture, u"", 8, 118, 44, 38},
    {D::ID_WINDING_3, KCDlgKind::Radio, u"", 58, 131, 104, 12},
    {D::ID_MEASURED, KCDlgKind::CheckBox, u"", 58, 160, 104, 12},
    {D::ID_RECT_LABEL, KCDlgKind::Label, u"", 173, 8, 160, 18},
    {D::ID_ICON_RECT_1, KCDlgKind::StaticPicture, u"", 173, 30, 44, 38},
    {D::ID_RECT_1, KCDlgKind::Radio, u"", 223, 43, 104, 12},
    {D::ID_ICON_RECT_2, KCDlgKind::StaticPicture, u"", 173, 74, 44, 38},
    {D::ID_RECT_2, KCDlgKind::Radio, u"", 223, 87, 104, 12},
    {D::ID_ICON_RECT_3, KCDlgKind::StaticPicture, u"", 173, 118, 44, 38},
    {D::ID_RECT_3, KCDlgKind::Radio, u"", 223, 131, 104, 12},
    {D::ID_LANDING, KCDlgKind::CheckBox, u"", 223, 160, 110, 12},
    {D::ID_OTHER_LABEL, KCDlgKind::Label, u"", 338, 8, 156, 18},
    {D::ID_ICON_SPIRAL, KCDlgKind::StaticPicture, u"", 338, 30, 44, 38},
    {D::ID_SPIRAL, KCDlgKind::Radio, u"", 388, 43, 104, 12},
    {KC_IDOK, KCDlgKind::Button, u"", 332, 178, 50, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 387, 178, 50, 14},
    {D::ID_HELP, KCDlgKind::Button, u"", 442, 178, 50, 14},
};

// One row per stair button: the button, its picture, and the kind and number of flights that a
// click on either of them selects.
struct Choice {
    int button;
    int icon;
    int kind;
    int nflights;
    KCNewStairPicture picture;
};
const Choice kChoices[] = {
    {D::ID_WINDING_1, D::ID_ICON_WINDING_1, KC_KIND_STAIR, 1, KCNewStairPicture::WindingOneFlight},
    {D::ID_WINDING_2, D::ID_ICON_WINDING_2, KC_KIND_STAIR, 2, KCNewStairPicture::WindingTwoFlights},
    {D::ID_WINDING_3, D::ID_ICON_WINDING_3, KC_KIND_STAIR, 3, KCNewStairPicture::WindingThreeFlights},
    {D::ID_RECT_1, D::ID_ICON_RECT_1, KC_KIND_RECT_STAIR, 1, KCNewStairPicture::RectOneFlight},
    {D::ID_RECT_2, D::ID_ICON_RECT_2, KC_KIND_RECT_STAIR, 2, KCNewStairPicture::RectTwoFlights},
    {D::ID_RECT_3, D::ID_ICON_RECT_3, KC_KIND_RECT_STAIR, 3, KCNewStairPicture::RectThreeFlights},
    {D::ID_SPIRAL, D::ID_ICON_SPIRAL, KC_KIND_SPIRAL_STAIR, 1, KCNewStairPicture::Spiral},
};

}  // namespace

// The dialog is 502 by 199 dialog units and is built from kItems. Its DlgNewRecord base is copied
// from `record`.
DlgNew::DlgNew(const DlgNewRecord& record) : KCDialog(u"", 502, 199, kItems), DlgNewRecord(record)
{
    SetHelpButton(ID_HELP, HELP_CONTEXT);
}

bool DlgNew::OnInitDialog()
{
    SetCaption(u"Treppentyp wählen");
    SetItemText(ID_WINDING_LABEL, u"Treppen mit verzogenen Stufen");
    SetItemText(ID_WINDING_1, u"ein Lauf");
    SetItemText(ID_WINDING_2, u"zwei Läufe");
    SetItemText(ID_WINDING_3, u"drei Läufe");
    SetItemText(ID_MEASURED, u"nach Aufmaß");
    SetItemText(ID_RECT_LABEL, u"Treppen mit ausschließlich rechteckigen Stufen");
    SetItemText(ID_RECT_1, u"ein Lauf");
    SetItemText(ID_RECT_2, u"zwei Läufe");
    SetItemText(ID_RECT_3, u"drei Läufe");
    SetItemText(ID_LANDING, u"mit Podest");
    SetItemText(ID_OTHER_LABEL, u"Sonstige Treppen");
    SetItemText(ID_SPIRAL, u"Spindeltreppe");
    SetItemText(KC_IDOK, u"OK");
    SetItemText(KC_IDCANCEL, u"Abbrechen");
    SetItemText(ID_HELP, u"Hilfe");
    // Each picture is drawn at its item's own size so that it fills the item. The lambdas capture
    // `c` by value because they run long after this loop has ended.
    for (const Choice& c : kChoices) {
        const wxRect r = GetItemRect(c.icon);
        SetItemBitmap(c.icon, KCDrawNewStairPicture(c.picture, r.width, r.height));
        BindClick(c.button, [this, c] { OnChoice(c.kind, c.nflights); });
        BindClick(c.icon, [this, c] { OnChoice(c.kind, c.nflights); });
    }
    BindClick(ID_MEASURED, [this] { OnMeasuredMode(); });
    BindClick(ID_LANDING, [this] { OnLanding(); });
    // Sets the first checks from the record's kind and number of flights.
    UpdateChoiceControls();
    return true;
}

void DlgNew::OnChoice(int kind, int nflights)
{
    m_stair_kind = kind;
    m_nflights = nflights;
    UpdateChoiceControls();
}

void DlgNew::OnMeasuredMode()
{
    // Flips the member between 0 and 1, and the check box then shows the member's value.
    m_measured = m_measured ? 0 : 1;
    SetCheck(ID_MEASURED, m_measured);
}

void DlgNew::OnLanding()
{
    m_landing = m_landing ? 0 : 1;
    SetCheck(ID_LANDING, m_landing);
}

void DlgNew::UpdateChoiceControls()
{
    const int winding[3] = {ID_WINDING_1, ID_WINDING_2, ID_WINDING_3};
    const int rect[3] = {ID_RECT_1, ID_RECT_2, ID_RECT_3};
    // Maps 1 flight to index 0 and 2 flights to index 1; any other number, such as 3, maps to
    // index 2.
    const int index = m_nflights == 1 ? 0 : m_nflights == 2 ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
        // Only the current kind's column can hold a check, so a choice in one column clears the
        // others.
        SetCheck(winding[i], m_stair_kind == KC_KIND_STAIR && i == index);
        SetCheck(rect[i], m_stair_kind == KC_KIND_RECT_STAIR && i == index);
    }
    // The spiral button is checked for any kind other than the two stair kinds with columns.
    SetCheck(ID_SPIRAL, m_stair_kind != KC_KIND_STAIR && m_stair_kind != KC_KIND_RECT_STAIR);
    // "nach Aufmaß" appears only for winding stairs and "mit Podest" only for rectangular ones. A
    // member stays unchanged while its check box is hidden.
    if (m_stair_kind == KC_KIND_STAIR) {
        ShowItem(ID_MEASURED, true);
        SetCheck(ID_MEASURED, m_measured);
        ShowItem(ID_LANDING, false);
    } else if (m_stair_kind == KC_KIND_RECT_STAIR) {
        ShowItem(ID_MEASURED, false);
        // The landing box is hidden for two flights. With 3 flights it is shown and reads "mit
        // durchgehendem Podest"; with 1 flight it reads "mit Podest".
        ShowItem(ID_LANDING, m_nflights != 2);
        SetItemText(ID_LANDING, m_nflights == 1 ? u"mit Podest" : u"mit durchgehendem Podest");
        SetCheck(ID_LANDING, m_landing);
    } else {
        ShowItem(ID_MEASURED, false);
        ShowItem(ID_LANDING, false);
    }
}
