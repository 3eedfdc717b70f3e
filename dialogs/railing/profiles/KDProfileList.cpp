/*
 * Reads the shipped catalogue and the user's own catalogue into one flat set of lists and
 * sections, lets the user's sections be added and deleted, and writes them back into the user's
 * file. ReadLists parses and checks both files through OpenFile before taking anything over.
 * ReadContent then appends the shipped lists and sections first and the user's after them, so the
 * shipped part fills the first m_list_count[0] lists and m_entry_count[0] entries. m_entry_list
 * maps each entry to its list's position. WriteData needs a successful ReadLists first: it reloads
 * the user's file, checks that its lists are still those read, replaces their sections and saves
 * the file.
 */
#include "dialogs/railing/profiles/KDProfileList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>

#include "dialogs/railing/profiles/KDCatalogueFile.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "model/ProfileRecord.h"
#include "platform/KCSafeSave.h"

namespace {

namespace fs = std::filesystem;

// Class name given to every trace and error return in this file.
constexpr const char16_t* kClass = u"KDProfileList";

// Failure points named in the traces.
enum : int {
    kFailLoad = 1,           // the file could not be read or parsed
    kFailNoLists = 2,        // no "Lists"
    kFailNoMaterials = 3,    // the shipped file has no "Materials"
    kFailNoProfiles = 4,     // a list of the range has no "Profiles"
    kFailShipped = 5,        // ReadLists: the shipped file
    kFailUser = 6,           // ReadLists: the user's file
    kFailNotRead = 7,        // WriteData before a successful ReadLists
    kFailChanged = 8,        // WriteData: the user's lists are no longer those read
    kFailSave = 9,           // WriteData: the save failed
    kFailIndex = 10,         // DeleteEntry: no such entry
    kFailShippedEntry = 11,  // DeleteEntry: the entry belongs to the shipped file
    kMaterialsCut = 12,      // more than KD_MAX_MATERIALS materials: the rest is left out
    kEntryNotWritten = 13,   // a section whose kind has no list "user" in the user's file
    kControlDropped = 14,    // control characters left out of a text when writing
};

// Titles, descriptions and long names read by ListText are cut to this many UTF-16 units.
constexpr std::size_t kListTextCap = 255;

// The field sets: S0 and S1 first, the mass column (the area; for steps the weight) last.
constexpr KDFieldColumn kSetRect[] = {
    {u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"}, {u"D01", 50, u"Höhe h"},
    {u"D11", 50, u"Breite b"}, {u"D21", 50, u"Dicke t"},        {u"D32", 71, u"Masse kg/m"}};
// A key is a letter and a slot digit; a D key may have a third digit, which AppendSection takes as
// the number of decimals to write.
constexpr KDFieldColumn kSetSquareTube[] = {{u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"},
                                            {u"D01", 50, u"Breite b"}, {u"D11", 50, u"Dicke t"},
                                            {u"D22", 71, u"Masse kg/m"}};
constexpr KDFieldColumn kSetFlat[] = {{u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"},
                                      {u"D01", 50, u"Höhe h"}, {u"D11", 50, u"Breite b"},
                                      {u"D22", 71, u"Masse kg/m"}};
constexpr KDFieldColumn kSetTube[] = {{u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"},
                                      {u"D01", 50, u"Durchm. d"}, {u"D11", 50, u"Dicke t"},
                                      {u"D22", 71, u"Masse kg/m"}};
constexpr KDFieldColumn kSetSquareBar[] = {{u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"},
                                           {u"D01", 50, u"Breite b"}, {u"D12", 71, u"Masse kg/m"}};
constexpr KDFieldColumn kSetRoundBar[] = {{u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"},
                                          {u"D01", 50, u"Durchm. d"}, {u"D12", 71, u"Masse kg/m"}};
constexpr KDFieldColumn kSetSheet[] = {{u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"},
                                       {u"D01", 50, u"Breite b"}, {u"D12", 75, u"Masse kg/m²"}};
constexpr KDFieldColumn kSetChannelC[] = {
    {u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"}, {u"D01", 50, u"Höhe h"},
    {u"D11", 50, u"Breite b"}, {u"D21", 50, u"Länge l1"},       {u"D31", 50, u"Länge l2"},
    {u"D41", 50, u"Dicke t"},  {u"D52", 71, u"Masse kg/m"}};
constexpr KDFieldColumn kSetStep[] = {
    {u"S0", 140, u"Nennmaß"}, {u"S1", 0, u"DSTV-Bezeichnung"}, {u"D01", 60, u"Länge l"}, {u"D11", 50, u"Breite b"},
    {u"D21", 50, u"h"},       {u"D31", 50, u"n"},                {u"D41", 50, u"l1"},      {u"D51", 50, u"l2"},
    {u"D61", 50, u"l3"},      {u"D71", 50, u"d"},                {u"D82", 60, u"Gewicht"}};

// Reports the file error as a line in the error list, then returns -1 through the trace with the
// error's code and line.
int Fail(const char16_t* op, int point, const fs::path& path, const KDFileError& e)
{
    KDReportFileError(path, e);
    return KCErrReturnI(kClass, op, point, e.code, e.line, -1);
}

// A number at the start of a text, as atof reads it ("12abc" is 12); 0 for no number, and for
// infinities and NaN.
double ParseReal(const std::string& text)
{
    // from_chars accepts no leading '+', so one is skipped; it stops at the first character that
    // is not part of a number, which gives atof's reading of "12abc". A value out of double range
    // such as "1e999" fails and reads as 0.
    const char* b = text.data();
    const char* e = b + text.size();
    if (b < e && *b == '+')
        ++b;
    double v = 0.0;
    const auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v))
        return 0.0;
    return v;
}

int ParseInt(const std::string& text)
{
    const char* b = text.data();
    const char* e = b + text.size();
    if (b < e && *b == '+')
        ++b;
    long long v = 0;
    // Read as long long and then range-checked, so "2147483648" gives 0 instead of a wrapped
    // value; text that is too long even for long long also gives 0.
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || v < INT32_MIN || v > INT32_MAX)
        return 0;
    return static_cast<int>(v);
}

std::u16string ListText(const std::string& utf8)
{
    // Cut at kListTextCap units; if unit 254 is a high surrogate, the text is cut to 254 so that
    // no lone half remains.
    std::u16string t = KCFromUtf8(utf8);
    if (t.size() > kListTextCap) {
        std::size_t n = kListTextCap;
        if (t[n - 1] >= 0xD800 && t[n - 1] <= 0xDBFF)
            --n;  // never half a surrogate pair
        t.resize(n);
    }
    return t;
}

void SetField(char16_t (&field)[32], const std::string& utf8)
{
    // The whole field is zeroed first, so every unit after the copied text is 0.
    std::memset(field, 0, sizeof field);
    KCCopyText(field, 32, KCFromUtf8(utf8));
}

// The values of one section: the first child named Sn, In or Dn gives the value; others count
// for nothing.
void ReadSection(pugi::xml_node section, CatalogueEntry& e)
{
    // One bit per slot: S0..S9 are slots 0..9, I0..I9 are 10..19, D0..D9 are 20..29; all 30 fit in
    // an unsigned. For example, <D3>1.5</D3><D3>2</D3> sets m_real[3] to 1.5.
    unsigned seen = 0;
    for (pugi::xml_node c = section.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const char* n = c.name();
        // Only two-character names of a letter and a digit pass; "D12" and "D" are skipped. An
        // empty second character fails the digit test before n[2] is read.
        if (!n[0] || n[1] < '0' || n[1] > '9' || n[2])
            continue;
        const int i = n[1] - '0';
        int slot;
        switch (n[0]) {
        case 'S': slot = i; break;
        case 'I': slot = 10 + i; break;
        case 'D': slot = 20 + i; break;
        default: continue;
        }
        if (seen & (1u << slot))
            continue;
        seen |= 1u << slot;
        const std::string text = KDElementText(c);
        if (slot < 10)
            SetField(e.m_text[i], text);
        else if (slot < 20)
            e.m_int[i] = ParseInt(text);
        else
            e.m_real[i] = ParseReal(text);
    }
}

// A Type that cannot be parsed as an integer reads as 0.
int ListType(pugi::xml_node list) { return ParseInt(KDElementText(KDFirstChild(list, "Type"))); }

std::u16string ListTitle(pugi::xml_node list) { return ListText(KDElementText(KDFirstChild(list, "Title"))); }

// The error names the node's position in the file, as far as the parse recorded it.
int MissingElement(const KDCatalogueFile& file, pugi::xml_node at, const char16_t* reason, const char16_t* op, int point,
                   const fs::path& path)
{
    KDFileError e;
    file.Position(at, e.line, e.column);
    e.reason = reason;
    return Fail(op, point, path, e);
}

// One catalogue file, parsed once and checked: what the catalogue needs of it is there.
struct ParsedFile {
    KDCatalogueFile file;
    pugi::xml_node lists;
    pugi::xml_node materials;  // shipped file only
    int list_count = 0;        // lists of the Type range
    int section_count = 0;     // their sections
    int material_count = 0;    // as the file has them
};

bool IsElement(pugi::xml_node n) { return n.type() == pugi::node_element; }

// Calls visit(list, type) for each list whose Type lies in type_min..type_max, in file order;
// the first answer other than 0 ends the walk and is returned.
template <class Visit>
int ForListsInRange(pugi::xml_node lists, int type_min, int type_max, Visit visit)
{
    for (pugi::xml_node l = lists.first_child(); l; l = l.next_sibling()) {
        if (!IsElement(l))
            continue;
        const int type = ListType(l);
        if (type < type_min || type > type_max)
            continue;
        if (const int rc = visit(l, type))
            return rc;
    }
    return 0;
}

// 0 when the file loaded, has Lists (and, if shipped, Materials), and every list of the range has
// Profiles; list_count, section_count and material_count are then set. Otherwise the reported
// error's return, -1.
int OpenFile(const fs::path& path, bool shipped, int type_min, int type_max, ParsedFile& out, const char16_t* op)
{
    KDFileError err;
    if (!out.file.Load(path, err))
        return Fail(op, kFailLoad, path, err);
    const pugi::xml_node root = out.file.Root();
    out.lists = KDFirstChild(root, "Lists");
    if (!out.lists)
        return MissingElement(out.file, root, u"Element \"Lists\" fehlt", u"GetLists", kFailNoLists, path);
    if (shipped) {
        out.materials = KDFirstChild(root, "Materials");
        if (!out.materials)
            return MissingElement(out.file, root, u"Element \"Materials\" fehlt", u"GetMaterials", kFailNoMaterials,
                                  path);
        // All element children of Materials are counted, including those past KD_MAX_MATERIALS.
        for (pugi::xml_node m = out.materials.first_child(); m; m = m.next_sibling())
            out.material_count += IsElement(m);
    }
    // A list without Profiles ends the walk; the counts are then partial, and no caller uses them
    // after a non-zero return.
    return ForListsInRange(out.lists, type_min, type_max, [&](pugi::xml_node l, int) {
        const pugi::xml_node profiles = KDFirstChild(l, "Profiles");
        if (!profiles)
            return MissingElement(out.file, l, u"Liste ohne Element \"Profiles\"", u"GetParts", kFailNoProfiles, path);
        ++out.list_count;
        for (pugi::xml_node sec = profiles.first_child(); sec; sec = sec.next_sibling())
            out.section_count += IsElement(sec);
        return 0;
    });
}

// Appends the lists of the Type range and their sections; `entry_list` gets each section's
// list as a position in `lists`.
void ReadContent(const ParsedFile& in, int type_min, int type_max, std::vector<CatalogueList>& lists,
                 std::vector<CatalogueEntry>& entries, std::vector<int>& entry_list)
{
    // Both m_index values are positions in the combined vectors, so a user list read after three
    // shipped lists gets index 3.
    ForListsInRange(in.lists, type_min, type_max, [&](pugi::xml_node l, int type) {
        CatalogueList list;
        list.m_index = static_cast<int>(lists.size());
        list.m_type = type;
        list.m_title = ListTitle(l);
        list.m_description = ListText(KDElementText(KDFirstChild(KDFirstChild(l, "Description"), "de")));
        list.m_name_long = ListText(KDElementText(KDFirstChild(KDFirstChild(l, "NameLong"), "de")));
        for (pugi::xml_node s = KDFirstChild(l, "Profiles").first_child(); s; s = s.next_sibling()) {
            if (!IsElement(s))
                continue;
            // The entry is appended before its list position is pushed, so entries and entry_list
            // stay the same length.
            CatalogueEntry& e = entries.emplace_back();
            ReadSection(s, e);
            e.m_kind = type;
            e.m_index = static_cast<int>(entries.size()) - 1;
            // The entry keeps its own copy of the list title, which GetEntryShortName uses.
            KCCopyText(e.m_list_title, 32, list.m_title);
            entry_list.push_back(list.m_index);
        }
        lists.push_back(std::move(list));
        return 0;
    });
}

// The first KD_MAX_MATERIALS materials of the shipped file; the rest is left out with a trace.
std::vector<CatalogueMaterial> ReadMaterials(const ParsedFile& in)
{
    // Only as many slots as will be filled; the loop below stops at KD_MAX_MATERIALS.
    std::vector<CatalogueMaterial> out;
    out.reserve(static_cast<std::size_t>(std::min(in.material_count, KD_MAX_MATERIALS)));
    for (pugi::xml_node m = in.materials.first_child(); m && out.size() < KD_MAX_MATERIALS; m = m.next_sibling()) {
        if (!IsElement(m))
            continue;
        CatalogueMaterial& mat = out.emplace_back();
        SetField(mat.m_title, KDElementText(KDFirstChild(m, "Title")));
        mat.m_id = ParseInt(KDElementText(KDFirstChild(m, "ID")));
        mat.m_rho = ParseReal(KDElementText(KDFirstChild(m, "Rho")));
    }
    // The trace gives both the count in the file and the number kept.
    if (in.material_count > KD_MAX_MATERIALS)
        KCErrMsg(kClass, u"GetMaterials", kMaterialsCut, in.material_count, KD_MAX_MATERIALS);
    return out;
}

// A text as the file may hold it: control characters (and what XML cannot hold at all) left out.
std::string WritableText(const char16_t* text, int entry)
{
    // Reads at most the 32 units of the field. A high surrogate followed by a low one is kept as a
    // pair. Control characters below 0x20 (tab and newline as well), U+FFFE, U+FFFF and unpaired
    // surrogate halves are dropped. For example, "A\tB" is written as "AB", with a trace naming
    // the entry.
    const std::size_t n = KCTextLength(text, 32);
    std::u16string clean;
    clean.reserve(n);
    bool dropped = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            clean += c;
            clean += text[++i];
        } else if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || high || low) {
            dropped = true;
        } else {
            clean += c;
        }
    }
    if (dropped)
        KCErrMsg(kClass, u"WriteData", kControlDropped, entry, 0.0);
    return KCToUtf8(clean);
}

void AppendValue(pugi::xml_node section, char type, int n, const std::string& text)
{
    // For example, type 'D' and n 3 give the element name "D3"; n must lie in 0..9 for a single
    // digit.
    const char name[3] = {type, static_cast<char>('0' + n), 0};
    section.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}

// One section as the file stores it: the columns of its kind's field set with their decimals,
// then every further value it holds (shortest exact form), so that nothing read is lost.
void AppendSection(pugi::xml_node profiles, const CatalogueEntry& e, int index)
{
    // written marks the slots that the field set already produced, so the three loops below do not
    // write them again.
    const pugi::xml_node s = profiles.append_child("Profile");
    bool written[30] = {};
    // A kind without a field set gives an empty span; only the loops below then write the section.
    for (const KDFieldColumn& col : KDProfileFieldSet(e.m_kind)) {
        const char type = static_cast<char>(col.key[0]);
        const int n = col.key[1] - u'0';
        std::string text;
        if (type == 'S') {
            text = WritableText(e.m_text[n], index);
            written[n] = true;
        } else if (type == 'I') {
            text = KCToUtf8(KCFormatString(u"%i", e.m_int[n]));
            written[10 + n] = true;
        } else {
            // "D12" writes m_real[1] with 2 decimals, so 7.5 becomes "7.50"; a key without a third
            // digit, such as "S0" or "I1", gives 0 decimals.
            const int decimals = col.key[2] ? col.key[2] - u'0' : 0;
            text = KCToUtf8(KCFormatString(u"%.*f", decimals, e.m_real[n]));
            written[20 + n] = true;
        }
        AppendValue(s, type, n, text);
    }
    // Outside the field set, empty texts and zero numbers are not written.
    for (int n = 0; n < 10; ++n)
        if (!written[n] && e.m_text[n][0])
            AppendValue(s, 'S', n, WritableText(e.m_text[n], index));
    for (int n = 0; n < 10; ++n)
        if (!written[10 + n] && e.m_int[n] != 0)
            AppendValue(s, 'I', n, KCToUtf8(KCFormatString(u"%i", e.m_int[n])));
    for (int n = 0; n < 10; ++n) {
        if (written[20 + n] || e.m_real[n] == 0.0)
            continue;
        char buf[32];
        // to_chars without a format gives the shortest text that reads back to the same double,
        // for example "0.1"; 32 bytes hold any such text.
        const auto r = std::to_chars(buf, buf + sizeof buf, e.m_real[n]);
        AppendValue(s, 'D', n, std::string(buf, r.ptr));
    }
}

}  // namespace

// Kinds not listed give an empty span, for which SetColumns sets no columns.
std::span<const KDFieldColumn> KDProfileFieldSet(int kind)
{
    switch (kind) {
    case 1: case 4: case 8: case 12: case 13: return kSetRect;
    case 2: case 9: case 11: return kSetSquareTube;
    case 3: return kSetFlat;
    case 5: return kSetTube;
    case 6: return kSetSquareBar;
    case 7: return kSetRoundBar;
    case 10: return kSetSheet;
    case 14: return kSetChannelC;
    case 51: return kSetStep;
    default: return {};
    }
}

// The file is opened as a user file, so Materials is not required. -1 when OpenFile fails.
int KDProfileList::GetPartsCount(const fs::path& path, int type_min, int type_max)
{
    ParsedFile f;
    return OpenFile(path, false, type_min, type_max, f, u"GetPartsCount") != 0 ? -1 : f.section_count;
}

int KDProfileList::GetListsCount(const fs::path& path, int type_min, int type_max)
{
    ParsedFile f;
    return OpenFile(path, false, type_min, type_max, f, u"GetListsCount") != 0 ? -1 : f.list_count;
}

// The range 1..0 visits no list, so only Lists and Materials of the shipped file are checked.
int KDProfileList::GetMaterialsCount()
{
    ParsedFile f;
    if (OpenFile(m_path_shipped, true, 1, 0, f, u"GetMaterialsCount") != 0)
        return -1;
    return std::min(f.material_count, KD_MAX_MATERIALS);
}

// On failure, the earlier lists, entries and materials stay as they were; only m_language has been
// set. "de" matches the language children that ReadContent reads.
int KDProfileList::ReadLists(int type_min, int type_max)
{
    m_language = u"de";
    ParsedFile shipped, user;
    if (OpenFile(m_path_shipped, true, type_min, type_max, shipped, u"ReadLists") != 0)
        return KCErrReturnI(kClass, u"ReadLists", kFailShipped, 0, 0.0, -1);
    if (OpenFile(m_path_user, false, type_min, type_max, user, u"ReadLists") != 0)
        return KCErrReturnI(kClass, u"ReadLists", kFailUser, 0, 0.0, -1);

    // Both files are whole: only now is anything taken over.
    std::vector<CatalogueList> lists;
    std::vector<CatalogueEntry> entries;
    std::vector<int> entry_list;
    // The counts from OpenFile give the exact sizes, so the vectors are not reallocated while they
    // are filled.
    lists.reserve(static_cast<std::size_t>(shipped.list_count + user.list_count));
    entries.reserve(static_cast<std::size_t>(shipped.section_count + user.section_count));
    entry_list.reserve(entries.capacity());
    ReadContent(shipped, type_min, type_max, lists, entries, entry_list);
    ReadContent(user, type_min, type_max, lists, entries, entry_list);

    // These counts mark where the user's part begins; IsUserEntry, DeleteEntry and WriteData rely
    // on them.
    m_entry_count[0] = shipped.section_count;
    m_entry_count[1] = user.section_count;
    m_list_count[0] = shipped.list_count;
    m_list_count[1] = user.list_count;
    m_materials = ReadMaterials(shipped);
    m_material_count = static_cast<int>(m_materials.size());
    m_lists = std::move(lists);
    m_entries = std::move(entries);
    m_entry_list = std::move(entry_list);
    m_read = true;
    // The range is kept so that WriteData checks the same lists of the user's file.
    m_read_min = type_min;
    m_read_max = type_max;
    return 0;
}

// (p, s, t) picks the order of the keys m_real[0..2]: (1,2,3) uses 0,1,2; (2,1,3) uses 1,0,2;
// (3,1,2) uses 2,0,1. (0,0,0) sorts by m_text[0]. Any other combination leaves `order` as passed
// and only reverses it when direction is 0.
int KDProfileList::SortProfiles(int direction, int p, int s, int t, std::vector<int>& order) const
{
    int keys[3] = {-1, -1, -1};
    if (p == 1 && s == 2 && t == 3)
        keys[0] = 0, keys[1] = 1, keys[2] = 2;
    else if (p == 2 && s == 1 && t == 3)
        keys[0] = 1, keys[1] = 0, keys[2] = 2;
    else if (p == 3 && s == 1 && t == 2)
        keys[0] = 2, keys[1] = 0, keys[2] = 1;
    else if (!(p == 0 && s == 0 && t == 0)) {
        if (direction == 0)
            std::reverse(order.begin(), order.end());
        return 0;
    }
    // `order` is rebuilt as 0..n-1 over all entries, whatever it held before.
    order.resize(m_entries.size());
    std::iota(order.begin(), order.end(), 0);
    if (keys[0] < 0) {
        // Stable sort: entries with equal keys stay in catalogue order before the reversal.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const char16_t* ta = m_entries[a].m_text[0];
            const char16_t* tb = m_entries[b].m_text[0];
            // Compared by UTF-16 code units, up to the terminator or 32 units.
            return std::u16string_view(ta, KCTextLength(ta, 32)) < std::u16string_view(tb, KCTextLength(tb, 32));
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (int k : keys) {
                const double va = m_entries[a].m_real[k], vb = m_entries[b].m_real[k];
                if (va != vb)
                    return va < vb;
            }
            return false;
        });
    }
    // Direction 0 turns the ascending order into a descending one.
    if (direction == 0)
        std::reverse(order.begin(), order.end());
    return 0;
}

