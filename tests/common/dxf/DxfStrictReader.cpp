// The strict pair reader of the DXF read-back.

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "tests/common/dxf/DxfReadBack.h"

namespace kctest::dxf {

namespace {

enum class Type { Text, Real, Int, Unknown };

// Group codes of release 11/12 and their value types.
Type TypeOf(int code)
{
    if (code >= 0 && code <= 9)
        return Type::Text;
    if ((code >= 10 && code <= 18) || (code >= 20 && code <= 28) || (code >= 30 && code <= 39) ||
        (code >= 40 && code <= 49) || (code >= 50 && code <= 58) || (code >= 140 && code <= 147) ||
        code == 210 || code == 220 || code == 230)
        return Type::Real;
    if (code == 62 || (code >= 66 && code <= 79) || (code >= 170 && code <= 179))
        return Type::Int;
    if (code == 999)
        return Type::Text;
    return Type::Unknown;
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

class Reader {
public:
    explicit Reader(const std::vector<Group>& groups) : m_groups(groups) {}

    bool AtEnd() const { return m_pos >= m_groups.size(); }
    const Group& Peek() const { return m_groups[m_pos]; }
    const Group& Next() { return m_groups[m_pos++]; }
    bool PeekIs(int code, const char* value) const
    {
        return !AtEnd() && Peek().code == code && Peek().value == value;
    }
    // The groups up to the next group 0.
    std::vector<Group> Body()
    {
        std::vector<Group> body;
        while (!AtEnd() && Peek().code != 0)
            body.push_back(Next());
        return body;
    }
    std::size_t Pos() const { return m_pos; }

private:
    const std::vector<Group>& m_groups;
    std::size_t m_pos = 0;
};

std::string At(std::size_t pair) { return " (pair " + std::to_string(pair + 1) + ")"; }

// Entities up to a group 0 that is not an entity of the list (ENDSEC, ENDBLK): POLYLINE takes
// its VERTEX entities and its SEQEND.
std::string ReadEntities(Reader& r, const char* end, std::vector<Entity>& out)
{
    while (!r.AtEnd() && !r.PeekIs(0, end)) {
        const std::size_t at = r.Pos();
        const Group g = r.Next();
        if (g.code != 0)
            return "group " + std::to_string(g.code) + " outside an entity" + At(at);
        if (g.value == "VERTEX" || g.value == "SEQEND")
            return g.value + " without POLYLINE" + At(at);
        if (g.value == "SECTION" || g.value == "ENDSEC" || g.value == "BLOCK" || g.value == "ENDBLK" ||
            g.value == "EOF" || g.value == "TABLE" || g.value == "ENDTAB")
            return "unexpected " + g.value + At(at);
        Entity e;
        e.kind = g.value;
        e.groups = r.Body();
        if (e.kind == "POLYLINE") {
            while (r.PeekIs(0, "VERTEX")) {
                r.Next();
                Entity v;
                v.kind = "VERTEX";
                v.groups = r.Body();
                e.vertices.push_back(std::move(v));
            }
            if (!r.PeekIs(0, "SEQEND"))
                return "POLYLINE without SEQEND" + At(r.Pos());
            r.Next();
            r.Body();
        }
        out.push_back(std::move(e));
    }
    if (r.AtEnd())
        return std::string("no ") + end;
    r.Next();
    return "";
}

std::string Parse(const std::vector<Group>& groups, File& file)
{
    Reader r(groups);
    while (!r.AtEnd() && !r.PeekIs(0, "EOF")) {
        const std::size_t at = r.Pos();
        if (!r.PeekIs(0, "SECTION"))
            return "expected SECTION, found " + std::to_string(r.Peek().code) + " " + r.Peek().value + At(at);
        r.Next();
        if (r.AtEnd() || r.Peek().code != 2)
            return "a section without its name" + At(at);
        const std::string name = r.Next().value;
        file.sections.push_back(name);
        if (name == "HEADER") {
            while (!r.AtEnd() && !r.PeekIs(0, "ENDSEC")) {
                const Group g = r.Next();
                if (g.code == 0)
                    return "an entity in the HEADER" + At(r.Pos() - 1);
                file.header.push_back(g);
            }
            if (r.AtEnd())
                return "HEADER without ENDSEC";
            r.Next();
            for (std::size_t i = 0; i + 1 < file.header.size(); ++i)
                if (file.header[i].code == 9 && file.header[i].value == "$ACADVER") {
                    const std::string& v = file.header[i + 1].value;
                    if (v.size() < 3 || v.compare(0, 2, "AC") != 0)
                        return "$ACADVER " + v;
                    file.version = std::atoi(v.c_str() + 2);
                }
        } else if (name == "TABLES") {
            while (r.PeekIs(0, "TABLE")) {
                r.Next();
                Table t;
                t.head = r.Body();
                for (const Group& g : t.head)
                    if (g.code == 2)
                        t.kind = g.value;
                if (t.kind.empty())
                    return "a TABLE without its name" + At(r.Pos());
                while (!r.AtEnd() && !r.PeekIs(0, "ENDTAB")) {
                    const Group g = r.Next();
                    if (g.code != 0 || g.value != t.kind)
                        return "a " + g.value + " record in the table " + t.kind + At(r.Pos() - 1);
                    Entity e;
                    e.kind = g.value;
                    e.groups = r.Body();
                    t.records.push_back(std::move(e));
                }
                if (r.AtEnd())
                    return "table " + t.kind + " without ENDTAB";
                r.Next();
                file.tables.push_back(std::move(t));
            }
            if (!r.PeekIs(0, "ENDSEC"))
                return "TABLES without ENDSEC" + At(r.Pos());
            r.Next();
        } else if (name == "BLOCKS") {
            while (r.PeekIs(0, "BLOCK")) {
                r.Next();
                Block b;
                b.head.kind = "BLOCK";
                b.head.groups = r.Body();
                if (b.Name().empty())
                    return "a BLOCK without its name" + At(r.Pos());
                if (std::string e = ReadEntities(r, "ENDBLK", b.entities); !e.empty())
                    return "block " + b.Name() + ": " + e;
                r.Body();  // the groups of ENDBLK
                file.blocks.push_back(std::move(b));
            }
            if (!r.PeekIs(0, "ENDSEC"))
                return "BLOCKS without ENDSEC" + At(r.Pos());
            r.Next();
        } else if (name == "ENTITIES") {
            if (std::string e = ReadEntities(r, "ENDSEC", file.entities); !e.empty())
                return "ENTITIES: " + e;
        } else {
            return "unknown section " + name + At(at);
        }
    }
    if (r.AtEnd())
        return "no EOF";
    r.Next();
    if (!r.AtEnd())
        return "groups after EOF";
    return "";
}

// Names used and defined.
std::string CheckNames(const File& file)
{
    std::map<std::string, int> blocks;
    for (const Block& b : file.blocks)
        if (++blocks[Upper(b.Name())] > 1)
            return "block " + b.Name() + " defined twice";
    std::map<std::string, int> inserted, dimensioned;
    std::set<std::string> layers, ltypes, styles, dimstyles;
    auto walk = [&](const std::vector<Entity>& list) {
        for (const Entity& e : list) {
            if (e.kind == "INSERT")
                ++inserted[Upper(e.Str(2))];
            if (e.kind == "DIMENSION") {
                ++dimensioned[Upper(e.Str(2))];
                dimstyles.insert(Upper(e.Has(3) ? e.Str(3) : "STANDARD"));
            }
            if (e.Has(8))
                layers.insert(Upper(e.Str(8)));
            if (e.Has(6))
                ltypes.insert(Upper(e.Str(6)));
            if (e.kind == "TEXT")
                styles.insert(Upper(e.Has(7) ? e.Str(7) : "STANDARD"));
            for (const Entity& v : e.vertices) {
                if (v.Has(8))
                    layers.insert(Upper(v.Str(8)));
                if (v.Has(6))
                    ltypes.insert(Upper(v.Str(6)));
            }
        }
    };
    for (const Block& b : file.blocks)
        walk(b.entities);
    walk(file.entities);
    for (const auto& [name, n] : inserted)
        if (!blocks.count(name))
            return "INSERT of the undefined block " + name;
    for (const auto& [name, n] : dimensioned) {
        if (!blocks.count(name))
            return "DIMENSION names the undefined block " + name;
        if (n != 1)
            return "the block " + name + " is named by " + std::to_string(n) + " DIMENSION entities";
    }
    for (const Block& b : file.blocks) {
        const std::string name = Upper(b.Name());
        if (name == "_OBLIQUE")
            continue;
        if (!inserted.count(name) && !dimensioned.count(name))
            return "block " + b.Name() + " is never used";
    }
    if (file.tables.empty())
        return "";
    std::map<std::string, std::set<std::string>> defined;
    for (const Table& t : file.tables) {
        std::set<std::string>& names = defined[t.kind];
        for (const Entity& rec : t.records)
            if (!names.insert(Upper(rec.Str(2))).second)
                return "table " + t.kind + " holds " + rec.Str(2) + " twice";
    }
    for (const Table& t : file.tables)
        if (t.kind == "LAYER")
            for (const Entity& rec : t.records)
                ltypes.insert(Upper(rec.Str(6)));
    auto need = [&](const char* table, const std::set<std::string>& used) -> std::string {
        for (const std::string& n : used) {
            if (std::string(table) == "LTYPE" && (n == "BYBLOCK" || n == "BYLAYER"))
                continue;
            if (!defined[table].count(n))
                return std::string(table) + " " + n + " is used but not defined";
        }
        return "";
    };
    for (const auto& [table, used] : {std::pair<const char*, const std::set<std::string>*>{"LAYER", &layers},
                                      {"LTYPE", &ltypes},
                                      {"STYLE", &styles},
                                      {"DIMSTYLE", &dimstyles}})
        if (std::string e = need(table, *used); !e.empty())
            return e;
    return "";
}

}  // namespace

const std::string* Entity::Find(int code, int nth) const
{
    for (const Group& g : groups)
        if (g.code == code && nth-- == 0)
            return &g.value;
    return nullptr;
}

std::string Entity::Str(int code) const
{
    const std::string* v = Find(code);
    return v ? *v : std::string();
}

double Entity::Num(int code) const
{
    const std::string* v = Find(code);
    return v ? std::strtod(v->c_str(), nullptr) : std::numeric_limits<double>::quiet_NaN();
}

int Entity::Count(int code) const
{
    int n = 0;
    for (const Group& g : groups)
        n += g.code == code;
    return n;
}

const Table* File::FindTable(const std::string& kind) const
{
    for (const Table& t : tables)
        if (t.kind == kind)
            return &t;
    return nullptr;
}

const Block* File::FindBlock(const std::string& name) const
{
    for (const Block& b : blocks)
        if (Upper(b.Name()) == Upper(name))
            return &b;
    return nullptr;
}

std::map<std::string, int> File::Counts() const
{
    std::map<std::string, int> n;
    for (const char* k : {"LINE", "POLYLINE", "VERTEX", "CIRCLE", "ARC", "TEXT", "DIMENSION", "INSERT", "BLOCK", "POINT"})
        n[k] = 0;
    auto add = [&](const std::vector<Entity>& list) {
        for (const Entity& e : list) {
            ++n[e.kind];
            n["VERTEX"] += static_cast<int>(e.vertices.size());
        }
    };
    for (const Block& b : blocks) {
        ++n["BLOCK"];
        add(b.entities);
    }
    add(entities);
    return n;
}

std::string ReadStrict(const std::string& bytes, File& file)
{
    file = File{};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos)
            return "the last line has no CR LF";
        if (lf == start || bytes[lf - 1] != '\r')
            return "line " + std::to_string(lines.size() + 1) + " ends without CR";
        std::string line = bytes.substr(start, lf - 1 - start);
        if (line.find('\r') != std::string::npos)
            return "a CR inside line " + std::to_string(lines.size() + 1);
        lines.push_back(std::move(line));
        start = lf + 1;
    }
    file.line_count = lines.size();
    if (lines.size() % 2 != 0)
        return "an odd number of lines: " + std::to_string(lines.size());
    std::vector<Group> groups;
    groups.reserve(lines.size() / 2);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const std::string& c = lines[i];
        std::size_t p = 0;
        while (p < c.size() && c[p] == ' ')
            ++p;
        int code = -1;
        const auto res = std::from_chars(c.data() + p, c.data() + c.size(), code);
        if (p == c.size() || res.ec != std::errc() || res.ptr != c.data() + c.size())
            return "line " + std::to_string(i + 1) + " is no group code: \"" + c + "\"";
        const Type type = TypeOf(code);
        if (type == Type::Unknown)
            return "unknown group code " + std::to_string(code) + " in line " + std::to_string(i + 1);
        const std::string& v = lines[i + 1];
        if (type == Type::Real) {
            double d = 0.0;
            const auto rv = std::from_chars(v.data(), v.data() + v.size(), d);
            if (v.empty() || rv.ec != std::errc() || rv.ptr != v.data() + v.size() || !std::isfinite(d))
                return "line " + std::to_string(i + 2) + " is no real for group " + std::to_string(code) + ": \"" +
                       v + "\"";
        } else if (type == Type::Int) {
            long long n = 0;
            std::size_t q = 0;
            while (q < v.size() && v[q] == ' ')
                ++q;
            const auto rv = std::from_chars(v.data() + q, v.data() + v.size(), n);
            if (q == v.size() || rv.ec != std::errc() || rv.ptr != v.data() + v.size())
                return "line " + std::to_string(i + 2) + " is no integer for group " + std::to_string(code) +
                       ": \"" + v + "\"";
        }
        groups.push_back({code, v});
    }
    if (std::string e = Parse(groups, file); !e.empty())
        return e;
    return CheckNames(file);
}

std::string ReadStrictFile(const std::string& path, File& file)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return "cannot open " + path;
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return ReadStrict(bytes, file);
}

}  // namespace kctest::dxf
