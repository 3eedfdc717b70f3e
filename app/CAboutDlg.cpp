/*
 * Builds the about box from a fixed item table (icon, label and default OK button), then fills in
 * the caption, the texts, the icon picture and the window icon when the dialog initialises.
 */
#include "app/CAboutDlg.h"

#include "app/KCAppPictures.h"

namespace {
const KCDlgItem kItems[] = {
    {CAboutDlg::ID_ICON, KCDlgKind::StaticPicture, u"", 10, 10, 22, 20},
    {CAboutDlg::ID_TEXT, KCDlgKind::Label, u"", 44, 16, 140, 10},
    {KC_IDOK, KCDlgKind::Button, u"", 134, 42, 50, 14, KC_DS_DEFAULT},
};
}  // namespace

CAboutDlg::CAboutDlg() : KCDialog(u"", 194, 64, kItems) {}

bool CAboutDlg::OnInitDialog()
{
    SetCaption(u"Info über Kalvorn 6");
    SetItemText(ID_TEXT, u"KALVORN 6, Version 6.0.4");
    SetItemText(KC_IDOK, u"OK");
    const wxRect r = GetItemRect(ID_ICON);
    // The picture is drawn square at the smaller side of the item's rectangle, so it fits inside
    // it.
    SetItemBitmap(ID_ICON, KCDrawProgramIcon(std::min(r.width, r.height)));
    SetIcon(KCProgramIcon());
    return true;
}