// entry_list is first brought to the length of entries (filled with -1). The new entry's list is
// -1, so WriteData puts it into the first "user" list of its kind. Always returns 0.
int KDProfileList::AddUserEntry()
{
    m_entry_list.resize(m_entries.size(), -1);
    m_entries.emplace_back();
    m_entry_list.push_back(-1);
    ++m_entry_count[1];
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].m_index = static_cast<int>(i);
    return 0;
}

bool KDProfileList::IsUserEntry(int index) const
{
    // The user's entries are those at or after the shipped count.
    return index >= m_entry_count[0] && index >= 0 && static_cast<std::size_t>(index) < m_entries.size();
}

int KDProfileList::DeleteEntry(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return KCErrReturnI(kClass, u"DeleteEntry", kFailIndex, index, 0.0, -1);
    if (!IsUserEntry(index))
        return KCErrReturnI(kClass, u"DeleteEntry", kFailShippedEntry, index, 0.0, -1);
    // Brought to full length so that erasing at `index` is valid in both vectors.
    m_entry_list.resize(m_entries.size(), -1);
    m_entries.erase(m_entries.begin() + index);
    m_entry_list.erase(m_entry_list.begin() + index);
    --m_entry_count[1];
    // Entries after the deleted one move down by one, and their m_index follows.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].m_index = static_cast<int>(i);
    return 0;
}

