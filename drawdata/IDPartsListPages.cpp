// The parts-list pages: one ruled table per page, a row per member record of the selection.
//
// Layout of a page of height H (model mm, y upward): the header row stands at the top, the
// rows follow downward at a pitch of 5. A table cell k (0 the header) spans H - 5 (k + 1) to
// H - 5 k; its texts stand on the cell's lower line, its symbols 1 above it. The grid: seven
// column lines over the whole height and a row line every 5 from the top. Every text keeps a
// margin to the lines of its column; one too long for its column is set smaller, down to a
// least height, then broken at a blank into two lines, and what still will not fit is cut
// short with an ellipsis, so that no text crosses a column line or the page's edge.

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "drawdata/IDDrawHelpers.h"
#include "drawdata/IDStairDataGeneral.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "parts/IDMemberReading.h"
#include "parts/IDPartsList.h"

namespace {

constexpr std::int32_t kLayerLines = 12;  // "partslist_contur"
constexpr std::int32_t kLayerTexts = 13;  // "partslist_text"
constexpr double kPitch = 5.0;
// Room between a cell's text and the lines of its column, and the least height a text is set
// in to fit its column (paper mm).
constexpr double kCellMargin = 0.6;
constexpr double kLeastTextHeight = 1.8;
// The table's outer edges lie on the page frame, whose line is 0.7 wide: half of it more room.
constexpr double kFrameHalfPen = 0.35;
// A text broken into two lines: their height and where they stand above the cell's lower line,
// so that descenders and capitals of both stay inside the row of 5.
constexpr double kTwoLineHeight = 1.6;
constexpr double kTwoLineBase[2] = {2.45, 0.2};  // upper line, lower line

// Column lines and header texts.
constexpr double kColumnLines[] = {12, 20, 76, 96, 106, 151, 161};
struct Header {
    double x;
    const char16_t* text;
};
constexpr Header kHeaders[] = {
    {0, u"Pos."},       {12, u"Stk."},     {20, u"Benennung"}, {76, u"Werkstoff"},
    {96, u"L\u00e4nge"}, {106, u"Schnitte"}, {151, u"Gew."},     {161, u"Bemerkung"},
};

// How a text is set into a cell of the given width: the text height and one or two lines.
struct CellFit {
    double height = 0.0;
    std::u16string lines[2];
    int count = 0;
};

double TextWidth(std::u16string_view text, double h) { return IDTextAdvance(text) * h; }

// The longest start of `text` that, ended by an ellipsis, is at most `width` wide at height h
// (the ellipsis alone when nothing else fits, nothing when not even that).
std::u16string CutShort(std::u16string_view text, double width, double h)
{
    if (TextWidth(text, h) <= width)
        return std::u16string(text);
    for (std::size_t n = text.size(); n-- > 0;) {
        std::u16string t(text.substr(0, n));
        while (!t.empty() && t.back() == u' ')
            t.pop_back();
        t += u'\u2026';
        if (TextWidth(t, h) <= width)
            return t;
    }
    return std::u16string();
}

// Fits a text of height h into a cell `width` wide: as it is, or smaller down to the least
// height, or broken at a blank into two lines of the two-line height, or cut short. A number
// (`words` false) is never broken or cut: it is only set smaller.
CellFit FitCell(std::u16string_view text, double width, double h, bool words)
{
    CellFit f;
    const double w = TextWidth(text, h);
    const double least = std::min(h, kLeastTextHeight);
    // Smaller, in steps of a twentieth of a millimetre.
    const double smaller = w > 0.0 ? std::floor(h * width / w * 20.0) / 20.0 : h;
    if (w <= width || smaller >= least || !words) {
        f.height = w <= width ? h : std::max(smaller, 0.05);
        f.lines[f.count++] = std::u16string(text);
        return f;
    }
    // Two lines broken at a blank: where both fit, the break that leaves the shorter longer
    // line; where none does, the first line as full as it can be and the rest cut short.
    const auto split = [&](std::size_t i, std::size_t& e, std::size_t& b) {
        e = b = i;
        while (e > 0 && text[e - 1] == u' ')
            --e;
        while (b < text.size() && text[b] == u' ')
            ++b;
        return e > 0 && b < text.size();
    };
    std::size_t balanced = 0, greedy = 0, e = 0, b = 0;
    double balanced_w = 0.0;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != u' ' || !split(i, e, b))
            continue;
        const double w1 = TextWidth(text.substr(0, e), kTwoLineHeight), w2 = TextWidth(text.substr(b), kTwoLineHeight);
        if (!balanced || std::max(w1, w2) < balanced_w)
            balanced = i, balanced_w = std::max(w1, w2);
        if (w1 <= width)
            greedy = i;
    }
    const std::size_t at = balanced && balanced_w <= width ? balanced : greedy;
    if (at && split(at, e, b)) {
        f.height = kTwoLineHeight;
        f.lines[0] = CutShort(text.substr(0, e), width, f.height);
        f.lines[1] = CutShort(text.substr(b), width, f.height);
        f.count = 2;
        return f;
    }
    f.height = least;
    f.lines[0] = CutShort(text, width, least);
    f.count = f.lines[0].empty() ? 0 : 1;
    return f;
}

