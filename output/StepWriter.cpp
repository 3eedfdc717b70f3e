/*
 * Writes the parts model as ISO 10303-21 text: header, materials, cross sections (plates with
 * their outline polylines), members preceded by their cutouts and holes, then member locations.
 * Each entity gets the next number "#n" in writing order. StepText stores the numbers of written
 * entities back into the model (m_entity, m_list_entity, m_step_entity), so later entities can
 * refer to earlier ones; this is why materials and sections must come before members and members
 * before locations. A non-finite real or running out of memory empties the text and makes the call
 * -1; a finished text goes through SaveExportText.
 */
#include "output/StepWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <numbers>
#include <vector>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "output/DxfWriter.h"
#include "parts/IDExportMetaData.h"
#include "platform/KCSafeSave.h"

namespace {

// Texts are cut to 31 UTF-16 units before quotes are doubled, so a quoted string can still be
// longer.
constexpr std::size_t kTextCap = 31;
// Converts the outline's angles from radians into degrees.
constexpr double kDegrees = 180.0 / std::numbers::pi;
// The 46 unset attributes that close a CROSS_SECTION.
constexpr std::string_view kSectionTail =
    "$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$,$);";

// Indexed by usage minus one. The longest tag plus its terminator takes 29 bytes, which fits the
// 32-byte buffer in Member.
constexpr const char* kUsageTags[27] = {
    " # # #KC_USE_HANDRAIL# ",     " # # #KC_USE_POSTS# ",        " # # #KC_USE_UPPERBOOM# ",
    " # # #KC_USE_LOWERBOOM# ",    " # # #KC_USE_FILLING_VERT# ", " # # #KC_USE_FILLING_BOOM# ",
    " # # #KC_USE_FILLING_PLANE# ", " # # #KC_USE_FOOTBRACKET# ", " # # #KC_USE_BASEPLATE# ",
    " # # #KC_USE_BRIDGE# ",       " # # #-# ",                   " # # #-# ",
    " # # #-# ",                   " # # #-# ",                   " # # #-# ",
    " # # #-# ",                   " # # #-# ",                   " # # #-# ",
    " # # #-# ",                   " # # #-# ",                   " # # #KC_USE_STEP# ",
    " # # #KC_USE_BEAM# ",         " # # #KC_USE_STRINGER# ",     " # # #KC_USE_STRINGER_SAD# ",
    " # # #KC_USE_STRINGER_UPN# ", " # # #-# ",                   " # # #KC_USE_STEPMOUNT# ",
};

// Section kinds without a code are not written, and neither are the MEMBER statements that use
// them.
const char* SectionCode(int kind)
{
    switch (kind) {
    case ID_SECTION_U: return ".U.";
    case ID_SECTION_ROUND_BAR: return ".RU.";
    case ID_SECTION_ROUND_TUBE: return ".RO.";
    case ID_SECTION_RECT_TUBE: return ".M.";
    case ID_SECTION_PLATE: return ".B.";
    default: return nullptr;
    }
}

// One pass over the model into a text.
class StepText {
public:
    // Holds references only; the model is written to, since entity numbers are recorded in it.
    StepText(IDExportMetaData& model, int kind, const StepHeader& header, std::string& out)
        : m(model), m_kind(kind), h(header), o(out)
    {
    }

    int Run()
    {
        // The reservation is only an estimate; the text grows beyond it when needed.
        o.clear();
        o.reserve(4096 + static_cast<std::size_t>(m.m_members.GetCount()) * 1200 +
                  static_cast<std::size_t>(m.m_locations.GetCount()) * 400);
        // Resets the entity numbers left by an earlier run, so an entity not written in this run
        // keeps -1 and is never referred to.
        ClearEntities();
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d", h.m_year, h.m_month, h.m_day,
                      h.m_hour, h.m_minute, h.m_second);
        m_stamp = stamp;
        Header();
        Materials();
        CrossSections();
        // The loops stop after the first failure, but the closing lines are still appended before
        // the text is cleared.
        for (int i = 0; i < m.m_members.GetCount() && m_ok; ++i)
            Member(*m.m_members.GetAt(i));
        for (int i = 0; i < m.m_locations.GetCount() && m_ok; ++i)
            Location(*m.m_locations.GetAt(i));
        Line("ENDSEC;");
        Line("END-ISO-10303-21;");
        if (!m_ok)
            o.clear();
        return m_ok ? 0 : -1;
    }

private:
    IDExportMetaData& m;
    const int m_kind;
    const StepHeader& h;
    std::string& o;
    // Number of the last entity begun; Begin increments it first, so the first entity is #1.
    int n = 0;
    bool m_ok = true;
    std::string m_stamp;
    // Set before each record so the non-finite message can name it.
    std::u16string m_what;  // the record being written, for the failure message
    // Reused by each plate outline for the indices of the elements it writes.
    std::vector<int> m_written;