int KDProfileList::WriteData()
{
    if (!m_read)
        return KCErrReturnI(kClass, u"WriteData", kFailNotRead, 0, 0.0, -1);
    KDCatalogueFile file;
    KDFileError err;
    // The tree is read anew from the file, and the file must still parse whole.
    if (!file.Load(m_path_user, err))
        return Fail(u"WriteData", kFailLoad, m_path_user, err);
    const pugi::xml_node root = file.Root();
    const pugi::xml_node lists = KDFirstChild(root, "Lists");
    if (!lists)
        return MissingElement(file, root, u"Element \"Lists\" fehlt", u"WriteData", kFailNoLists, m_path_user);

    // The lists of the range, which must still be those read (by Type and Title, in order).
    const int first = m_list_count[0];
    std::vector<pugi::xml_node> nodes;
    // The j-th list of the range in the file must have the Type and Title of m_lists[first + j]. A
    // list beyond those read has no match and counts as changed.
    const int changed = ForListsInRange(lists, m_read_min, m_read_max, [&](pugi::xml_node l, int type) {
        const std::size_t j = nodes.size();
        const CatalogueList* read =
            j < static_cast<std::size_t>(m_list_count[1]) && first + j < m_lists.size() ? &m_lists[first + j] : nullptr;
        if (!read || read->m_type != type || read->m_title != ListTitle(l))
            return MissingElement(file, l, u"Datei wurde seit dem Lesen verändert", u"WriteData", kFailChanged,
                                  m_path_user);
        if (!KDFirstChild(l, "Profiles"))
            return MissingElement(file, l, u"Liste ohne Element \"Profiles\"", u"WriteData", kFailNoProfiles,
                                  m_path_user);
        nodes.push_back(l);
        return 0;
    });
    if (changed != 0)
        return -1;
    // Fewer lists than were read also counts as a changed file.
    if (nodes.size() != static_cast<std::size_t>(m_list_count[1])) {
        KDFileError e;
        e.reason = u"Datei wurde seit dem Lesen verändert";
        return Fail(u"WriteData", kFailChanged, m_path_user, e);
    }

    // Where each of the user's sections goes: back into its own list, a new one (or one whose
    // kind no longer matches its list) into the first list "user" of its kind.
    std::vector<std::vector<int>> per_list(nodes.size());
    // Only the user's entries, those after the shipped count, are placed.
    for (std::size_t i = static_cast<std::size_t>(std::max(m_entry_count[0], 0)); i < m_entries.size(); ++i) {
        const CatalogueEntry& e = m_entries[i];
        // Converts a combined list position into a position in `nodes`: with 3 shipped lists, list
        // 4 gives 1. A new entry's -1 gives a negative target and leads to the search.
        int target = i < m_entry_list.size() ? m_entry_list[i] - first : -1;
        if (target < 0 || target >= static_cast<int>(nodes.size()) || m_lists[first + target].m_type != e.m_kind) {
            target = -1;
            for (std::size_t j = 0; j < nodes.size() && target < 0; ++j)
                if (m_lists[first + j].m_type == e.m_kind && m_lists[first + j].m_title == u"user")
                    target = static_cast<int>(j);
        }
        // An entry without a target is not appended, so it is missing from the saved file.
        if (target < 0)
            KCErrMsg(kClass, u"WriteData", kEntryNotWritten, static_cast<int>(i), e.m_kind);
        else
            per_list[target].push_back(static_cast<int>(i));
    }

    for (std::size_t j = 0; j < nodes.size(); ++j) {
        pugi::xml_node profiles = KDFirstChild(nodes[j], "Profiles");
        // Only element children are removed; comments and text between them stay. next is taken
        // before the removal.
        for (pugi::xml_node c = profiles.first_child(); c;) {
            const pugi::xml_node next = c.next_sibling();
            if (c.type() == pugi::node_element)
                profiles.remove_child(c);
            c = next;
        }
        // Sections are appended in entry order; the entry's position names it in traces of dropped
        // characters.
        for (int i : per_list[j])
            AppendSection(profiles, m_entries[i], i);
    }

    // Serialized in the encoding the file was read in.
    const std::string bytes = file.Serialize();
    int error = 0;
    if (!KCSafeSaveBytes(m_path_user, bytes.data(), bytes.size(), &error)) {
        KDFileError e;
        e.code = error;
        // The error code from the save is given as the system's error text.
        e.reason = KCFormatString(u"Speichern fehlgeschlagen (%s)", std::strerror(error));
        return Fail(u"WriteData", kFailSave, m_path_user, e);
    }
    return 0;
}

