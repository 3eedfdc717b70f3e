/*
 * Turns the first page of a stair drawing into DXF text, written either to a file or into a
 * string. Build fills four sinks in file order: m_head gets HEADER, TABLES, the start of BLOCKS
 * and the oblique block; m_dim_blocks and m_parts get dimension and part blocks; m_body closes
 * BLOCKS and holds ENTITIES and EOF. CollectInserts runs first and gives each selected inserted
 * block one unique name, recorded in m_inserts. WritePartBlocks and WriteEntity rely on those
 * names. With DXF_EXPLODE, inserts are flattened by composing DxfPlace transforms instead of being
 * written as blocks. The Write* entry points set the layers before Build, which does not set them
 * itself.
 */
#include "output/DxfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <numbers>
#include <unordered_set>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "foundation/core/KCText.h"
#include "platform/KCSafeSave.h"

namespace {

// One layer record: the plain name, the name used when DXF_MEGACAD_LAYERS is set, and the colour
// number. Several records share a megacad name, and WriteTables writes each name only once.
struct LayerDef {
    const char* name;
    const char* megacad;
    std::int32_t colour;
};

// The layers by number: the number a drawing object carries is its record here.
constexpr LayerDef kLayers[] = {
    {"DEFPOINTS", "DEFPOINTS", 7},
    {"floorplan_stair", "KOERPERKANTEN", 5},
    {"floorplan_beams", "SCHMALE_VOLLINIEN", 7},
    {"floorplan_walls", "SCHMALE_VOLLINIEN", 7},
    {"floorplan_walkingarea", "SCHMALE_VOLLINIEN", 5},
    {"floorplan_banister", "SCHMALE_VOLLINIEN", 7},
    {"floorplan_dim", "BEMASSUNG", 7},
    {"floorplan_posnr", "BEMASSUNG", 7},
    {"beams_contur", "KOERPERKANTEN", 5},
    {"beams_steps", "SCHMALE_VOLLINIEN", 5},
    {"beams_dim", "BEMASSUNG", 7},
    {"beams_posnr", "BEMASSUNG", 7},
    {"partslist_contur", "KOERPERKANTEN", 5},
    {"partslist_text", "BEMASSUNG", 7},
    {"steps_contur", "KOERPERKANTEN", 5},
    {"steps_dim", "BEMASSUNG", 7},
    {"steps_posnr", "BEMASSUNG", 7},
    {"banister_handrail", "KOERPERKANTEN", 5},
    {"banister_upperbeam", "KOERPERKANTEN", 7},
    {"banister_lowerbeam", "KOERPERKANTEN", 7},
    {"banister_filling", "KOERPERKANTEN", 5},
    {"banister_post", "KOERPERKANTEN", 7},
    {"banister_footbracket", "KOERPERKANTEN", 7},
    {"banister_stair", "SCHMALE_VOLLINIEN", 5},
    {"banister_dim", "BEMASSUNG", 7},
    {"banister_posnr", "BEMASSUNG", 7},
    {"banisterparts_contur", "KOERPERKANTEN", 5},
    {"banisterparts_dim", "BEMASSUNG", 7},
    {"banisterparts_posnr", "BEMASSUNG", 7},
    {"partslistbanister_contur", "KOERPERKANTEN", 7},
    {"partslistbanister_text", "BEMASSUNG", 7},
    {"0", "0", 7},
    {"banister_baseplate", "KOERPERKANTEN", 7},
    {"banister_bridge", "KOERPERKANTEN", 7},
};
// InitLayers copies this count into m_layer_count. LayerName sends any number outside [0, count)
// to layer "0".
constexpr int kLayerCount = static_cast<int>(sizeof kLayers / sizeof kLayers[0]);

// This is the default line type, and also the fallback for any unknown or empty line-type index.
constexpr const char* kContinuous = "CONTINUOUS";
// This is the name of the single dimension style that InitDimStyle sets up.
constexpr const char* kDimStyleName = "kcSTANDARD";
// WriteObliqueBlock writes a block of this name. Build reserves the name in m_taken_names so that
// no part block can take it.
constexpr const char* kOblique = "_OBLIQUE";

// Dash patterns of the line types the drawing data names (drawing units before $LTSCALE 25):
// 150 mm dashes and 50 mm gaps at full size, 7.5 and 2.5 mm on a 1:20 sheet.
struct LineTypeDef {
    const char* name;
    const char* description;
    // Number of used entries in dashes: positive values are dashes, negative values are gaps, and
    // zero is a dot.
    int count;
    double dashes[4];
};
// These are matched by exact, case-sensitive strcmp against the drawing's line-type names;
// unmatched names are written as solid lines.
constexpr LineTypeDef kLineTypes[] = {
    {"DASHED", "gestrichelte Linie", 2, {6.0, -2.0}},
    {"DOT", "gepunktete Linie", 2, {0.0, -2.0}},
    {"DASHDOT", "Strichpunktlinie", 4, {6.0, -2.0, 0.0, -2.0}},
};

// Upper-cases ASCII letters only, leaving bytes above 0x7F unchanged. It is used to keep layer,
// line-type and block names unique regardless of case.
std::string Upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// Truncates to cap - 1 characters and terminates the result; a null src gives an empty string.
void Copy(char* dst, std::size_t cap, const char* src) { std::snprintf(dst, cap, "%s", src ? src : ""); }

// Cosine and sine of an angle in degrees, exact at the quarter turns.
void CosSinDeg(double deg, double& c, double& s)
{
    // fmod keeps the sign of deg, so negative angles land in (-360, 0], which is why -270, -180
    // and -90 are tested. The exact values keep quarter-turn placements free of tiny cos/sin
    // residues.
    const double r = std::fmod(deg, 360.0);
    if (r == 0.0) {
        c = 1.0, s = 0.0;
    } else if (r == 90.0 || r == -270.0) {
        c = 0.0, s = 1.0;
    } else if (r == 180.0 || r == -180.0) {
        c = -1.0, s = 0.0;
    } else if (r == 270.0 || r == -90.0) {
        c = 0.0, s = -1.0;
    } else {
        c = std::cos(deg * std::numbers::pi / 180.0);
        s = std::sin(deg * std::numbers::pi / 180.0);
    }
}

// An angle in degrees brought into [0, 360).
double Norm360(double a)
{
    // Example: -90 gives fmod -90, then adding 360 gives 270.
    a = std::fmod(a, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative remainder such as -1e-14 plus 360 rounds to 360.0, so that case is mapped to
    // 0.
    return a >= 360.0 ? 0.0 : a;
}

// An 8-bit name for a DXF table or block: Windows-1252, without control characters and without
// the characters readers refuse in names.
std::string CleanName(const char* name)
{
    // The name is converted UTF-8 → Windows-1252, and each forbidden byte becomes '_'. Example:
    // "Stair: A/B" becomes "Stair_ A_B"; spaces and bytes above 0x7F are kept.
    std::string s = KCToCp1252(KCFromUtf8(name ? name : ""));
    for (char& ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || std::strchr("<>/\\\":;?*=`", ch))
            ch = '_';
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Placements

DxfPlace DxfPlace::Then(double x, double y, double rotation) const
{
    // The child's origin is (x, y) carried through this placement by Apply, and the rotations add.
    // c and s are recomputed from the summed angle, so that quarter turns stay exact.
    DxfPlace p;
    Apply(x, y, p.tx, p.ty);
    p.deg = deg + rotation;
    CosSinDeg(p.deg, p.c, p.s);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Writer

DxfWriter::DxfWriter() = default;

DxfWriter::~DxfWriter() = default;  // m_inserts deletes its insert objects

// Every record is given CONTINUOUS as its line type. Only the name choice depends on flags.
void DxfWriter::InitLayers(int flags)
{
    const bool megacad = (flags & DXF_MEGACAD_LAYERS) != 0;
    m_layer_count = kLayerCount;
    for (int i = 0; i < kLayerCount; ++i) {
        Copy(m_layers[i].m_name, DXF_NAME_CAP, megacad ? kLayers[i].megacad : kLayers[i].name);
        m_layers[i].m_color = kLayers[i].colour;
        Copy(m_layers[i].m_line_type, DXF_NAME_CAP, kContinuous);
    }
}

// Spiral files always use the plain layer names; DXF_MEGACAD_LAYERS has no effect here.
void DxfWriter::InitSpiralLayers() { InitLayers(0); }

// Resets slot 0 and sets the count to 1, so exactly one style is written. The doubles map by index
// to group codes 40…147, and the ints to codes 71…179, in WriteTables.
void DxfWriter::InitDimStyle()
{
    static constexpr double kDoubles[17] = {20.0, 2.0, 1.0, 7.0, 1.0, 0.0, 0.5, 0.0, 0.0,
                                            2.5,  4.0, 2.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    static constexpr std::int32_t kInts[18] = {0, 0, 0, 0, 0, 0, 1, 4, 0, 2, 1, 0, 0, 0, 0, 0, 0, 1};
    DxfDimStyle& s = m_dim_styles[0];
    // Clearing first leaves m_name3 and m_name4 at their default values, and both are still
    // written by WriteTables.
    s = DxfDimStyle{};
    Copy(s.m_name, DXF_DIM_NAME_CAP, kDimStyleName);
    Copy(s.m_name6, DXF_DIM_NAME_CAP, kOblique);
    Copy(s.m_name7, DXF_DIM_NAME_CAP, kOblique);
    for (int i = 0; i < 17; ++i)
        s.m_doubles[i] = kDoubles[i];
    for (int i = 0; i < 18; ++i)
        s.m_ints[i] = kInts[i];
    m_dim_style_count = 1;
}

// Layers must be set before SaveFile, because Build does not touch them.
int DxfWriter::WriteStairFile(int flags, const IDStairData* data, int version, const char16_t* path)
{
    InitLayers(flags);
    return SaveFile(flags, data, version, path);
}

int DxfWriter::WriteSpiralFile(int flags, const IDSpiralStairData* data, int version, const char16_t* path)
{
    InitSpiralLayers();
    return SaveFile(flags, data, version, path);
}

int DxfWriter::WriteStairText(int flags, const IDStairDataGeneral* data, int version, std::string& out)
{
    InitLayers(flags);
    return Text(flags, data, version, out);
}

int DxfWriter::WriteSpiralText(int flags, const IDStairDataGeneral* data, int version, std::string& out)
{
    InitSpiralLayers();
    return Text(flags, data, version, out);
}

// out is cleared first, so on any failure the caller gets an empty string and -1.
int DxfWriter::Text(int flags, const IDStairDataGeneral* data, int version, std::string& out)
{
    out.clear();
    if (Build(flags, data, version) != 0)
        return -1;
    try {
        // Reserving the summed size lets the four appends below happen without reallocation. A
        // bad_alloc here or during the appends also yields an empty out.
        out.reserve(m_head.Size() + m_dim_blocks.Size() + m_parts.Size() + m_body.Size());
        for (const DxfSink* piece : {&m_head, &m_dim_blocks, &m_parts, &m_body})
            out += piece->View();
    } catch (const std::bad_alloc&) {
        out.clear();
        return -1;
    }
    return 0;
}

// Null data, a missing page 0, a null or empty path, or a failed path conversion all return -1
// before anything is built or written.
int DxfWriter::SaveFile(int flags, const IDStairDataGeneral* data, int version, const char16_t* path)
{
    std::filesystem::path target;
    if (!data || !data->GetPage(0) || !path || !path[0] || !KCPathFromUtf16(path, target))
        return -1;
    if (Build(flags, data, version) != 0)
        return -1;
    // The pieces in the order of the file, without joining them first.
    const int ok = KCSafeSave(target, [this](int fd) {
        // Each piece is written in file order. Any short write makes the callback return false,
        // and a false result from KCSafeSave becomes -1.
        for (const DxfSink* piece : {&m_head, &m_dim_blocks, &m_parts, &m_body})
            if (!KCWriteAll(fd, piece->View().data(), piece->Size()))
                return false;
        return true;
    });
    return ok ? 0 : -1;
}

int DxfWriter::Build(int flags, const IDStairDataGeneral* data, int version)
{
    // The pieces are cleared before the page check, so a failed call leaves no text from an
    // earlier run.
    for (DxfSink* piece : {&m_head, &m_dim_blocks, &m_parts, &m_body})
        piece->Clear();
    const BCDrawBlock* block = data ? data->GetPage(0) : nullptr;
    if (!block)
        return -1;
    InitDimStyle();
    m_data = data;
    m_flags = flags;
    // A version of 0 or less becomes 0, which skips HEADER and TABLES below.
    m_version = version > 0 ? version : 0;
    m_tally = DxfTally{};
    m_dim_counter = 0;
    m_block_names.clear();
    // The oblique block's name is reserved in upper case, because CollectInserts compares names
    // through Upper.
    m_taken_names = {Upper(kOblique)};
    // The collection of the previous file goes.
    for (int i = 0; i < m_inserts.m_count; ++i)
        delete m_inserts.m_list[i];
    m_inserts.m_count = 0;
    m_inserts.m_cursor = 0;
    int rc = 0;
    try {
        // This must run before WritePartBlocks and WriteEntities. Otherwise BlockName finds
        // nothing and every insert would name block "0".
        CollectInserts(block, DxfPlace{});
        // Room for what is coming, so that the pieces do not grow step by step.
        std::unordered_map<const BCDrawBlock*, std::size_t> placed;
        // Exploded output counts every leaf object where it ends up; otherwise each object is
        // counted once where it is defined. Example: 500 objects reserve 80 000 bytes.
        const std::size_t objects = (flags & DXF_EXPLODE) ? CountPlaced(block, placed) : CountDefined(block);
        const std::size_t room = std::min<std::size_t>(objects, 1000000) * 160;  // a hint, not a limit
        m_parts.Reserve(flags & DXF_EXPLODE ? 0 : room);
        // Without explode, the body holds only the top-level objects, so it is sized from the
        // page's own count plus 64 bytes for the section lines.
        m_body.Reserve(flags & DXF_EXPLODE ? room : std::min(block->m_count, 1000000) * 160 + 64);

        if (m_version > 0) {
            WriteHeader(m_head, m_version);
            WriteTables(m_head, m_version);
        }
        // BLOCKS opens in m_head, and its ENDSEC is the first thing in m_body. The dimension and
        // part blocks in between therefore fall inside that section.
        for (const char* l : {" 0", "SECTION", " 2", "BLOCKS"})
            WriteLine(m_head, l);
        WriteObliqueBlock(m_head);
        // The entity pass names the dimensions and writes their blocks, which precede the part
        // blocks.
        if (!(flags & DXF_EXPLODE))
            WritePartBlocks(m_parts);
        WriteLine(m_body, " 0");
        WriteLine(m_body, "ENDSEC");
        WriteEntities(m_body);
        WriteLine(m_body, "0");
        WriteLine(m_body, "EOF");
    } catch (const std::bad_alloc&) {
        // On allocation failure, all four pieces are released, so no partial DXF stays in memory.
        for (DxfSink* piece : {&m_head, &m_dim_blocks, &m_parts, &m_body})
            piece->Release();
        rc = -1;
    }
    // m_data is reset, so outside Build LineTypeName falls back to CONTINUOUS.
    m_data = nullptr;
    m_dim_counter = 0;
    return rc;
}

// Adds the page's objects to each collected block's own objects. CollectInserts records each block
// only once, so a block inserted many times is counted once.
std::size_t DxfWriter::CountDefined(const BCDrawBlock* block) const
{
    std::size_t n = static_cast<std::size_t>(block->m_count);
    for (int i = 0; i < m_inserts.m_count; ++i)
        n += static_cast<std::size_t>(static_cast<const BCDrawInsertBlock*>(m_inserts.m_list[i])->m_block->m_count);
    return n;
}

// Counts the non-insert objects that exploding produces, recursing into selected inserted blocks;
// unselected ones contribute 0. Results are memoised per block, so a block placed three times is
// walked once but counted three times.
std::size_t DxfWriter::CountPlaced(const BCDrawBlock* block,
                                   std::unordered_map<const BCDrawBlock*, std::size_t>& placed) const
{
    if (const auto it = placed.find(block); it != placed.end())
        return it->second;
    std::size_t n = 0;
    for (int i = 0; i < block->m_count; ++i) {
        const BCDrawObject* o = block->m_list[i];
        if (o->m_kind != BC_DRAW_INSERT_BLOCK)
            ++n;
        else if (const BCDrawBlock* b = static_cast<const BCDrawInsertBlock*>(o)->m_block; Selected(b))
            n += CountPlaced(b, placed);
    }
    placed[block] = n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Lines and values

char* DxfFormatReal(char* buf, double v)
{
    if (std::fabs(v) < 5e-7)
        v = 0.0;  // no "-0.000000"
    // Below a million the millionths come from one product: it lies within 4e-4 of the exact
    // decimal value, so its rounding is the exact one unless it ends close to a half.
    const double scaled = v * 1e6;
    if (std::fabs(v) < 1e6) {
        const double whole = std::floor(std::fabs(scaled));
        const double frac = std::fabs(scaled) - whole;
        // Only when the fraction is clearly away from .5 is the quick product trusted to round
        // correctly.
        if (std::fabs(frac - 0.5) > 1e-3) {
            const long long n = static_cast<long long>(whole) + (frac > 0.5 ? 1 : 0);
            char* p = buf;
            if (v < 0.0)
                *p++ = '-';
            // The sign is written separately, because n comes from the absolute value.
            p = std::to_chars(p, p + 24, n / 1000000).ptr;
            *p++ = '.';
            long long f = n % 1000000;
            // The six fraction digits are filled from the right, which keeps their leading zeros.
            for (int i = 5; i >= 0; --i) {
                p[i] = static_cast<char>('0' + f % 10);
                f /= 10;
            }
            return p + 6;
        }
    }
    if (std::isfinite(v) && std::fabs(v) < 1e15)
        return std::to_chars(buf, buf + 64, v, std::chars_format::fixed, 6).ptr;
    const std::string s = KCToUtf8(KCFormatString(u"%f", v));
    const std::size_t n = std::min<std::size_t>(s.size(), 64);
    std::memcpy(buf, s.data(), n);
    return buf + n;
}

void DxfWriter::Real(DxfSink& out, double v)
{
    // DxfFormatReal writes at most 64 bytes, so 72 leaves room for the CR LF.
    char* buf = out.Room(72);
    char* end = DxfFormatReal(buf, v);
    *end++ = '\r';
    *end++ = '\n';
    out.Commit(static_cast<std::size_t>(end - buf));
}

void DxfWriter::Int(DxfSink& out, long long v)
{
    // A long long needs at most 20 characters including the sign, so 24 covers the CR LF.
    char* buf = out.Room(24);
    char* end = std::to_chars(buf, buf + 20, v).ptr;
    *end++ = '\r';
    *end++ = '\n';
    out.Commit(static_cast<std::size_t>(end - buf));
}

void DxfWriter::Pair(DxfSink& out, std::string_view code, double v)
{
    WriteLine(out, code);
    Real(out, v);
}

// The z value is always the literal 0.000000, because the drawing is flat.
void DxfWriter::Point3(DxfSink& out, std::string_view cx, std::string_view cy, std::string_view cz, double x,
                       double y)
{
    Pair(out, cx, x);
    Pair(out, cy, y);
    WriteLine(out, cz);
    out.Append("0.000000\r\n");
}

void DxfWriter::TextValue(DxfSink& out, const char16_t* text)
{
    // The text length is capped at BC_DRAW_TEXT_CAP, and a null text gives an empty line.
    std::string s = KCToCp1252(text ? std::u16string_view(text, KCTextLength(text, BC_DRAW_TEXT_CAP))
                                    : std::u16string_view());
    for (char& ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Control characters become spaces, so a CR or LF inside the text cannot split the
        // group-value pairs.
        if (c < 0x20 || c == 0x7F)
            ch = ' ';
    }
    WriteLine(out, s);
}

const char* DxfWriter::LayerName(std::int32_t layer) const
{
    return layer >= 0 && layer < m_layer_count ? m_layers[layer].m_name : "0";
}

// Index 0 is what Head uses when an object has no style.
const char* DxfWriter::LineTypeName(std::int32_t line_type) const
{
    if (m_data && line_type >= 0 && line_type < ID_LINE_TYPES && m_data->m_line_types[line_type][0])
        return m_data->m_line_types[line_type];
    return kContinuous;
}

const char* DxfWriter::BlockName(const BCDrawBlock* block) const
{
    const auto it = m_block_names.find(block);
    return it != m_block_names.end() ? it->second.c_str() : "0";
}

// A block is selected when its attribute bits share a DXF_GROUP_BITS bit with the flags. A null
// block is never selected.
bool DxfWriter::Selected(const BCDrawBlock* block) const
{
    return block && (block->m_attribute & m_flags & DXF_GROUP_BITS) != 0;
}

// ---------------------------------------------------------------------------------------------
// HEADER and TABLES

void DxfWriter::WriteHeader(DxfSink& out, int version)
{
    static constexpr const char* kHead[] = {" 0", "SECTION", " 2", "HEADER", " 9", "$ACADVER", " 1"};
    for (const char* l : kHead)
        WriteLine(out, l);
    // "AC" and the number form one value, e.g. version 1009 is written as AC1009.
    out.Append("AC");
    Int(out, version);
    static constexpr const char* kVars[] = {
        " 9", "$FILLMODE", " 70", "1",   " 9", "$QTEXTMODE", " 70", "0", " 9", "$LTSCALE",  " 40", "25",
        " 9", "$ATTMODE",  " 70", "1",   " 9", "$DIMASO",    " 70", "1", " 9", "$PDMODE",   " 70", "0",
        " 9", "$PDSIZE",   " 40", "0.0", " 9", "$SPLFRAME",  " 70", "0", " 9", "$TILEMODE", " 70", "1",
        " 9", "$VISRETAIN", " 70", "0",  " 9", "$LUPREC",    " 70", "0", " 9", "$PSLTSCALE", " 70", "1",
        " 0", "ENDSEC"};
    for (const char* l : kVars)
        WriteLine(out, l);
}

void DxfWriter::WriteTables(DxfSink& out, int version)
{
    for (const char* l : {" 0", "SECTION", " 2", "TABLES"})
        WriteLine(out, l);

    // Layers: each name once (flag 0x20 gives several numbers one name), with the colour of its
    // first record.
    for (const char* l : {" 0", "TABLE", " 2", "LAYER", " 70", "50"})
        WriteLine(out, l);
    // Names are compared in upper case, so with megacad names the shared KOERPERKANTEN layer takes
    // colour 5 from its first record (floorplan_stair), and later records with 7 are skipped.
    std::unordered_set<std::string> layers;
    for (int i = 0; i < m_layer_count; ++i) {
        if (!layers.insert(Upper(m_layers[i].m_name)).second)
            continue;
        for (const char* l : {" 0", "LAYER", " 2"})
            WriteLine(out, l);
        WriteLine(out, m_layers[i].m_name);
        WriteLine(out, " 70");
        WriteLine(out, "0");
        WriteLine(out, " 62");
        Int(out, m_layers[i].m_color);
        WriteLine(out, " 6");
        WriteLine(out, m_layers[i].m_line_type);
    }
    WriteLine(out, " 0");
    WriteLine(out, "ENDTAB");

    // Line types: "CONTINUOUS" and every further name of the drawing data.
    for (const char* l : {" 0", "TABLE", " 2", "LTYPE", " 70", "50"})
        WriteLine(out, l);
    // The set is seeded with CONTINUOUS, so a drawing name such as "continuous" is not written a
    // second time.
    std::unordered_set<std::string> types{Upper(kContinuous)};
    // Writes one LTYPE record. Group 72 is the alignment code 65 ('A'), and group 40 is the
    // pattern length: the sum of the absolute dashes. For DASHDOT that is 6 + 2 + 0 + 2 = 10. A
    // count of 0 writes length 0 and no group 49 entries.
    auto ltype = [&](const char* name, const char* description, int count, const double* dashes) {
        for (const char* l : {" 0", "LTYPE", " 2"})
            WriteLine(out, l);
        WriteLine(out, name);
        for (const char* l : {" 70", "0", " 3"})
            WriteLine(out, l);
        WriteLine(out, description);
        WriteLine(out, " 72");
        WriteLine(out, "65");
        WriteLine(out, " 73");
        Int(out, count);
        WriteLine(out, " 40");
        if (count == 0) {
            WriteLine(out, "0");
            return;
        }
        double total = 0.0;
        for (int i = 0; i < count; ++i)
            total += std::fabs(dashes[i]);
        Real(out, total);
        for (int i = 0; i < count; ++i)
            Pair(out, " 49", dashes[i]);
    };
    ltype(kContinuous, "durchgezogene Linie", 0, nullptr);
    for (int i = 0; m_data && i < ID_LINE_TYPES; ++i) {
        const char* name = m_data->m_line_types[i];
        // Empty names are skipped, and so are names already written under any letter case.
        if (!name[0] || !types.insert(Upper(name)).second)
            continue;
        const LineTypeDef* def = nullptr;
        for (const LineTypeDef& d : kLineTypes)
            if (std::strcmp(d.name, name) == 0)
                def = &d;
        // Names with no entry in kLineTypes still get a record, but with a solid pattern.
        if (def)
            ltype(name, def->description, def->count, def->dashes);
        else
            ltype(name, "durchgezogene Linie", 0, nullptr);
    }
    WriteLine(out, " 0");
    WriteLine(out, "ENDTAB");

    static constexpr const char* kStyle[] = {" 0",  "TABLE", " 2",  "STYLE", " 70", "50", " 0",   "STANDARD",
                                             " 2",  "STANDARD", " 70", "0", " 40", "0", " 41", "1",
                                             " 50", "0",     " 71", "0",     " 42", "2.5", " 3",  "arial.ttf",
                                             " 4",  "",      " 0",  "ENDTAB"};
    // Entry 7 is written as STYLE, so the table entry opens as a STYLE record named STANDARD.
    for (std::size_t i = 0; i < sizeof kStyle / sizeof kStyle[0]; ++i)
        WriteLine(out, i == 7 ? "STYLE" : kStyle[i]);

    for (const char* l : {" 0", "TABLE", " 2", "DIMSTYLE", " 70", "4"})
        WriteLine(out, l);
    static constexpr const char* kDoubleCodes[17] = {" 40",  " 41",  " 42",  " 43",  " 44",  " 45",
                                                     " 46",  " 47",  " 48",  " 140", " 141", " 142",
                                                     " 143", " 144", " 145", " 146", " 147"};
    static constexpr const char* kIntCodes[18] = {" 71",  " 72",  " 73",  " 74",  " 75",  " 76",
                                                  " 77",  " 78",  " 170", " 171", " 172", " 173",
                                                  " 174", " 175", " 176", " 177", " 178", " 179"};
    for (int k = 0; k < m_dim_style_count; ++k) {
        const DxfDimStyle& s = m_dim_styles[k];
        for (const char* l : {" 0", "DIMSTYLE", " 2"})
            WriteLine(out, l);
        WriteLine(out, s.m_name);
        WriteLine(out, " 70");
        WriteLine(out, "0");
        WriteLine(out, " 3");
        WriteLine(out, s.m_name3);
        WriteLine(out, " 4");
        WriteLine(out, s.m_name4);
        WriteLine(out, " 5");
        // Group 5 is always written empty.
        WriteLine(out, "");
        WriteLine(out, " 6");
        WriteLine(out, s.m_name6);
        WriteLine(out, " 7");
        WriteLine(out, s.m_name7);
        for (int i = 0; i < 17; ++i)
            Pair(out, kDoubleCodes[i], s.m_doubles[i]);
        // Versions above 1014 get all 18 integers including group 179; earlier ones stop after
        // group 178.
        const int ints = version > 1014 ? 18 : 17;
        for (int i = 0; i < ints; ++i) {
            WriteLine(out, kIntCodes[i]);
            Int(out, s.m_ints[i]);
        }
    }
    for (const char* l : {" 0", "ENDTAB", " 0", "ENDSEC"})
        WriteLine(out, l);
}

// ---------------------------------------------------------------------------------------------
// BLOCKS

void DxfWriter::WriteObliqueBlock(DxfSink& out)
{
    for (const char* l : {" 0", "BLOCK", " 8", "0", " 2", kOblique, " 70", "64"})
        WriteLine(out, l);
    Point3(out, "10", "20", "30", 0.0, 0.0);
    WriteLine(out, " 3");
    WriteLine(out, kOblique);
    for (const char* l : {" 0", "LINE", " 8", "0", " 6"})
        WriteLine(out, l);
    WriteLine(out, LineTypeName(0));
    WriteLine(out, " 62");
    WriteLine(out, "256");
    Point3(out, " 10", " 20", " 30", -10.0, -10.0);
    Point3(out, " 11", " 21", " 31", 10.0, 10.0);
    EndBlock(out);
    ++m_tally.blocks;
    ++m_tally.lines;
}

// Walks depth-first and handles each selected block only the first time it is met. Its placement
// is composed from the insert positions and rotations along that first path, and it is stored with
// rotation 0 and scale 1.
void DxfWriter::CollectInserts(const BCDrawBlock* block, const DxfPlace& place)
{
    for (int i = 0; i < block->m_count; ++i) {
        const BCDrawObject* o = block->m_list[i];
        if (o->m_kind != BC_DRAW_INSERT_BLOCK)
            continue;
        const auto* ins = static_cast<const BCDrawInsertBlock*>(o);
        BCDrawBlock* b = ins->m_block;
        if (!Selected(b) || m_block_names.count(b))
            continue;
        // A name of its own: the first block of a name keeps it, later ones are numbered on.
        std::string base = CleanName(b->m_name);
        if (base.empty())
            base = "block";
        std::string name = base;
        // Names clash regardless of case. Example: a third block called "post", after "Post" and
        // "Post_2", tries "post", then "post_2", and ends as "post_3".
        for (int k = 2; m_taken_names.count(Upper(name)); ++k) {
            std::string suffix(1, '_');
            suffix += std::to_string(k);
            // The base is cut so the name plus suffix fits in DXF_NAME_CAP - 1 characters, while
            // keeping at least one character of the base.
            name = base.substr(0, std::max<std::size_t>(1, DXF_NAME_CAP - 1 - suffix.size())) + suffix;
        }
        m_block_names.emplace(b, name);
        m_taken_names.insert(Upper(name));
        const DxfPlace inner = place.Then(ins->m_x, ins->m_y, ins->m_rotation);
        // A failed add is turned into bad_alloc, so Build's single catch handles it.
        if (!m_inserts.AddInsertBlock(b, inner.tx, inner.ty, 0.0, 1.0))
            throw std::bad_alloc();
        // The recursion happens only for a block that was just named, so a block inserted
        // repeatedly is walked once.
        CollectInserts(b, inner);
    }
}

// Writes one BLOCK per collected block, in collection order, with base point (0, 0). Its objects
// are written at the identity placement; nested inserts inside become INSERT entities that refer
// to their own names.
void DxfWriter::WritePartBlocks(DxfSink& out)
{
    for (int i = 0; i < m_inserts.m_count; ++i) {
        const BCDrawBlock* b = static_cast<const BCDrawInsertBlock*>(m_inserts.m_list[i])->m_block;
        const char* name = BlockName(b);
        for (const char* l : {" 0", "BLOCK", " 8", "0", " 2"})
            WriteLine(out, l);
        WriteLine(out, name);
        WriteLine(out, " 70");
        WriteLine(out, "0");
        Point3(out, "10", "20", "30", 0.0, 0.0);
        WriteLine(out, " 3");
        WriteLine(out, name);
        for (int k = 0; k < b->m_count; ++k)
            WriteEntity(out, b->m_list[k], DxfPlace{});
        EndBlock(out);
        ++m_tally.blocks;
    }
}

// ---------------------------------------------------------------------------------------------
// ENTITIES

void DxfWriter::WriteEntities(DxfSink& out)
{
    for (const char* l : {" 0", "SECTION", " 2", "ENTITIES"})
        WriteLine(out, l);
    // Only page 0 is written; Build has already checked that it exists.
    const BCDrawBlock* block = m_data->GetPage(0);
    for (int i = 0; i < block->m_count; ++i)
        WriteEntity(out, block->m_list[i], DxfPlace{});
    WriteLine(out, "0");
    WriteLine(out, "ENDSEC");
}

void DxfWriter::Head(DxfSink& out, const char* kind, std::int32_t layer, const BCDrawStyle* style)
{
    // An object without a style gets line-type index 0 and colour 256.
    Head(out, kind, layer, LineTypeName(style ? style->m_line_type : 0), style ? style->m_color : 256);
}

void DxfWriter::Head(DxfSink& out, const char* kind, std::int32_t layer, const char* line_type, int colour)
{
    WriteLine(out, " 0");
    WriteLine(out, kind);
    WriteLine(out, " 8");
    WriteLine(out, LayerName(layer));
    WriteLine(out, " 6");
    WriteLine(out, line_type);
    WriteLine(out, " 62");
    Int(out, colour);
}

void DxfWriter::EndBlock(DxfSink& out)
{
    for (const char* l : {" 0", "ENDBLK", " 8", "0"})
        WriteLine(out, l);
}

void DxfWriter::WriteEntity(DxfSink& out, const BCDrawObject* object, const DxfPlace& place)
{
    double x1, y1, x2, y2;
    switch (object->m_kind) {
    case BC_DRAW_INSERT_BLOCK: {
        const auto* ins = static_cast<const BCDrawInsertBlock*>(object);
        const BCDrawBlock* b = ins->m_block;
        if (!Selected(b))
            return;
        // When exploding, the insert itself writes nothing. Its block's objects are written
        // directly, carried through the composed placement.
        if (m_flags & DXF_EXPLODE) {
            const DxfPlace inner = place.Then(ins->m_x, ins->m_y, ins->m_rotation);
            for (int i = 0; i < b->m_count; ++i)
                WriteEntity(out, b->m_list[i], inner);
            return;
        }
        for (const char* l : {" 0", "INSERT", " 8", "0", " 2"})
            WriteLine(out, l);
        WriteLine(out, BlockName(b));
        place.Apply(ins->m_x, ins->m_y, x1, y1);
        Point3(out, "10", "20", "30", x1, y1);
        // The insert rotation and the placement rotation are summed and negated for DXF's
        // counter-clockwise angles.
        Pair(out, "50", -(ins->m_rotation + place.deg));
        ++m_tally.inserts;
        return;
    }
    case BC_DRAW_LINE: {
        const auto* l = static_cast<const BCDrawLine*>(object);
        place.Apply(l->m_line.m_x1, l->m_line.m_y1, x1, y1);
        place.Apply(l->m_line.m_x2, l->m_line.m_y2, x2, y2);
        Head(out, "LINE", object->m_attribute, l->m_style);
        Point3(out, " 10", " 20", " 30", x1, y1);
        Point3(out, " 11", " 21", " 31", x2, y2);
        ++m_tally.lines;
        return;
    }
    case BC_DRAW_ARC_LINE: {
        const auto* p = static_cast<const BCDrawArcLine*>(object);
        const BCArcLine& path = p->m_path;
        // A path with no elements is skipped entirely, so no empty POLYLINE is written.
        if (path.m_cnt <= 0 || !path.m_elements)
            return;
        Head(out, "POLYLINE", object->m_attribute, p->m_style);
        WriteLine(out, " 66");
        WriteLine(out, "1");
        place.Apply(path.m_start_x, path.m_start_y, x1, y1);
        Point3(out, " 10", " 20", " 30", x1, y1);
        ++m_tally.polylines;
        // A vertex at each element's start and one at the last element's end; an arc's vertex
        // carries its bulge (a clockwise sweep turns to the right: negative), an element without
        // length none.
        auto vertex = [&](double x, double y, const BCArcLineElement& e) {
            Head(out, "VERTEX", object->m_attribute, p->m_style);
            place.Apply(x, y, x1, y1);
            Point3(out, " 10", " 20", " 30", x1, y1);
            // The bulge is -tan(a / 4). For example, an element with a of π gives -1.
            if (e.a != 0.0 && e.Length() > 0.0)
                Pair(out, " 42", -std::tan(e.a / 4.0));
            ++m_tally.vertices;
        };
        for (int i = 0; i < path.m_cnt; ++i)
            vertex(path.m_elements[i].sx, path.m_elements[i].sy, path.m_elements[i]);
        const BCArcLineElement& last = path.m_elements[path.m_cnt - 1];
        // The closing vertex sits at the last element's end point.
        vertex(last.ex, last.ey, last);
        WriteLine(out, " 0");
        WriteLine(out, "SEQEND");
        return;
    }
    case BC_DRAW_CIRCLE: {
        const auto* c = static_cast<const BCDrawCircle*>(object);
        place.Apply(c->m_cx, c->m_cy, x1, y1);
        Head(out, "CIRCLE", object->m_attribute, c->m_style);
        Point3(out, " 10", " 20", " 30", x1, y1);
        Pair(out, " 40", c->m_radius);
        ++m_tally.circles;
        return;
    }
    case BC_DRAW_ELLIPTICAL_ARC: {
        // Full axes and degrees; the angles turn clockwise from +x as the surface draws them.
        const auto* e = static_cast<const BCDrawEllipticalArc*>(object);
        const double r1 = e->m_width / 2.0, r2 = e->m_height / 2.0;
        // Only circular arcs are written: an ellipse whose half-axes differ by 1e-6 or more, or
        // one with no sweep, is dropped.
        if (!(std::fabs(r1 - r2) < 1e-6) || e->m_sweep == 0.0)
            return;
        place.Apply(e->m_cx, e->m_cy, x1, y1);
        if (std::fabs(e->m_sweep) >= 360.0) {
            Head(out, "CIRCLE", object->m_attribute, e->m_style);
            Point3(out, " 10", " 20", " 30", x1, y1);
            Pair(out, " 40", r2);
            ++m_tally.circles;
            return;
        }
        // Counter-clockwise from +x, as DXF counts: from the end of a clockwise sweep to its start.
        const double a = -e->m_start, b = -(e->m_start + e->m_sweep);
        // Example: start 30 and sweep 60 give a = -30 and b = -90. With a positive sweep, from =
        // -90 and to = -30, written by Norm360 as 270 and 330, less any placement rotation.
        const double from = (e->m_sweep > 0.0 ? b : a) - place.deg;
        const double to = (e->m_sweep > 0.0 ? a : b) - place.deg;
        Head(out, "ARC", object->m_attribute, e->m_style);
        Point3(out, " 10", " 20", " 30", x1, y1);
        Pair(out, " 40", r2);
        Pair(out, " 50", Norm360(from));
        Pair(out, " 51", Norm360(to));
        ++m_tally.arcs;
        return;
    }
    case BC_DRAW_DIM_LEN:
    case BC_DRAW_DIM_LEN_ALIGN_NEAR:
    case BC_DRAW_DIM_LEN_ALIGN_FAR:
    case BC_DRAW_DIM_ARC1:
    case BC_DRAW_DIM_ARC2:
    case BC_DRAW_DIM_ARC3:
        WriteDimension(out, object, place);
        return;
    case BC_DRAW_TEXT_LEFT:
    case BC_DRAW_TEXT_RIGHT:
    case BC_DRAW_TEXT_CENTER:
    case BC_DRAW_TEXT_CENTER_BOX: {
        static constexpr const char* kAlign[4][2] = {{"0", "0"}, {"2", "0"}, {"1", "0"}, {"1", "2"}};
        const auto* t = static_cast<const BCDrawTextLeft*>(object);
        // This indexing requires the four text kinds to be consecutive, in the order LEFT, RIGHT,
        // CENTER, CENTER_BOX. Group 72 is horizontal: 0 left, 2 right, 1 centre. Group 73 is
        // vertical: 0 baseline, 2 middle.
        const char* const* align = kAlign[object->m_kind - BC_DRAW_TEXT_LEFT];
        place.Apply(t->m_x, t->m_y, x1, y1);
        Head(out, "TEXT", object->m_attribute, LineTypeName(0), t->m_style ? t->m_style->m_color : 256);
        Point3(out, " 10", " 20", " 30", x1, y1);
        // The alignment point repeats the insertion point.
        Point3(out, " 11", " 21", " 31", x1, y1);
        // The paper height times the export scale, in single precision as the style holds it.
        Pair(out, " 40", (t->m_style ? t->m_style->m_size : 0.0f) * static_cast<float>(DXF_EXPORT_SCALE));
        // A rotation is written only when the placement is turned.
        if (place.Turned())
            Pair(out, " 50", Norm360(-place.deg));
        WriteLine(out, " 72");
        WriteLine(out, align[0]);
        WriteLine(out, " 73");
        WriteLine(out, align[1]);
        WriteLine(out, " 1");
        TextValue(out, t->m_text);
        ++m_tally.texts;
        return;
    }
    // Other object kinds are not exported.
    default:
        return;
    }
}