struct Segment {
    double x1, y1, x2, y2;
};
struct CutSymbol {
    int code;
    std::vector<Segment> segments;
};

const std::vector<CutSymbol>& CutSymbols()
{
    static const std::vector<CutSymbol> symbols = {
        {20, {{0, 0, 13, 0}, {13, 0, 13, 3}, {13, 3, 0, 3}, {0, 3, 0, 0}}},
        {22, {{0, 0, 13, 0}, {13, 0, 10, 3}, {10, 3, 0, 3}, {0, 3, 0, 0}}},
        {23, {{0, 0, 10, 0}, {10, 0, 13, 3}, {13, 3, 0, 3}, {0, 3, 0, 0}}},
        {24, {{3, 0, 13, 0}, {13, 0, 13, 3}, {13, 3, 0, 3}, {0, 3, 3, 0}}},
        {25, {{0, 0, 13, 0}, {13, 0, 13, 3}, {13, 3, 3, 3}, {3, 3, 0, 0}}},
        {26, {{0, 0, 13, 0}, {13, 0, 10, 3}, {10, 3, 3, 3}, {3, 3, 0, 0}}},
        {27, {{3, 0, 10, 0}, {10, 0, 13, 3}, {13, 3, 0, 3}, {0, 3, 3, 0}}},
        {28, {{3, 0, 13, 0}, {13, 0, 10, 3}, {10, 3, 0, 3}, {0, 3, 3, 0}}},
        {29, {{0, 0, 10, 0}, {10, 0, 13, 3}, {13, 3, 3, 3}, {3, 3, 0, 0}}},
        {32,
         {{0, 0, 6, 0}, {6, -0.5, 6, 3.5}, {6, 3, 0, 3}, {0, 3, 0, 0}, {7, 0, 13, 0}, {13, 0, 10, 3}, {10, 3, 7, 3},
          {7, 3.5, 7, -0.5}}},
        {38,
         {{3, 0, 6, 0}, {6, -0.5, 6, 3.5}, {6, 3, 0, 3}, {0, 3, 3, 0}, {7, 0, 13, 0}, {13, 0, 10, 3}, {10, 3, 7, 3},
          {7, 3.5, 7, -0.5}}},
        {50, {{1, 1.5, 0.7, 2.5}, {1, 1.5, 1.7, 2.4}}},
        {60, {{0, 0, 1.5, 0}, {0, 3, 1.5, 3}}},
        {61, {{0, 0, -1.5, 0}, {0, 3, -1.5, 3}}},
    };
    return symbols;
}

// The integer at the start of a position text, read as a wide-text-to-integer conversion reads
// it (blanks, a sign, decimal digits; 0 when none).
long long LeadingNumber(const char16_t* s)
{
    std::size_t i = 0;
    while (s[i] == u' ' || s[i] == u'\t')
        ++i;
    bool negative = false;
    if (s[i] == u'-' || s[i] == u'+')
        negative = s[i++] == u'-';
    long long v = 0;
    for (; s[i] >= u'0' && s[i] <= u'9' && v < 1000000000000LL; ++i)
        v = v * 10 + (s[i] - u'0');
    return negative ? -v : v;
}

