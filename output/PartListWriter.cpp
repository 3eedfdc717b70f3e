/*
 * Builds the whole fixed-column part list in memory, then hands the finished text to
 * SaveExportText, so a member that does not fit stops the export before any file is touched. Each
 * member line starts as 113 blanks plus CR LF; texts are placed left-aligned at fixed offsets,
 * position and count right-aligned, and nine numbers right-aligned in seven-column fields by
 * PlaceNumber.
 */
#include "output/PartListWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "output/StepWriter.h"
#include "parts/IDExportMetaData.h"

namespace {

constexpr int kNumberWidth = 7;

// A number in its seven columns ending at column last: "%.2f", or with fewer decimals when that
// is too wide. False when even without decimals it is too wide, or not finite.
bool PlaceNumber(char* line, int last, double v)
{
    if (!std::isfinite(v))
        return false;
    for (int decimals = 2; decimals >= 0; --decimals) {
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        const int len = static_cast<int>(r.ptr - buf);
        if (r.ec == std::errc() && len <= kNumberWidth) {
            std::memcpy(line + last + 1 - len, buf, static_cast<std::size_t>(len));
            return true;
        }
    }
    return false;
}

void PlaceLeft(char* line, int first, std::string_view text)
{
    // No bounds check; callers cap the text through ExportText to the field width first (22 or
    // 14).
    std::memcpy(line + first, text.data(), text.size());
}

std::u16string_view Fixed(const char16_t* text, std::size_t cap)
{
    // Bounds the text's length by cap, so a field that fills its whole array is still read only up
    // to cap.
    return {text, KCTextLength(text, cap)};
}

}  // namespace

int WritePartListText(const IDExportMetaData& model, int kind, std::string& out)
{
    // Cleared first so that every failing path leaves out empty.
    out.clear();
    try {
        // Only Metall S gets the heading; every other kind starts directly with the member lines.
        if (kind == PARTLIST_KIND_METALL_S) {
            out += KCToCp1252(u"# Exportinformationen für Metall S");
            out += "\r\n\r\n";
        }
        for (int i = 0; i < model.m_members.GetCount(); ++i) {
            const IDMember& member = *model.m_members.GetAt(i);
            if (member.m_usage == ID_USAGE_STEP)
                continue;
            const std::u16string_view position = Fixed(member.m_position, ID_POSITION_CAP);
            const IDCrossSection* cs = model.GetCrossSection(member.m_cross_section);
            const IDMaterial* mat = model.GetMaterial(member.m_material);
            if (!cs || !mat) {
                OutputErrorMessage(
                    u"WritePartListFile: member %d \"%s\": cross section %d or material %d does not exist; left out",
                    member.m_id, member.m_position, member.m_cross_section, member.m_material);
                continue;
            }
            // 113 columns plus CR LF; all 115 bytes are appended.
            char line[PARTLIST_LINE_WIDTH + 2];
            std::memset(line, ' ', PARTLIST_LINE_WIDTH);
            line[PARTLIST_LINE_WIDTH] = '\r';
            line[PARTLIST_LINE_WIDTH + 1] = '\n';
            const std::string pos = ExportText(position, ID_POSITION_CAP);
            char count[24];
            const int count_len = static_cast<int>(std::to_chars(count, count + sizeof count, member.m_count).ptr - count);
            // Position and count are measured after conversion; a count of 123456 has six digits
            // and fails the whole export.
            bool ok = pos.size() <= 7 && count_len <= 5;
            if (ok) {
                std::memcpy(line + 7 - pos.size(), pos.data(), pos.size());
                std::memcpy(line + 12 - count_len, count, static_cast<std::size_t>(count_len));
                PlaceLeft(line, 12, ExportText(Fixed(cs->m_designation, ID_NAME_CAP), 22));
                PlaceLeft(line, 34, ExportText(Fixed(mat->m_name, ID_NAME_CAP), 14));
                // Nine fields of seven columns: the first ends at column 54 and each next one 7
                // further, so the ninth ends at 54 + 8 * 7 = 110.
                const double numbers[] = {member.m_length,          member.m_weight,         0.0,
                                          cs->m_size_b,             member.m_start_cut_angle, member.m_end_cut_angle,
                                          member.m_start_cut_turn,  member.m_end_cut_turn,
                                          cs->m_kind == ID_SECTION_PLATE ? cs->m_size_a : 0.0};
                int last = 54;
                for (double v : numbers) {
                    // Once a number fails, ok stays false and no further number is placed.
                    ok = ok && PlaceNumber(line, last, v);
                    last += kNumberWidth;
                }
            }
            if (!ok) {
                OutputErrorMessage(u"WritePartListFile: member %d \"%s\": a value does not fit its column", member.m_id,
                                   member.m_position);
                // One bad member discards every line already built.
                out.clear();
                return -1;
            }
            out.append(line, sizeof line);
        }
    } catch (const std::bad_alloc&) {
        out.clear();
        OutputErrorMessage(u"WritePartListFile: out of memory");
        return -1;
    }
    return 0;
}

int WritePartListFile(int& handle, const char16_t* path, const IDExportMetaData& model, int kind)
{
    // The file is written only when the text was built without error.
    return SaveExportText(path, handle, [&](std::string& text) { return WritePartListText(model, kind, text); });
}