    void Line(std::string_view text)
    {
        o += text;
        o += "\r\n";
    }
    void End() { o += ");\r\n"; }
    // "#n=" with the next entity number; returns it.
    int Begin(std::string_view word)
    {
        ++n;
        o += '#';
        Int(n);
        o += '=';
        o += word;
        o += '(';
        return n;
    }
    void Int(long long v)
    {
        char buf[24];
        o.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    void Ref(int entity)
    {
        o += '#';
        Int(entity);
    }
    // Reports only the first non-finite value, marks the run as failed and writes 0, so the text
    // stays well-formed until Run discards it.
    void Real(double v)
    {
        if (!std::isfinite(v)) {
            if (m_ok)
                OutputErrorMessage(u"WriteStepFile: %s: a value is not a finite number", m_what);
            m_ok = false;
            v = 0.0;
        }
        char buf[72];
        o.append(buf, DxfFormatReal(buf, v));
    }
    void Text(const char16_t* text, std::size_t cap) { Text(std::u16string_view(text, KCTextLength(text, cap))); }
    // Doubles quotes and backslashes: O'Neil becomes 'O''Neil'. Control characters have already
    // become '?' in ExportText.
    void Text(std::u16string_view text)
    {
        o += '\'';
        for (char c : ExportText(text, kTextCap)) {
            if (c == '\'' || c == '\\')
                o += c;
            o += c;
        }
        o += '\'';
    }
    // VERTEX(index, a, b, c, d) with the entity's number returned.
    int Vertex(int index, double a, double b, double c, double d)
    {
        const int e = Begin("VERTEX");
        Int(index);
        for (double v : {a, b, c, d}) {
            o += ", ";
            Real(v);
        }
        End();
        return e;
    }
    // The three vertices of a frame, numbered with the record's id: the number of the first.
    int Frame(int id, const BC3DPoint& origin, const BC3DPoint& x_point, const BC3DPoint& y_point)
    {
        const int first = Vertex(id, origin.x, origin.y, origin.z, 0.0);
        Vertex(id, x_point.x, x_point.y, x_point.z, 0.0);
        Vertex(id, y_point.x, y_point.y, y_point.z, 0.0);
        return first;
    }

    // Sections get both numbers reset, since only plates with an outline receive a list entity.
    void ClearEntities()
    {
        for (int i = 0; i < m.m_materials.GetCount(); ++i)
            m.m_materials.GetAt(i)->m_entity = -1;
        for (int i = 0; i < m.m_cross_sections.GetCount(); ++i) {
            IDCrossSection& cs = *m.m_cross_sections.GetAt(i);
            cs.m_entity = cs.m_list_entity = -1;
        }
        for (int i = 0; i < m.m_members.GetCount(); ++i)
            m.m_members.GetAt(i)->m_step_entity = -1;
    }

    // FILE_NAME holds the title, the time stamp and the organisation, each as a quoted text.
    void Header()
    {
        Line("ISO-10303-21;");
        Line("");
        Line("HEADER;");
        Line("FILE_DESCRIPTION(('KALVORN 3D Treppendaten'),'4;5');");
        o += "FILE_NAME(";
        Text(h.m_title);
        o += ",'" + m_stamp + "',(''),(";
        Text(h.m_organisation);
        Line("),'','KALVORN KALVORN 6.0.4','');");
        Line("FILE_SCHEMA(('PSS_2000_04'));");
        Line("ENDSEC;");
        Line("");
        Line("DATA;");
    }

    // Every material is written and receives its number, whether or not a member uses it.
    void Materials()
    {
        for (int i = 0; i < m.m_materials.GetCount(); ++i) {
            IDMaterial& mat = *m.m_materials.GetAt(i);
            mat.m_entity = Begin("MATERIAL");
            Int(mat.m_id);
            o += ',';
            Text(mat.m_name, ID_NAME_CAP);
            Line(",$,$,$,$,$,$,$,$);");
            Line("");
        }
    }

    // A section without a code keeps entity -1 and is left out.
    void CrossSections()
    {
        for (int i = 0; i < m.m_cross_sections.GetCount() && m_ok; ++i) {
            IDCrossSection& cs = *m.m_cross_sections.GetAt(i);
            const char* code = SectionCode(cs.m_kind);
            if (!code)
                continue;
            m_what = KCFormatString(u"cross section %d", cs.m_id);
            cs.m_entity = Begin("CROSS_SECTION");
            Int(cs.m_id);
            o += ',';
            o += code;
            o += ",$,";
            Text(cs.m_designation, ID_NAME_CAP);
            o += ',';
            Line(kSectionTail);
            Line("");
            if (cs.m_kind == ID_SECTION_PLATE)
                PlateOutline(cs);
        }
    }

    // Only elements with r != 0 become vertices. Each vertex's fourth value is the angle of the
    // written element before it, and the first vertex takes the last one's: for written elements
    // 0, 2 and 3, vertex 0 gets element 3's angle, vertex 1 element 0's, vertex 2 element 2's.
    void PlateOutline(IDCrossSection& cs)
    {
        const BCArcLine& p = cs.m_outline;
        m_written.clear();
        for (int k = 0; k < p.GetCount(); ++k)
            if (p.m_elements[k].r != 0.0)
                m_written.push_back(k);
        if (m_written.empty()) {
            if (p.GetCount() > 0)
                OutputErrorMessage(u"WriteStepFile: cross section %d: its outline holds only turns; written without one",
                                   cs.m_id);
            return;
        }
        // The vertices follow one another from here, so the polyline can list them by number
        // range.
        const int first = n + 1;
        const auto sweep = [&](int k) { return p.m_elements[k].a * kDegrees; };
        for (std::size_t v = 0; v < m_written.size(); ++v) {
            const BCArcLineElement& e = p.m_elements[m_written[v]];
            Vertex(static_cast<int>(v), e.sx, 0.0, e.sy, sweep(m_written[v == 0 ? m_written.size() - 1 : v - 1]));
        }
        const int polyline = Begin("POLYLINE");
        Int(cs.m_id);
        o += ",(";
        // Lists every vertex, then the first again to close the outline.
        for (int e = first; e < polyline; ++e) {
            Ref(e);
            o += ',';
        }
        Ref(first);
        o += ')';
        End();
        // Set only when an outline was written; Member checks this before referring to it.
        cs.m_list_entity = Begin("POLYLINE_LIST");
        Int(cs.m_id);
        o += ",(";
        Ref(polyline);
        o += ')';
        End();
        Line("");
    }

    // A cutout's contour and frame and the CUTOUT: its number.
    int Cutout(const IDCutout& c)
    {
        const BCArcLine& p = c.m_outline;
        const int first = n + 1;
        const char* kind = ".MITER_SQUARE.";
        if (p.GetCount() < 3) {
            Vertex(c.m_id, 0.0, 0.0, 0.0, 0.0);
        } else {
            kind = ".COPING.";
            int index = 0;
            for (int k = 0; k < p.GetCount(); ++k)
                if (p.m_elements[k].r != 0.0)
                    Vertex(index++, p.m_elements[k].sx, 0.0, p.m_elements[k].sy, 0.0);
            const BCArcLineElement& a = p.m_elements[0];
            const BCArcLineElement& z = p.m_elements[p.GetCount() - 1];
            // The sign flips only when the origin's x is exactly 500.
            const double reach = c.m_origin.x == 500.0 ? -900.0 : 900.0;
            Vertex(index++, z.ex, 0.0, z.ey, 0.0);
            Vertex(index++, z.ex, 0.0, z.ey - 100.0, 0.0);
            Vertex(index++, z.ex + reach, 0.0, z.ey - 100.0, 0.0);
            Vertex(index++, z.ex + reach, 0.0, a.sy + 100.0, 0.0);
            Vertex(index++, a.sx, 0.0, a.sy + 100.0, 0.0);
        }
        const int polyline = Begin("POLYLINE");
        o += "$, (";
        for (int e = first; e < polyline; ++e) {
            Ref(e);
            o += ',';
        }
        // A single vertex lists only itself (the trailing comma removed); more vertices are closed
        // by repeating the first.
        if (polyline - first > 1)
            Ref(first);
        else
            o.pop_back();
        o += ')';
        End();
        // The frame is written after the polyline, so the CUTOUT refers to both by number.
        const int frame = Frame(c.m_id, c.m_origin, c.m_x_point, c.m_y_point);
        const int cutout = Begin("CUTOUT");
        Int(c.m_id);
        for (int e : {polyline, frame, frame + 1, frame + 2}) {
            o += ',';
            Ref(e);
        }
        o += ",500.000000,-500.000000,";
        o += kind;
        End();
        return cutout;
    }

    // Writes the frame first, then a HOLE that refers to its three vertices.
    int Hole(const IDHole& hole)
    {
        const int frame = Frame(hole.m_id, hole.m_origin, hole.m_x_point, hole.m_y_point);
        const int e = Begin("HOLE");
        Int(hole.m_id);
        o += ",$,.DRILLING.,";
        Real(hole.m_diameter);
        o += ",$,$,";
        Ref(frame);
        o += ',';
        Ref(frame + 1);
        o += ',';
        Ref(frame + 2);
        o += ",$";
        End();
        return e;
    }

    // Cutouts and holes are written first so their numbers are known when MEMBER lists them;
    // missing ids are reported and skipped.
    void Member(IDMember& member)
    {
        m_what = KCFormatString(u"member %d \"%s\"", member.m_id, member.m_position);
        const IDCrossSection* cs = m.GetCrossSection(member.m_cross_section);
        const IDMaterial* mat = m.GetMaterial(member.m_material);
        if (!cs || !mat) {
            OutputErrorMessage(u"WriteStepFile: %s: cross section %d or material %d does not exist; left out", m_what,
                               member.m_cross_section, member.m_material);
            return;
        }
        std::vector<int> features;
        for (int id : member.m_cutouts) {
            if (const IDCutout* c = m.GetCutout(id))
                features.push_back(Cutout(*c));
            else
                OutputErrorMessage(u"WriteStepFile: %s: cutout %d does not exist; left out", m_what, id);
        }
        for (int id : member.m_holes) {
            if (const IDHole* hole = m.GetHole(id))
                features.push_back(Hole(*hole));
            else
                OutputErrorMessage(u"WriteStepFile: %s: hole %d does not exist; left out", m_what, id);
        }
        if (!SectionCode(cs->m_kind))
            return;  // kept in the model, not exported
        // A plate with a written outline refers to its POLYLINE_LIST; every other member gets
        // LAENGEN_TYP with a length.
        const bool outline = cs->m_kind == ID_SECTION_PLATE && cs->m_list_entity != -1;
        member.m_step_entity = Begin("MEMBER");
        Int(member.m_id);
        o += ',';
        Ref(cs->m_entity);
        o += ',';
        Ref(mat->m_entity);
        o += ',';
        if (features.empty()) {
            o += '$';
        } else {
            o += '(';
            for (std::size_t k = 0; k < features.size(); ++k) {
                if (k)
                    o += ',';
                Ref(features[k]);
            }
            o += ')';
        }
        o += ',';
        Text(member.m_position, ID_POSITION_CAP);
        o += ",'";
        // Usage counts from 1, so usage 1 picks the first tag; other kinds write '$' between the
        // quotes.
        if (m_kind == STEP_KIND_USAGE_TAGS) {
            char tag[32];
            GetUsageTag(member.m_usage - 1, tag);
            o += tag;
        } else {
            o += '$';
        }
        o += "',";
        if (outline) {
            Ref(cs->m_list_entity);
        } else {
            o += "LAENGEN_TYP(";
            // Plates use the step length alone; other sections add both extras, e.g. 1000 + 20 +
            // 30 = 1050.
            Real(cs->m_kind == ID_SECTION_PLATE ? member.m_step_length
                                                 : member.m_step_length + member.m_start_extra + member.m_end_extra);
            o += ')';
        }
        o += ",$,$,$";
        End();
        Line("");
    }

    // Skipped when the member is missing or has no MEMBER statement, as happens when its section
    // has no code or it was left out.
    void Location(const IDMemberLocation& loc)
    {
        const IDMember* member = m.GetMember(loc.m_member);
        if (!member || member->m_step_entity < 0) {
            OutputErrorMessage(u"WriteStepFile: location %d: member %d %s; left out", loc.m_id, loc.m_member,
                               member ? u"has no MEMBER statement" : u"does not exist");
            return;
        }
        m_what = KCFormatString(u"location %d of member %d \"%s\"", loc.m_id, member->m_id, member->m_position);
        BC3DPoint x_point = loc.m_x_point;
        BC3DPoint y_point = loc.m_y_point;
        const BC3DPoint xa = x_point - loc.m_origin;
        const BC3DPoint ya = y_point - loc.m_origin;
        const double lx = xa.Length();
        const double ly = ya.Length();
        const BC3DPoint cross(xa.y * ya.z - xa.z * ya.y, xa.z * ya.x - xa.x * ya.z, xa.x * ya.y - xa.y * ya.x);
        // The frame is degenerate when an axis is shorter than 1e-6 or the two are nearly parallel
        // (sine of their angle below 1e-9); the fallback axes point 100 along X and 100 along Z.
        if (lx < 1e-6 || ly < 1e-6 || cross.Length() < 1e-9 * lx * ly) {
            OutputErrorMessage(u"WriteStepFile: %s: its frame has no orientation; written as the fallback frame", m_what);
            x_point = loc.m_origin + BC3DPoint(100.0, 0.0, 0.0);
            y_point = loc.m_origin + BC3DPoint(0.0, 0.0, 100.0);
        }
        const IDCrossSection* cs = m.GetCrossSection(member->m_cross_section);
        const int e = Begin("MEMBER_LOCATION");
        o += '\'';
        Int(loc.m_id);
        o += "',$,'" + m_stamp + "',";
        Ref(member->m_step_entity);
        o += ",$,$,$,";
        // Refers ahead to e + 1 to e + 3, the three vertices written right after this entity;
        // nothing may be begun in between.
        for (int k = 1; k <= 3; ++k) {
            Ref(e + k);
            o += ',';
        }
        o += cs && cs->m_kind == ID_SECTION_U ? ".NY." : ".M.";
        for (double v : loc.m_place_values) {
            o += ',';
            Real(v);
        }
        o += ",$,$";
        End();
        Vertex(1, loc.m_origin.x, loc.m_origin.y, loc.m_origin.z, 0.0);
        Vertex(2, x_point.x, x_point.y, x_point.z, 0.0);
        Vertex(3, y_point.x, y_point.y, y_point.z, 0.0);
        Line("");
    }
};

}  // namespace