std::u16string KDProfileList::GetEntryShortName(CatalogueEntry entry) const
{
    // The entry is passed by value, so the terminators set below do not change the stored entry.
    // Kind 51 takes the prefix "St "; other kinds take GetProfileKindPrefix with m_real[0], and a
    // null prefix gives an empty name.
    const char16_t* prefix = entry.m_kind == 51 ? u"St " : GetProfileKindPrefix(entry.m_kind, entry.m_real[0]);
    if (!prefix)
        return {};
    // Each 32-unit field gets a terminator, so %s stops within the field.
    entry.m_text[0][31] = 0;
    entry.m_list_title[31] = 0;
    return KCFormatString(u"%s%s - %s", prefix, entry.m_text[0], entry.m_list_title);
}

// Copies the kind's field set into m_columns and resets the columns after it; returns the number
// of columns set, 0 for a kind without a set.
int KDProfileList::SetColumns(int kind)
{
    const auto set = KDProfileFieldSet(kind);
    int n = 0;
    for (const KDFieldColumn& col : set) {
        m_columns[n].m_key = col.key;
        m_columns[n].m_width = col.width;
        m_columns[n].m_title = col.title;
        ++n;
    }
    for (int k = n; k < KD_MAX_COLUMNS; ++k)
        m_columns[k] = CatalogueColumn{};
    return n;
}
