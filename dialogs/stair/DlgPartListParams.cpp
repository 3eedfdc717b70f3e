/*
 * Edits the part-list length and angle options with two radio groups and two fixed explanatory
 * pictures. OnInitDialog sets the groups from m_length_option and m_angle_option and sets the
 * texts. It then prepares both picture controls with InitProfileSymbol, places them in pixels and
 * sends each control its command array. OnOK copies the chosen indexes back and keeps a member
 * when its group has nothing selected.
 */
#include "dialogs/stair/DlgPartListParams.h"

#include <cstdint>
#include <iterator>

namespace {

// 316 × 114 dialog units; the pictures are placed in pixels. "ohne 2. Gehrung" is given a
// little more width than in the first layout, so that it fits beside its indicator.
const KCDlgItem kRows[] = {
    {DlgPartListParams::ID_LENGTHS_LABEL, KCDlgKind::Label, u"Static", 20, 7, 119, 13},
    {DlgPartListParams::ID_ANGLES_LABEL, KCDlgKind::Label, u"Static", 166, 7, 119, 13},
    {DlgPartListParams::ID_LENGTHS_PICTURE, KCDlgKind::Picture, u"txt_pbd1", 22, 40, DlgPartListParams::PICTURE_WIDTH,
     DlgPartListParams::PICTURE_HEIGHT, KC_DS_PIXELS},
    {DlgPartListParams::ID_ANGLES_PICTURE, KCDlgKind::Picture, u"txt_pbd2", 242, 40, DlgPartListParams::PICTURE_WIDTH,
     DlgPartListParams::PICTURE_HEIGHT, KC_DS_PIXELS},
    {DlgPartListParams::ID_OVER_ALL, KCDlgKind::Radio, u"Radio1", 14, 56, 56, 14, KC_DS_GROUP | KC_DS_AUTO},
    {DlgPartListParams::ID_WITHOUT_MITRE, KCDlgKind::Radio, u"Radio2", 75, 56, 72, 14, KC_DS_AUTO},
    {DlgPartListParams::ID_STRAIGHT_0, KCDlgKind::Radio, u"Radio3", 165, 56, 52, 14, KC_DS_GROUP | KC_DS_AUTO},
    {DlgPartListParams::ID_STRAIGHT_90, KCDlgKind::Radio, u"Radio4", 224, 56, 61, 14, KC_DS_AUTO},
    {DlgPartListParams::ID_HELP, KCDlgKind::Button, u"Hilfe", 7, 90, 93, 17},
    {KC_IDOK, KCDlgKind::Button, u"OK", 111, 90, 93, 17, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 216, 90, 93, 17},
};

// Command words of the pictures (moveto 652, lineto 660, arcto 670, rectangle 721, text 512);
// negative coordinates as 16-bit words.
const std::int16_t kAnglesPicture[] = {
    // the fan of the 0° convention: texts, arc, ticks, section
    512, 1, 2, 5, 512, 2, 10, 22, 512, 3, 38, 27, 512, 4, 48, 22, 512, 5, 63, 5,
    652, 20, 9, 670, 16, -29, 67, 21, 20, 10, 64, 9,
    652, 19, 10, 660, 23, 6, 652, 64, 10, 660, 60, 6, 652, 41, 20, 660, 41, 23,
    652, 31, 17, 660, 27, 21, 652, 50, 17, 660, 54, 21,
    721, 42, 14, 40, 4,
    // the fan of the 90° convention
    512, 6, 92, 5, 512, 7, 100, 22, 512, 8, 125, 27, 512, 9, 138, 22, 512, 10, 153, 5,
    652, 110, 9, 670, 106, -29, 157, 21, 110, 10, 154, 9,
    652, 109, 10, 660, 113, 6, 652, 154, 10, 660, 150, 6, 652, 131, 20, 660, 131, 23,
    652, 121, 17, 660, 117, 21, 652, 140, 17, 660, 144, 21,
    721, 132, 14, 130, 4,
    0,
};
// Fixing the count here makes any edit that adds or drops a value from the array fail to compile
// until the count is updated. The length is passed to PBDAdd as a short.
static_assert(std::size(kAnglesPicture) == 135);

const std::int16_t kLengthsPicture[] = {
    // the member measured over all: outline, then its measure
    652, 18, 17, 660, 8, 7, 660, 70, 7, 660, 80, 17, 660, 18, 17,
    652, 80, 20, 660, 80, 30, 652, 8, 20, 660, 8, 30, 652, 5, 26, 660, 84, 26,
    652, 5, 29, 660, 11, 23, 652, 77, 29, 660, 83, 23,
    // the member measured without its second mitre
    652, 108, 17, 660, 98, 7, 660, 160, 7, 660, 170, 17, 660, 108, 17,
    652, 170, 20, 660, 170, 30, 652, 108, 20, 660, 108, 30, 652, 105, 26, 660, 174, 26,
    652, 105, 29, 660, 111, 23, 652, 167, 29, 660, 173, 23,
    0,
};
// This is the same size guard, applied to the lengths picture.
static_assert(std::size(kLengthsPicture) == 91);

// The fan texts: 1 to 5 for the 0° convention, 6 to 10 for the 90° convention.
const char16_t* const kAngleTexts[] = {u"-45", u"-22.5", u"0", u"22.5", u" 45",
                                       u"-45", u"-67.5", u"90", u"67.5", u" 45"};

}  // namespace

