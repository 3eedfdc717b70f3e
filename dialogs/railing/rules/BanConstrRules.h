#pragma once
// What the railing type dialog and the notches dialog show and do, without their windows.
//
// Railing type: the boom arrangement and fill decide which choices are offered, which joint and
// gap fields show, the continuity box's text and the current type picture (UpdateControls); the
// count field reads the along-running bars with the two booms; the post check refuses post
// sections that corner posts do not allow.
//
// Notches: one joint value where a notched profile meets a connecting one, typed or computed
// flush for a round connecting profile, with a scaled section detail.

#include "commands/DlgBanConstrRecord.h"
#include "dialogs/railing/rules/DlgStateView.h"
#include "dialogs/stair/pictures/PbdCommandList.h"

#include <string>

class CPlotbadge;

// Control ids of the railing type dialog.
enum BanConstrId : int {
    BAN_CONSTR_NO_BOOM = 1530, BAN_CONSTR_LOWER_BOOM = 1531, BAN_CONSTR_TWO_BOOMS = 1532,
    BAN_CONSTR_TYPE_PIC0 = 1533, BAN_CONSTR_TYPE_PIC1 = 1534, BAN_CONSTR_TYPE_PIC2 = 1535,
    BAN_CONSTR_FILL_LABEL = 1539, BAN_CONSTR_FILL_NONE = 1542, BAN_CONSTR_FILL_AREA = 1536,
    BAN_CONSTR_FILL_VERTICAL = 1537, BAN_CONSTR_FILL_ALONG = 1538, BAN_CONSTR_CONTINUOUS = 1256,
    BAN_CONSTR_COUNT_LABEL = 1552, BAN_CONSTR_COUNT = 1070, BAN_CONSTR_NOTCH_LABEL = 1551,
    BAN_CONSTR_MAX_LABEL = 1550, BAN_CONSTR_AREA_POSTS = 1065, BAN_CONSTR_AREA_LOWER = 1073,
    BAN_CONSTR_AREA_UPPER = 1072, BAN_CONSTR_BAR_GAP = 1071, BAN_CONSTR_BOOM0_POST = 1066,
    BAN_CONSTR_BOOM1_POST = 1067, BAN_CONSTR_BAR_BOOM0 = 1068, BAN_CONSTR_BAR_BOOM1 = 1069,
    BAN_CONSTR_NOTCH_BOOM0_POST = 1480, BAN_CONSTR_NOTCH_BOOM1_POST = 1481, BAN_CONSTR_NOTCH_BAR_BOOM0 = 1482,
    BAN_CONSTR_NOTCH_BAR_BOOM1 = 1483, BAN_CONSTR_TYPE_PIC = 1250,
    BAN_CONSTR_POST_PIC = 1522, BAN_CONSTR_BAR_PIC = 1523, BAN_CONSTR_LOWER_PIC = 1524, BAN_CONSTR_UPPER_PIC = 1525,
    BAN_CONSTR_HANDRAIL_PIC = 1540, BAN_CONSTR_FB_PIC = 1543, BAN_CONSTR_FB_USED = 1257, BAN_CONSTR_FB_CONTOUR = 1255,
};

inline constexpr double BAN_CONSTR_JOINT_MIN = -60.0;
inline constexpr double BAN_CONSTR_JOINT_MAX = 150.0;

// Whether two boom sections differ (kind, b or h).
bool BanBoomProfilesDiffer(const ProfileRecord& a, const ProfileRecord& b);

// Brings every control in line with the record; rewrites the fill where the boom arrangement
// does not allow it and the upper boom's joint where it follows the lower one's.
DlgStateView BanConstrUpdate(DlgBanConstrRecord& r);
// The clicks: a boom arrangement (0..2), a fill choice (1, 0x101, 4 or 2), the continuity box.
void BanConstrChooseBooms(DlgBanConstrRecord& r, int nbooms);
void BanConstrChooseFill(DlgBanConstrRecord& r, int fill);
void BanConstrToggleContinuous(DlgBanConstrRecord& r);
// The count field left: the bars between the booms from its text (shown plus 2, 2..52), and
// the text it then shows.
int BanConstrCountOf(std::u16string_view text);
std::u16string BanConstrCountText(int fill_nbeams);
// The post check on a section chosen in the browser: empty when accepted, else the message.
std::u16string BanConstrPostCheck(const DlgBanConstrRecord& r, const ProfileRecord& section);

// ---- Notches

struct DlgBanNotchesRecord {
    ProfileRecord m_notched_profile;
    int m_mode = 0;  // 0..8: the pair of railing parts the labels name
    ProfileRecord m_connecting_profile;
    double m_value = 0.0;
    double m_min = BAN_CONSTR_JOINT_MIN;
    double m_max = BAN_CONSTR_JOINT_MAX;
};

enum BanNotchesId : int {
    BAN_NOTCH_CONNECTING_LABEL = 1552, BAN_NOTCH_CONNECTING_NAME = 1554, BAN_NOTCH_NOTCHED_LABEL = 1553,
    BAN_NOTCH_NOTCHED_NAME = 1555, BAN_NOTCH_PICTURE = 1550, BAN_NOTCH_FLUSH = 1122, BAN_NOTCH_EXTENDED = 1123,
    BAN_NOTCH_VALUE = 1079, BAN_NOTCH_REFRESH = 3, BAN_NOTCH_NOTE = 1561,
};

// The labels of a mode (outside 0..8: those of mode 0).
std::u16string BanNotchesConnectingLabel(int mode);
std::u16string BanNotchesNotchedLabel(int mode);
// The flush value h/2 − √((b/2)² − (b'/2)²) of the connecting section (b, h) and the notched
// one (b'); false, and `value` untouched, when it has no real value.
bool BanNotchesFlushValue(const ProfileRecord& connecting, const ProfileRecord& notched, double& value);
// The detail's scale: 2 for sections up to 100 mm, 1 beyond (sections of 0 or over 200 mm too).
int BanNotchesScale(const DlgBanNotchesRecord& r);
// The half chord where the notched profile's end meets the connecting one (0: drawn first).
int BanNotchesChord(const DlgBanNotchesRecord& r);
// The section detail (the display list; the dimensions go into objects 20 to 22 of `ctrl`
// with their texts). The field text is the caller's.
void DrawNotchDetail(CPlotbadge* ctrl, const DlgBanNotchesRecord& r);
PbdCommandList NotchDetailList(const DlgBanNotchesRecord& r);
