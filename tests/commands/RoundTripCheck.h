#pragma once
// The round trip of a stair in a document: save, open, save again. The open succeeds, the second
// file is the first byte for byte, the stair read equals the one saved in every value a part of
// the program reads, the norm reports of the stair read are those of the stair saved, and (where
// the stair is compared whole) so are its export drawing and its parts.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/KCProjectFile.h"
#include "drawdata/IDDrawingText.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "normcheck/NormChecks.h"
#include "normcheck/NormReportView.h"
#include "tests/commands/CommandFixture.h"
#include "tests/document/ProjectFileHelpers.h"
#include "tests/parts/PartsDump.h"

namespace roundtrip {

using cmdtest::CommandDoc;
using projtest::Bytes;

// Entries beyond a list's count are no part of the stair (a list that shrank may leave them as
// they were): the saved copy's are cleared as a read leaves them.
template <class Record>
inline void ClearBeyond(Record* records, int count, int capacity)
{
    for (int i = std::max(count, 0); i < capacity; ++i)
        records[i] = Record{};
}

inline void ClearUncounted(ACBanister& b, ACStrings (&strings)[2])
{
    for (ACBanisterSidePart& sp : b.m_side_parts) {
        ClearBeyond(sp.m_posts, sp.m_nposts, BAN_MAX_POSTS);
        ClearBeyond(sp.m_controls, sp.m_ncontrols, BAN_MAX_CONTROLS);
    }
    for (ACStrings& st : strings) {
        ClearBeyond(st.m_upper, st.m_nupper, ACSTR_MAX_POINTS);
        ClearBeyond(st.m_lower, st.m_nlower, ACSTR_MAX_POINTS);
    }
}

// Values that nothing reads in the stair's present state: a read leaves them as a new stair has
// them, an edit may leave there what an earlier state put. The saved copy takes the read's:
// - entries beyond a count (the steps of the walking line, the measures, the points of a
//   stringer's envelope, the walking lines of a stair with rectangular steps and what the
//   construction keeps of each);
// - the computed stringers of a construction that builds none (winding steps: saddled and lateral
//   stringers; rectangular steps: saddled stringers): a change to one that does builds them
//   anew (their stored values are in the file and compared there).
template <class T, std::size_t N>
inline void TakeBeyond(T (&saved)[N], const T (&read)[N], int count)
{
    for (std::size_t i = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(N))); i < N; ++i)
        saved[i] = read[i];
}

inline void TakeUnreadStrings(ACStrings (&saved)[2], const ACStrings (&read)[2], bool built)
{
    for (int k = 0; k < 2; ++k) {
        if (!built)
            saved[k] = read[k];
        else
            TakeBeyond(saved[k].m_envelope, read[k].m_envelope, saved[k].m_nenvelope);
    }
}

inline void TakeUnread(ACStair& saved, const ACStair& read)
{
    // the steps selected in the views (a slider leaves its step selected) are no part of the stair
    std::copy(std::begin(read.m_shapes.m_selected), std::end(read.m_shapes.m_selected), saved.m_shapes.m_selected);
    ACWLine& w = saved.m_wline;
    const ACWLine& r = read.m_wline;
    const int n = w.m_point_cnt;
    TakeBeyond(w.m_base_angles, r.m_base_angles, n);
    TakeBeyond(w.m_rotations, r.m_rotations, n);
    TakeBeyond(w.m_tangents, r.m_tangents, n);
    TakeBeyond(w.m_inner_edge_angles, r.m_inner_edge_angles, n + 1);
    TakeBeyond(saved.m_meas_inner, read.m_meas_inner, saved.m_meas_cnt);
    TakeBeyond(saved.m_meas_outer, read.m_meas_outer, saved.m_meas_cnt);
    TakeBeyond(saved.m_meas_z, read.m_meas_z, saved.m_meas_cnt);
    TakeUnreadStrings(saved.m_strings, read.m_strings, saved.m_constr.m_type == 2 || saved.m_constr.m_type == 3);
}

