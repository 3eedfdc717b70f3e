#pragma once
// The DXF writer: the export drawing of a stair (page 0 of its drawing data, the export block)
// as an ASCII DXF file of release 11/12 (version 1009) or as the basic variant (version 0:
// blocks and entities only, no HEADER and no TABLES).
//
// A file holds, in this order: HEADER and TABLES (versions above 0: the 34 layers, the line
// types of the drawing data, the text style "STANDARD" and the dimension style "kcSTANDARD"),
// then BLOCKS (the tick block "_OBLIQUE", one anonymous block "*D<n>" per dimension, and, unless
// the blocks are exploded, one definition per inserted part block), then ENTITIES, then EOF.
// Every line ends with CR LF; texts are Windows-1252.
//
// Flags: the group bits 1 floor plan, 2 steps, 4 stringers and beams, 8 railing sides and
// 16 railing parts select the inserted blocks whose attribute shares a bit with them (at any
// depth: an insert whose block misses them is left out with everything in it); 0x20 gives the
// layers of stairs of kinds 1000 and 2000 their MegaCAD names; 0x40 is the export command's;
// 0x80 explodes every insert into plain geometry (no part block, no INSERT entity).
//
// Exploded inserts carry their whole transform down: an object in a block inserted at p1 turned
// by a1 (degrees, clockwise), inside a block inserted at p2 turned by a2, lands at
// p2 + R(a2) (p1 + R(a1) q); circles and arcs move their centres, arcs and texts turn their
// angles, dimensions all their points.
//
// Every block is defined once. Block names are unique without regard to case: a second block
// of a name already taken gets "_2", "_3", ... appended, in its BLOCK and in its INSERTs. Each
// dimension is named "*D<n>" once per placed copy, in the order in which the entity pass meets
// it: part block definitions first, then the entities.
//
// Files are written through the safe save: a failed write leaves the previous file as it was.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "foundation/file/BCDrawBlock.h"

class IDStairDataGeneral;
class IDStairData;
class IDSpiralStairData;
class BCLine;

inline constexpr int DXF_MAX_LAYERS = 50;
inline constexpr int DXF_MAX_DIM_STYLES = 4;
inline constexpr int DXF_NAME_CAP = 32;      // layer and line type names: 31 bytes
inline constexpr int DXF_DIM_NAME_CAP = 31;  // dimension style names: 30 bytes

// Flags of the writer (the group bits are those of the export drawing's blocks).
inline constexpr int DXF_GROUP_BITS = 0x1F;
inline constexpr int DXF_MEGACAD_LAYERS = 0x20;
inline constexpr int DXF_FILE_PER_GROUP = 0x40;
inline constexpr int DXF_EXPLODE = 0x80;

// The export drawing's scale: paper sizes of styles and dimensions are multiplied by it.
inline constexpr double DXF_EXPORT_SCALE = 20.0;
// Length dimensions shorter than this (mm) are left out: the page renderer draws none either.
inline constexpr double DXF_MIN_DIMENSION = 0.5;

struct DxfLayer {
    char m_name[DXF_NAME_CAP] = {};
    std::int32_t m_color = 7;
    char m_line_type[DXF_NAME_CAP] = {};
};

struct DxfDimStyle {
    char m_name[DXF_DIM_NAME_CAP] = {};
    char m_name3[DXF_DIM_NAME_CAP] = {};
    char m_name4[DXF_DIM_NAME_CAP] = {};
    char m_name6[DXF_DIM_NAME_CAP] = {};
    char m_name7[DXF_DIM_NAME_CAP] = {};
    double m_doubles[17] = {};     // groups 40-48, 140-147
    std::int32_t m_ints[18] = {};  // groups 71-78, 170-179
};

// What a file holds, counted while it is written (blocks and entities alike).
struct DxfTally {
    int lines = 0;
    int polylines = 0;
    int vertices = 0;
    int circles = 0;
    int arcs = 0;
    int texts = 0;
    int dimensions = 0;
    int inserts = 0;
    int blocks = 0;
    int points = 0;
};

// Writes v as printf's "%f" does (six decimals, rounded exactly), a value that rounds to zero
// without a sign, into buf (64 bytes); returns the end. Independent of the locale.
char* DxfFormatReal(char* buf, double v);

// A placement: q -> (tx, ty) + R q, R turning clockwise by deg degrees.
struct DxfPlace {
    double c = 1.0;
    double s = 0.0;
    double tx = 0.0;
    double ty = 0.0;
    double deg = 0.0;

    void Apply(double x, double y, double& ox, double& oy) const
    {
        ox = tx + x * c + y * s;
        oy = ty - x * s + y * c;
    }
    // This placement followed by an insert's: q -> this (p + R(rotation) q).
    DxfPlace Then(double x, double y, double rotation) const;
    bool Turned() const { return s != 0.0 || c != 1.0; }
};

// The bytes of a file as they are written: appends go into room made ahead, in steps that
// double, so that writing a line costs a copy and no more.
class DxfSink {
public:
    void Clear() { m_used = 0; }
    void Reserve(std::size_t n)
    {
        if (m_buf.size() < n)
            m_buf.resize(n);
    }
    // Room for n bytes at the end; Commit says how many of them were written.
    char* Room(std::size_t n)
    {
        if (m_used + n > m_buf.size())
            m_buf.resize(std::max(m_buf.size() * 2, m_used + n + 4096));
        return m_buf.data() + m_used;
    }
    void Commit(std::size_t n) { m_used += n; }
    void Append(std::string_view text)
    {
        std::memcpy(Room(text.size()), text.data(), text.size());
        m_used += text.size();
    }
    std::string_view View() const { return {m_buf.data(), m_used}; }
    std::size_t Size() const { return m_used; }
    void Release()
    {
        std::string().swap(m_buf);
        m_used = 0;
    }

private:
    std::string m_buf;
    std::size_t m_used = 0;
};