// A position text as a sort key in which every run of digits counts as a number ("1.5.2" before
// "1.5.10"): each run is padded with leading zeros to ten digits, the rest stays.
std::u16string NumberedTextKey(const char16_t* s)
{
    std::u16string key;
    for (std::size_t i = 0; s[i];) {
        if (s[i] < u'0' || s[i] > u'9') {
            key += s[i++];
            continue;
        }
        std::size_t end = i;
        while (s[end] >= u'0' && s[end] <= u'9')
            ++end;
        while (i < end - 1 && s[i] == u'0')
            ++i;
        if (end - i < 10)
            key.append(10 - (end - i), u'0');
        key.append(s + i, s + end);
        i = end;
    }
    return key;
}

bool Selected(const IDMember& m, int selection)
{
    if (selection == 1)
        return m.m_usage >= 15 && m.m_usage != ID_USAGE_STEP;
    if (selection == 0)
        return m.m_usage <= 15;
    return false;
}

}  // namespace

void IDStairDataGeneral::DrawCutSymbol(int code, BCDrawBlock* block)
{
    if (!block)
        return;
    for (const CutSymbol& s : CutSymbols()) {
        if (s.code != code)
            continue;
        if (code == 50 || code == 60 || code == 61) {
            BCArcLine arc;
            arc.AllocElements(1);
            if (code == 50) {
                arc.SetStart(1.0, 1.5, 0.0);
                arc.AppendElement(2.0, 2.2);
            } else if (code == 60) {
                arc.SetStart(0.0, 3.0, M_PI / 2.0);
                arc.AppendElement(1.5, M_PI);
            } else {
                arc.SetStart(0.0, 0.0, -M_PI / 2.0);
                arc.AppendElement(1.5, M_PI);
            }
            block->AddArcLine(&arc, kLayerTexts, m_pen_c7_w018);
        }
        for (const Segment& g : s.segments)
            iddraw::Line(block, g.x1, g.y1, g.x2, g.y2, kLayerTexts, m_pen_c7_w018);
        return;
    }
}

int IDStairDataGeneral::BuildPartsListView(double page_w, double page_h, int n, int sort_mode, int length_option,
                                           int cut_option)
{
    return BuildView(ID_VIEW_PARTS_LIST, page_w, page_h, n, 0, [&] {
        BuildPartsListPages(page_w, page_h, n, sort_mode, length_option, cut_option, 1);
    });
}

int IDStairDataGeneral::BuildPartsListView2(double page_w, double page_h, int n, int sort_mode, int length_option,
                                            int cut_option)
{
    return BuildView(ID_VIEW_PARTS_LIST2, page_w, page_h, n, 0, [&] {
        BuildPartsListPages(page_w, page_h, n, sort_mode, length_option, cut_option, 0);
    });
}