inline void TakeUnread(ACRectStair& saved, const ACRectStair& read)
{
    const int n = std::clamp(saved.m_info.m_nwlines, 1, 3);
    for (int w = n; w < 3; ++w)
        saved.m_wlines[w] = read.m_wlines[w];
    for (int g = 0; g < 4; ++g)
        for (int w = n; w < 3; ++w)
            saved.m_wline_ends[3 * g + w] = read.m_wline_ends[3 * g + w];
    TakeBeyond(saved.m_shapes.m_plan_x, read.m_shapes.m_plan_x, 2 * (n - 1));
    TakeBeyond(saved.m_shapes.m_plan_y, read.m_shapes.m_plan_y, 2 * (n - 1));
    TakeBeyond(saved.m_shapes.m_plan_dir, read.m_shapes.m_plan_dir, 2 * (n - 1));
    ACConstr& c = saved.m_constr;
    const ACConstr& rc = read.m_constr;
    TakeBeyond(c.m_going, rc.m_going, n);
    TakeBeyond(c.m_rise_alpha, rc.m_rise_alpha, n);
    TakeBeyond(c.m_rise_sin, rc.m_rise_sin, n);
    TakeBeyond(c.m_rise_cos, rc.m_rise_cos, n);
    TakeUnreadStrings(saved.m_strings, read.m_strings, saved.m_constr.m_type == 2);
}

// The stair read equals the one saved, as the round trip of the fixtures compares them: a
// railing whose joints were opened at its last computation is recalculated first, the spiral
// stair's derived flight limits are computed again; what nothing reads is left out (above).
inline void ExpectReadAsSaved(CKalvornDoc& doc, const KCLoadedProject& loaded)
{
    stair_compare::ToleranceScope tolerance(1e-6);
    if (loaded.m_kind == KC_KIND_STAIR) {
        ACStair saved(*doc.m_stair);
        TakeUnread(saved, *loaded.m_stair);
        ClearUncounted(saved.m_banister, saved.m_strings);
        if (saved.m_banister.m_open_joints != 0)
            saved.m_banister.Recalc(-1, -1);
        stair_compare::ExpectWholeStairsEqual(saved, *loaded.m_stair, "read back");
    } else if (loaded.m_kind == KC_KIND_RECT_STAIR) {
        ACRectStair saved(*doc.m_rect_stair);
        TakeUnread(saved, *loaded.m_rect_stair);
        ClearUncounted(saved.m_banister, saved.m_strings);
        if (saved.m_banister.m_open_joints != 0)
            saved.m_banister.Recalc(-1, -1);
        stair_compare::ExpectRectStairsEqual(saved, *loaded.m_rect_stair, "read back");
    } else {
        ACSpiralStair saved(*doc.m_spiral_stair);
        for (ACSpiralBanisterSP& side : saved.m_banister.m_sides)
            ClearBeyond(side.m_posts, side.m_nposts, SPIRAL_MAX_POSTS);
        saved.SpiralRecalcFlight(0);
        stair_compare::ExpectSpiralStairsEqual(saved, *loaded.m_spiral_stair, "read back");
    }
}

// The norm reports a user gets of a stair, as their text: DIN 18065 in building class 0 and
// DIN EN ISO 14122-3, each of the stair and of its railing.
struct ReportChecks {
    std::function<int(const DinLimits&, NormReportEntry*)> din, din_railing;
    std::function<int(NormReportEntry*)> iso, iso_railing;
};

inline std::string ReportsText(const ReportChecks& c, bool spiral)
{
    std::vector<NormReportEntry> stair(NORM_REPORT_SIZE), railing(NORM_REPORT_SIZE);
    std::u16string text;
    for (int din = 1; din >= 0; --din) {
        DlgRichEditRecord rec;
        rec.m_din_mode = din;
        int n = 0, m = 0;
        if (din) {
            DinLimits limits;
            GetDinLimits(0, limits);
            rec.m_norm_mode = 0;
            rec.m_caption_text = GetDinClassName(0);
            n = c.din(limits, stair.data());
            m = c.din_railing(limits, railing.data());
        } else {
            rec.m_norm_mode = 5;
            rec.m_caption_text = u"DIN EN ISO 14122-3";
            n = c.iso(stair.data());
            m = c.iso_railing(railing.data());
        }
        (spiral && !din ? rec.m_spiral_stair_report : rec.m_stair_report) = stair.data();
        rec.m_stair_count = n;
        (spiral && !din ? rec.m_spiral_railing_report : rec.m_railing_report) = railing.data();
        rec.m_railing_count = std::max(m, 0);
        rec.m_railing_refused = m < 0;
        NormTextRecorder sink;
        NormReportView(rec, sink).ShowReports();
        text += sink.Text();
    }
    return projtest::Narrow(text);
}

inline std::string ReportsText(const ACStair& s)
{
    return ReportsText({[&](const DinLimits& l, NormReportEntry* r) { return CheckStairDin18065(s, l, r); },
                        [&](const DinLimits& l, NormReportEntry* r) { return CheckStairBanisterDin18065(s, l, r); },
                        [&](NormReportEntry* r) { return CheckStairIso14122(s, r); },
                        [&](NormReportEntry* r) { return CheckStairBanisterIso14122(s, r); }},
                       false);
}