// When localtime_r fails, the date and time fields keep StepHeader's defaults.
StepHeader StepHeaderAt(std::u16string_view title, std::u16string_view organisation, std::time_t when)
{
    StepHeader h;
    h.m_title = title;
    h.m_organisation = organisation;
    std::tm t{};
    if (localtime_r(&when, &t)) {
        h.m_year = t.tm_year + 1900;
        h.m_month = t.tm_mon + 1;
        h.m_day = t.tm_mday;
        h.m_hour = t.tm_hour;
        h.m_minute = t.tm_min;
        h.m_second = t.tm_sec;
    }
    return h;
}

// Cuts to cap UTF-16 units, dropping one more when the cut would leave a high surrogate last: cap
// 31 with a high surrogate at index 30 keeps 30 units. Control characters and DEL then become '?'.
std::string ExportText(std::u16string_view text, std::size_t cap)
{
    if (text.size() > cap)
        text = text.substr(0, cap - (cap > 0 && text[cap - 1] >= 0xD800 && text[cap - 1] < 0xDC00 ? 1 : 0));
    std::string out = KCToCp1252(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return out;
}

// buf must hold at least 29 bytes, the longest tag plus its terminator.
void GetUsageTag(int usage_index, char* buf)
{
    const char* tag = usage_index >= 0 && usage_index < 27 ? kUsageTags[usage_index] : " # # #-# ";
    std::strcpy(buf, tag);
}

// Returns 1 after the text and CR LF were written, -1 when either write failed.
int WriteFileLine(std::string_view text, int handle)
{
    if (!KCWriteAll(handle, text.data(), text.size()) || !KCWriteAll(handle, "\r\n", 2))
        return -1;
    return 1;
}

// Running out of memory anywhere in the pass leaves out empty and returns -1.
int WriteStepText(IDExportMetaData& model, int kind, const StepHeader& header, std::string& out)
{
    try {
        return StepText(model, kind, header, out).Run();
    } catch (const std::bad_alloc&) {
        out.clear();
        OutputErrorMessage(u"WriteStepFile: out of memory");
        return -1;
    }
}

// A missing, empty or unconvertible path returns -1 before make is called, and a failing make
// returns -1 before the file is opened. handle holds the descriptor only while the text is
// written.
int SaveExportText(const char16_t* path, int& handle, const std::function<int(std::string&)>& make)
{
    handle = -1;
    std::filesystem::path target;
    if (!path || !path[0] || !KCPathFromUtf16(path, target))
        return -1;
    std::string text;
    if (make(text) != 0)
        return -1;
    const int ok = KCSafeSave(target, [&](int fd) {
        handle = fd;
        return KCWriteAll(fd, text.data(), text.size());
    });
    handle = -1;
    return ok ? 0 : -1;
}

// The model is passed on without const because StepText records entity numbers in it.
int WriteStepFile(const char16_t* path, int& handle, IDExportMetaData& model, int kind, const StepHeader& header)
{
    return SaveExportText(path, handle,
                          [&](std::string& text) { return WriteStepText(model, kind, header, text); });
}