class DxfWriter {
public:
    DxfWriter();
    DxfWriter(const DxfWriter&) = delete;
    DxfWriter& operator=(const DxfWriter&) = delete;
    // Deletes the insert collection's objects (the blocks they refer to are the drawing's).
    ~DxfWriter();

    // One file of a stair of kind 1000 or 2000 / of a spiral stair. 0, or -1 when the drawing
    // data is missing or has no export block (no file is made), or the file cannot be written
    // (a file already there stays as it was).
    int WriteStairFile(int flags, const IDStairData* data, int version, const char16_t* path);
    int WriteSpiralFile(int flags, const IDSpiralStairData* data, int version, const char16_t* path);

    // The bytes of that file. 0, or -1 without an export block (or out of memory).
    int WriteStairText(int flags, const IDStairDataGeneral* data, int version, std::string& out);
    int WriteSpiralText(int flags, const IDStairDataGeneral* data, int version, std::string& out);

    // Text point and text angle (degrees) of a linear dimension block: the text stands on the
    // side of the dimension line D that lies above it in its reading direction, b from it; a is
    // the distance of D from the measured line M.
    static void PlaceDimText(const BCLine& m, const BCLine& d, double a, double b, double& x, double& y,
                             double& angle);

    // --- Tables, filled anew for every file ---
    void InitLayers(int flags);
    void InitSpiralLayers();
    void InitDimStyle();

    DxfLayer m_layers[DXF_MAX_LAYERS];
    int m_layer_count = 0;
    DxfDimStyle m_dim_styles[DXF_MAX_DIM_STYLES];
    int m_dim_style_count = 0;
    // One insert per part block defined in the file, at its first placement.
    BCDrawBlock m_inserts;
    // The dimension blocks named so far.
    int m_dim_counter = 0;
    // What the last file holds.
    DxfTally m_tally;

private:
    // Writes the file's pieces (m_head, m_dim_blocks, m_parts, m_body): 0, or -1 without an
    // export block or memory.
    int Build(int flags, const IDStairDataGeneral* data, int version);
    int Text(int flags, const IDStairDataGeneral* data, int version, std::string& out);
    int SaveFile(int flags, const IDStairDataGeneral* data, int version, const char16_t* path);
    // Objects to be written: of the export block and the blocks defined / of every placed copy.
    std::size_t CountDefined(const BCDrawBlock* block) const;
    std::size_t CountPlaced(const BCDrawBlock* block, std::unordered_map<const BCDrawBlock*, std::size_t>& placed) const;

    // One line of the file and its CR LF.
    static void WriteLine(DxfSink& out, std::string_view text)
    {
        char* p = out.Room(text.size() + 2);
        std::memcpy(p, text.data(), text.size());
        p[text.size()] = '\r';
        p[text.size() + 1] = '\n';
        out.Commit(text.size() + 2);
    }
    void WriteHeader(DxfSink& out, int version);
    void WriteTables(DxfSink& out, int version);
    void WriteObliqueBlock(DxfSink& out);
    // Walks the export block: which part blocks are defined, under which names.
    void CollectInserts(const BCDrawBlock* block, const DxfPlace& place);
    void WritePartBlocks(DxfSink& out);
    void WriteEntities(DxfSink& out);
    void WriteEntity(DxfSink& out, const BCDrawObject* object, const DxfPlace& place);
    void WriteDimension(DxfSink& out, const BCDrawObject* object, const DxfPlace& place);
    void WriteLinearDimension(DxfSink& out, const BCDrawObject* object, const DxfPlace& place, int n);
    void WriteAngleDimension(DxfSink& out, const BCDrawObject* object, const DxfPlace& place, int n);

    // Shared entity pieces.
    // " 0" kind, layer, line type and colour of an entity (of its style).
    void Head(DxfSink& out, const char* kind, std::int32_t layer, const BCDrawStyle* style);
    void Head(DxfSink& out, const char* kind, std::int32_t layer, const char* line_type, int colour);
    static void EndBlock(DxfSink& out);
    // A real written as "%f" (what rounds to zero without a sign), an int as "%d", each a line.
    static void Real(DxfSink& out, double v);
    static void Int(DxfSink& out, long long v);
    // A group code line and its real.
    static void Pair(DxfSink& out, std::string_view code, double v);
    static void Point3(DxfSink& out, std::string_view cx, std::string_view cy, std::string_view cz, double x,
                       double y);
    void TextValue(DxfSink& out, const char16_t* text);
    void Tick(DxfSink& out, double x, double y, double angle);
    void DimLine(DxfSink& out, int colour, double x1, double y1, double x2, double y2);
    void DimText(DxfSink& out, int colour, double x, double y, double angle, const char16_t* text);
    void DimBlockHead(int n);
    void DefPoint(DxfSink& out, int colour, double x, double y);

    const char* LayerName(std::int32_t layer) const;
    const char* LineTypeName(std::int32_t line_type) const;
    const char* BlockName(const BCDrawBlock* block) const;
    bool Selected(const BCDrawBlock* block) const;

    const IDStairDataGeneral* m_data = nullptr;
    int m_flags = 0;
    int m_version = 0;
    std::unordered_map<const BCDrawBlock*, std::string> m_block_names;
    std::unordered_set<std::string> m_taken_names;  // upper case
    // The file in four pieces: HEADER, TABLES and the head of BLOCKS with the tick block; the
    // "*D" blocks, written while the entity pass meets the dimensions; the part blocks; the end
    // of BLOCKS, ENTITIES and EOF.
    DxfSink m_head;
    DxfSink m_dim_blocks;
    DxfSink m_parts;
    DxfSink m_body;
};