inline std::string ReportsText(const ACRectStair& s)
{
    return ReportsText({[&](const DinLimits& l, NormReportEntry* r) { return CheckRectStairDin18065(s, l, r); },
                        [&](const DinLimits& l, NormReportEntry* r) { return CheckRectStairBanisterDin18065(s, l, r); },
                        [&](NormReportEntry* r) { return CheckRectStairIso14122(s, r); },
                        [&](NormReportEntry* r) { return CheckRectStairBanisterIso14122(s, r); }},
                       false);
}

inline std::string ReportsText(const ACSpiralStair& s)
{
    return ReportsText({[&](const DinLimits& l, NormReportEntry* r) { return CheckSpiralStairDin18065(r, s, l); },
                        [&](const DinLimits& l, NormReportEntry* r) { return CheckSpiralStairBanisterDin18065(s, l, r); },
                        [&](NormReportEntry* r) { return CheckSpiralStairIso14122(s, r); },
                        [&](NormReportEntry* r) { return CheckSpiralStairBanisterIso14122(s, r); }},
                       true);
}

// The first line in which two report texts differ, both ways, or "".
// The first byte at which two saved files differ (the shorter one's size where one begins the other).
inline std::size_t FirstDifferentByte(const Bytes& a, const Bytes& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return at;
}

inline std::string FirstDifferentLine(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string l, m;
    while (true) {
        const bool more_a = static_cast<bool>(std::getline(x, l)), more_b = static_cast<bool>(std::getline(y, m));
        if (!more_a && !more_b)
            return "";
        if (!more_a)
            l.clear();
        if (!more_b)
            m.clear();
        if (l != m)
            return "\"" + l + "\" / \"" + m + "\"";
    }
}

// What the user sees of a stair beside its plan: the export drawing of every group and the parts
// model its part lists are made of, as text (tests/drawdata and tests/parts write them so); ""
// when the stair cannot be bound for its drawings.
template <class Data, class Access, class Model>
inline std::string SeenText(const Model& stair, int (Access::*bind)(const Model*))
{
    Access access;
    if ((access.*bind)(&stair) != 0 || !access.Valid())
        return "";
    auto data = std::make_unique<Data>();
    std::string text = data->Recalc(access) != 0 ? "parts model failed\n" : "";
    data->BuildExportDrawing(access, 31);
    return text + IDDrawingText(*data, 0) + partstest::PartsDumper(data->m_parts).Dump();
}

inline std::string SeenText(const ACStair& s) { return SeenText<IDStairData>(s, &KIStairAccess::Create); }
inline std::string SeenText(const ACRectStair& s) { return SeenText<IDStairData>(s, &KIStairAccess::CreateRect); }
inline std::string SeenText(const ACSpiralStair& s) { return SeenText<IDSpiralStairData>(s, &KISpiralStairAccess::Create); }

// Two lines of such a text say the same: their words alike and their numbers, which the texts
// round to two decimals, within one rounding (a value read back may lie on the other side of it).
inline bool SameSeenLine(const std::string& a, const std::string& b)
{
    const auto number_char = [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-'; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (number_char(a[i]) && number_char(b[j])) {
            char* end_a = nullptr;
            char* end_b = nullptr;
            const double x = std::strtod(a.c_str() + i, &end_a), y = std::strtod(b.c_str() + j, &end_b);
            if (end_a == a.c_str() + i || end_b == b.c_str() + j) {  // a lone '-' or '.'
                if (a[i] != b[j])
                    return false;
                ++i, ++j;
                continue;
            }
            if (std::abs(x - y) > 0.0101 + 1e-9 * std::abs(x))
                return false;
            i = static_cast<std::size_t>(end_a - a.c_str());
            j = static_cast<std::size_t>(end_b - b.c_str());
        } else if (a[i++] != b[j++]) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

// The first line in which two texts of what the user sees differ (saved / opened), or "".
inline std::string FirstDifferentSeen(const std::string& saved, const std::string& read)
{
    if (saved == read)
        return "";
    std::istringstream x(saved), y(read);
    std::string l, m;
    for (int line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(x, l)), more_b = static_cast<bool>(std::getline(y, m));
        if (!more_a && !more_b)
            return "";
        if (!more_a)
            l = "(end)";
        if (!more_b)
            m = "(end)";
        if (l != m && !SameSeenLine(l, m))
            return "line " + std::to_string(line) + ": \"" + l.substr(0, 200) + "\" / \"" + m.substr(0, 200) + "\"";
    }
}