void DrawPartListAnglesPicture(CPlotbadgectrl1& ctrl)
{
    // Slot i + 1 gets kAngleTexts[i], so slots 1 to 5 hold the 0° fan and slots 6 to 10 hold the
    // 90° fan, matching the text commands of kAnglesPicture.
    for (short i = 0; i < static_cast<short>(std::size(kAngleTexts)); ++i)
        ctrl.PBDText(static_cast<short>(i + 1), kAngleTexts[i], 1, 0);
    // The picture is rebuilt from empty: reset, add the whole command array, then refresh to show
    // it.
    ctrl.PBDReset();
    ctrl.PBDAdd(kAnglesPicture, static_cast<short>(std::size(kAnglesPicture)));
    ctrl.PBDRefresh();
}

void DrawPartListLengthsPicture(CPlotbadgectrl1& ctrl)
{
    // The lengths picture uses no texts, so only the drawing is sent, again rebuilt from empty.
    ctrl.PBDReset();
    ctrl.PBDAdd(kLengthsPicture, static_cast<short>(std::size(kLengthsPicture)));
    ctrl.PBDRefresh();
}

DlgPartListParams::DlgPartListParams(const DlgPartListParamsRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"Längenangaben und Schnittwinkel", 316, 114, kRows),
      DlgPartListParamsRecord(record)
{
}

bool DlgPartListParams::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    // Each group is set by its first button's id and an index. So m_length_option 0 picks "über
    // alles" and 1 picks "ohne 2. Gehrung"; the angle group works the same way from ID_STRAIGHT_0.
    SetRadioGroup(ID_OVER_ALL, m_length_option);
    SetRadioGroup(ID_STRAIGHT_0, m_angle_option);
    SetCaption(u"Längenangaben und Schnittwinkel");
    SetItemText(ID_HELP, u"Hilfe");
    SetItemText(ID_LENGTHS_LABEL, u"Längenangaben");
    SetItemText(ID_ANGLES_LABEL, u"Schnittwinkel");
    SetItemText(ID_OVER_ALL, u"über alles");
    SetItemText(ID_WITHOUT_MITRE, u"ohne 2. Gehrung");
    SetItemText(ID_STRAIGHT_0, u"gerade: 0°");
    SetItemText(ID_STRAIGHT_90, u"gerade: 90°");
    // Picture is virtual, so a subclass can supply other controls. Both references are taken once
    // and used for initialisation, placement and drawing.
    CPlotbadgectrl1& lengths = Picture(ID_LENGTHS_PICTURE);
    CPlotbadgectrl1& angles = Picture(ID_ANGLES_PICTURE);
    m_symbol_lengths.InitProfileSymbol(&lengths);
    m_symbol_angles.InitProfileSymbol(&angles);
    // Placement repeats the pixel rectangles given in kRows.
    PlacePicture(ID_LENGTHS_PICTURE, 22, 40, PICTURE_WIDTH, PICTURE_HEIGHT);
    PlacePicture(ID_ANGLES_PICTURE, 242, 40, PICTURE_WIDTH, PICTURE_HEIGHT);
    // Drawing comes last, after InitProfileSymbol has prepared each control as the draw functions
    // require.
    DrawPartListAnglesPicture(angles);
    DrawPartListLengthsPicture(lengths);
    return true;
}

void DlgPartListParams::OnOK()
{
    // A negative index means no button of the group is chosen, and then the member keeps its
    // opening value.
    if (const int length = GetRadioGroup(ID_OVER_ALL); length >= 0)
        m_length_option = length;
    if (const int angle = GetRadioGroup(ID_STRAIGHT_0); angle >= 0)
        m_angle_option = angle;
    EndDialog(KC_IDOK);
}