int IDStairDataGeneral::BuildPartsListPages(double page_w, double page_h, int n, int sort_mode, int length_option,
                                            int cut_option, int selection)
{
    const double sn = n < 1 ? 1.0 : n;
    const IDExportMetaData& parts = m_parts;

    // Rows in member order, with their sort keys.
    std::vector<PartsListSortRow> rows;
    const int member_count = std::min(parts.m_member_count, parts.m_members.GetCount());
    for (int i = 0; i < member_count; ++i) {
        const IDMember* m = parts.GetMember(i);
        if (!m || !Selected(*m, selection))
            continue;
        PartsListSortRow row;
        row.m_index = i;
        row.m_key1 = row.m_key2 = row.m_key3 = row.m_key4 = u"0";
        if (sort_mode == 0) {
            row.m_key1 = selection == 0 ? NumberedTextKey(m->m_position)
                                        : KCFormatString(u"%08.8i", LeadingNumber(m->m_position));
        } else if (sort_mode == 1) {
            row.m_key1 = KCFormatString(u"%08.2f", m->m_length);
            row.m_key2 = KCFormatString(u"%08.2f", m->m_start_cut_angle);
            row.m_key3 = KCFormatString(u"%08.2f", m->m_end_cut_angle);
        } else if (sort_mode == 2 || sort_mode == 13) {
            const IDCrossSection* cs = parts.GetCrossSection(m->m_cross_section);
            row.m_key1 = KCFormatString(u"%s %s %i", cs ? cs->m_designation : u"", cs ? cs->m_standard : u"",
                                        m->m_material);
            int code = 0;
            double a1 = 0, a2 = 0, a3 = 0, a4 = 0;
            CalcMemberCuts(*m, code, a1, parts, a2, a3, a4, cut_option);
            row.m_key2 = KCFormatString(u"%08.2i", code);
            row.m_key3 = KCFormatString(u"%08.2f", m->m_end_cut_angle);
            row.m_key4 = KCFormatString(u"%08.2f", m->m_length);
        }
        rows.push_back(std::move(row));
    }
    SortPartsListRows(rows.data(), static_cast<int>(rows.size()));

    BCDrawBlock* list = nullptr;
    int list_number = 0;
    // A text or symbol on the cell whose upper line lies at y below the header's top.
    const auto cell_y = [&](double y, double offset) { return page_h - y - kPitch + offset; };
    const auto close = [&] {
        if (!list)
            return;
        // The grid, which holds every text of the list, stands on the page's origin (the rough
        // text boxes of the block extents would move it by a long position's estimate).
        CalcDrawnExtents(list, 1, 1);
        if (NewPage())
            m_pages[m_last_page]->AddInsertBlock(list, -list->m_d[0], -list->m_d[1], 0.0, 1.0);
        list = nullptr;
    };
    const auto make_block = [&](const char* name) {
        BCDrawBlock* b = m_registry.AddBlock(name);
        if (!b) {
            OutputErrorMessage(u"IDStairDataGeneral::BuildPartsListPages: the registry holds no block \"%s\"", name);
            return b;
        }
        b->m_d[0] = b->m_d[1] = b->m_d[2] = b->m_d[3] = 0.0;
        b->m_attribute = ID_LAYER_PAGE;
        return b;
    };
    const auto symbol = [&](const char* name, int code, double x, double y) {
        BCDrawBlock* b = make_block(name);
        if (!b)
            return false;
        DrawCutSymbol(code, b);
        list->AddInsertBlock(b, x, y, 0.0, 1.0);
        return true;
    };

    // Texts set smaller to fit their cells get a style of their height, one per height.
    std::map<long, BCDrawStyle*> smaller_styles;
    const auto style_of = [&](BCDrawStyle* style, double h) {
        if (std::abs(h - style->m_size) < 1e-6)
            return style;
        BCDrawStyle*& s = smaller_styles[std::lround(h * 1000.0)];
        if (!s)
            s = m_registry.AddStyle(static_cast<float>(h));
        return s ? s : style;
    };
    // A text in the room from l to r of a cell whose lower line lies at ty, standing at the
    // room's left edge or (align 1) its right edge.
    const double margin = kCellMargin * sn;
    const auto cell = [&](double l, double r, double ty, int align, BCDrawStyle* style, std::u16string_view text,
                          bool words = false) {
        if (text.empty() || !style || r <= l)
            return;
        const CellFit f = FitCell(text, (r - l) / sn, style->m_size, words);
        BCDrawStyle* s = style_of(style, f.height);
        for (int k = 0; k < f.count; ++k) {
            const double y = f.count == 2 ? ty + kTwoLineBase[k] * sn : ty;
            if (align > 0)
                list->AddTextRight(kLayerTexts, r, y, s, f.lines[k].c_str());
            else
                list->AddTextLeft(kLayerTexts, l, y, s, f.lines[k].c_str());
        }
    };
    // The room of a column between its lines.
    const auto left_of = [&](double line) { return line * sn + margin; };
    const auto right_of = [&](double line) { return line * sn - margin; };
    const double page_left = margin + kFrameHalfPen * sn, page_right = page_w - margin - kFrameHalfPen * sn;

    double y = 99999.0;
    char name[64];
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const IDMember& m = *parts.GetMember(rows[r].m_index);
        y += kPitch;
        if (y > page_h - kPitch) {
            close();
            std::snprintf(name, sizeof name, "PARTSLIST_%d", list_number++);
            list = make_block(name);
            if (!list)
                return 0;
            for (double x : kColumnLines)
                iddraw::Line(list, x * sn, 0.0, x * sn, page_h, kLayerLines, m_pen_c7_w018);
            for (std::size_t i = 0; i < std::size(kHeaders); ++i) {
                const double right = i + 1 < std::size(kHeaders) ? right_of(kHeaders[i + 1].x) : page_right;
                cell(i == 0 ? page_left : left_of(kHeaders[i].x), right, cell_y(0.0, 0.0), -1, m_text_25,
                     kHeaders[i].text, true);
            }
            for (double ly = kPitch; ly < page_h; ly += kPitch)
                iddraw::Line(list, 0.0, page_h - ly, page_w, page_h - ly, kLayerLines, m_pen_c7_w018);
            y = kPitch;
        }

        const IDCrossSection* cs = parts.GetCrossSection(m.m_cross_section);
        const IDMaterial* material = parts.GetMaterial(m.m_material);
        const double ty = cell_y(y, 0.0);
        // The cut column: the first angle, the sketch (13 wide), the second angle and, for a second
        // plane, its arc and angle, each clear of the next.
        const double cut_x = 106.0 * sn;
        int code = 0;
        double a1 = 0, a2 = 0, a3 = 0, a4 = 0;
        CalcMemberCuts(m, code, a1, parts, a2, a3, a4, cut_option);
        const bool two_planes = code >= 31 && code <= 59;
        const double dim_a = cs ? cs->m_size_a : 0.0, dim_b = cs ? cs->m_size_b : 0.0;
        const bool turned = IDTurned(m);
        const bool start_shape = IDStartShape(m) == 1, end_shape = IDEndShape(m) == 1;

        cell(page_left, right_of(12), ty, 1, m_text_25, m.m_position);
        cell(left_of(12), right_of(20), ty, 1, m_text_25, KCFormatString(u"%d", m.m_count));
        cell(left_of(20), right_of(76), ty, -1, m_text_25,
             KCFormatString(u"%s - %s", cs ? cs->m_designation : u"", cs ? cs->m_standard : u""), true);
        cell(left_of(76), right_of(96), ty, -1, m_text_25, material ? material->m_name : u"", true);
        cell(left_of(96), right_of(106), ty, 1, m_text_25,
             KCFormatString(u"%.0f", length_option == 1 ? m.m_length2 : m.m_length));
        cell(left_of(106), cut_x + 9.25, ty, 1, m_text_25, KCFormatString(u"%.1f\u00b0", a1));
        cell(cut_x + 23.75, two_planes ? cut_x + 32.5 : right_of(151), ty, -1, m_text_25,
             KCFormatString(u"%.1f\u00b0", a2));
        list->AddTextRight(kLayerTexts, cut_x + 16.0, ty + 0.8, m_text_18,
                           KCFormatString(u"%.0f", turned ? dim_b : dim_a).c_str());
        if (two_planes)
            list->AddTextRight(kLayerTexts, cut_x + 20.5, ty + 0.8, m_text_18,
                               KCFormatString(u"%.0f", turned ? dim_a : dim_b).c_str());
        std::snprintf(name, sizeof name, "CUTBLOCK_%zu", r);
        bool ok = symbol(name, code, cut_x + 10.0, ty + 1.0);
        if (ok && two_planes) {
            std::snprintf(name, sizeof name, "CUTBLOCK_%zuarc", r);
            ok = symbol(name, 50, cut_x + 32.5, ty + 1.0);
            cell(cut_x + 35.75, right_of(151), ty, -1, m_text_25, KCFormatString(u"%.1f\u00b0", a3));
        }
        cell(left_of(151), right_of(161), ty, 1, m_text_25, KCFormatString(u"%.1f", m.m_count * m.m_weight));
        // The remark reaches to the page's edge, or to the end-shape symbols beyond the table.
        const double remark_end = std::min(page_right, (start_shape ? 169.0 * sn + 4.0
                                                        : end_shape ? 169.0 * sn + 8.0 - 1.5
                                                                    : page_w) - margin);
        if (m.m_remark[0] != 0)
            cell(left_of(161), remark_end, ty, -1, m_text_25, m.m_remark, true);
        if (ok && start_shape) {
            std::snprintf(name, sizeof name, "CUTBLOCK_%zu", r + 60);
            ok = symbol(name, 60, 169.0 * sn + 4.0, ty + 1.0);
        }
        if (ok && end_shape) {
            std::snprintf(name, sizeof name, "CUTBLOCK_%zu", r + 61);
            ok = symbol(name, 61, 169.0 * sn + 8.0, ty + 1.0);
        }
        if (!ok)
            break;  // the registry is full: the pages made so far stay
    }
    close();
    return 0;
}