// The document that holds the stair opened (and saves it a second time), kept over a run: a
// stair of the kind it holds takes its place without a default stair being built first. After
// an open it takes the next command as well, with dialogs and answers of its own.
using Opened = CommandDoc;

// The field a compare message names ("read back stringer 0 m_top_exit"), without indices.
inline std::string FieldOf(const std::string& message)
{
    const std::size_t at = message.find("read back");
    std::string f = message.substr(at == std::string::npos ? 0 : at);
    f = f.substr(0, f.find_first_of(":\n"));
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '[') {
            out += "[]";
            i = f.find(']', i);
            if (i == std::string::npos)
                break;
        } else {
            out += f[i];
        }
    }
    return out;
}

// Save, read, save: "" when the read succeeds and the second file is the first byte for byte,
// else what failed. The stair read is compared whole with the one saved as well: its stored
// values are those of the file (the second save shows it), but a read computes the derived
// values anew where an edit may have left them otherwise; `differing` (when given) receives
// the first field that differed ("" when none did).
inline std::string RoundTrip(CKalvornDoc& doc, Opened& again, std::string* differing)
{
    const Bytes first = projtest::SaveBytes(doc);
    if (first.empty())
        return "the save failed";
    KCLoadedProject loaded;
    const KCProjectFileResult r = KCReadProjectFromMemory(first.data(), first.size(), loaded);
    if (!r.Ok())
        return "refused: " + projtest::Narrow(KCProjectFileMessage(r)) + " " + projtest::Narrow(r.m_label);
    if (differing) {
        testing::TestPartResultArray found;
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &found);
        ExpectReadAsSaved(doc, loaded);
        differing->clear();
        if (found.size() > 0)
            *differing = FieldOf(found.GetTestPartResult(0).message());
        if (std::getenv("KALVORN_ROUNDTRIP_SEQUENCE"))  // one sequence replayed: every field that differs
            for (int i = 0; i < found.size(); ++i) {
                const std::string m = found.GetTestPartResult(i).message();
                const std::size_t at = m.find("read back");
                std::printf("  %s\n", m.substr(at == std::string::npos ? 0 : at, m.find('\n', at) - at).c_str());
            }
    }
    // What the norm checks report of the stair opened is what they reported of the stair saved.
    std::string reports;
    if (loaded.m_kind == KC_KIND_STAIR)
        reports = FirstDifferentLine(ReportsText(*doc.m_stair), ReportsText(*loaded.m_stair));
    else if (loaded.m_kind == KC_KIND_RECT_STAIR)
        reports = FirstDifferentLine(ReportsText(*doc.m_rect_stair), ReportsText(*loaded.m_rect_stair));
    else
        reports = FirstDifferentLine(ReportsText(*doc.m_spiral_stair), ReportsText(*loaded.m_spiral_stair));
    if (!reports.empty())
        return "the norm reports differ after the open: " + reports;
    // What the user sees of the stair opened is what they saw of the stair saved; a stair
    // without an export drawing is a fault of its own.
    if (differing) {
        std::string saved, read;
        if (loaded.m_kind == KC_KIND_STAIR)
            saved = SeenText(*doc.m_stair), read = SeenText(*loaded.m_stair);
        else if (loaded.m_kind == KC_KIND_RECT_STAIR)
            saved = SeenText(*doc.m_rect_stair), read = SeenText(*loaded.m_rect_stair);
        else
            saved = SeenText(*doc.m_spiral_stair), read = SeenText(*loaded.m_spiral_stair);
        if (saved.empty())
            return "the stair saved has no export drawing";
        if (const std::string seen = FirstDifferentSeen(saved, read); !seen.empty())
            return "the export drawing or the parts differ after the open, " + seen;
    }
    bool put = false;
    if (loaded.m_kind == KC_KIND_STAIR)
        put = again.Doc().ReplaceStair(std::move(loaded.m_stair));
    else if (loaded.m_kind == KC_KIND_RECT_STAIR)
        put = again.Doc().ReplaceStair(std::move(loaded.m_rect_stair));
    else
        put = again.Doc().ReplaceStair(std::move(loaded.m_spiral_stair));
    if (!put)
        return "the stair read cannot be put in place";
    again.Doc().m_3d = doc.m_3d;
    if (const Bytes second = projtest::SaveBytes(again.Doc()); second != first)
        return "the second save differs from byte " + std::to_string(FirstDifferentByte(first, second));
    return "";
}

}  // namespace roundtrip
