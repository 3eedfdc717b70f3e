/*
 * Keeps settings as a tree of case-insensitive keys holding named int, text and byte values, and
 * stores each area's tree as a line-based UTF-8 text file. KCKeyTree::Write and Parse turn a tree
 * into that text and back. Reads take a snapshot through a per-path cache that is checked against
 * the file's device, inode, size and mtime. Updates lock the file, reload it, apply a change and
 * save it through KCSafeSave. A file that does not parse is renamed aside and its store restarts
 * empty; the machine area is only read.
 */
#include "platform/KCKeyStore.h"

#include "platform/KCSafeSave.h"
#include "platform/KCUtf.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Values

KCKeyValue KCKeyValue::Int(std::int32_t v)
{
    KCKeyValue k;
    k.type = KCValueType::Int32;
    k.number = v;
    return k;
}

KCKeyValue KCKeyValue::Text(std::u16string_view v)
{
    KCKeyValue k;
    k.type = KCValueType::Text;
    k.text = v;
    return k;
}

// A null pointer or zero size gives an empty byte value; KCKeySetBytes refuses a null pointer with
// a size before it gets here.
KCKeyValue KCKeyValue::Bytes(const void* data, std::size_t size)
{
    KCKeyValue k;
    k.type = KCValueType::Bytes;
    if (size > 0 && data) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        k.bytes.assign(p, p + size);
    }
    return k;
}

// ---------------------------------------------------------------------------------------------
// The tree

struct KCKeyTree::Node {
    // The spelling the key was first created with; the map holds folded names, so "Abc" and "ABC"
    // reach the same node, which keeps whichever spelling came first.
    std::u16string name;
    std::map<std::u16string, std::unique_ptr<Node>> keys;                      // by folded name
    std::map<std::u16string, std::pair<std::u16string, KCKeyValue>> values;     // folded → (name, value)

    // Deep copy behind the tree's copy constructor and copy assignment, so two trees never share
    // nodes.
    std::unique_ptr<Node> Clone() const
    {
        auto n = std::make_unique<Node>();
        n->name = name;
        n->values = values;
        for (const auto& [k, child] : keys)
            n->keys.emplace(k, child->Clone());
        return n;
    }
};

namespace {

using Node = KCKeyTree::Node;

// Adds 32 to ASCII and Latin-1 capitals, e.g. 'K' 0x4B becomes 0x6B and 0xC4 becomes 0xE4; 0xD7
// and every unit outside these ranges stay as they are, so names match case-insensitively only
// within them.
char16_t FoldUnit(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)  // Latin-1 capitals (Ä, Ö, Ü, ...)
        return static_cast<char16_t>(c + 32);
    return c;
}

std::u16string Fold(std::u16string_view s)
{
    std::u16string f(s);
    for (char16_t& c : f)
        c = FoldUnit(c);
    return f;
}

// Splits a key path into its names; false for an empty name inside, an over-long name or a
// path that is too deep. The empty path gives no names (the root).
bool SplitPath(std::u16string_view path, std::vector<std::u16string_view>& names)
{
    names.clear();
    if (path.empty())
        return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(u'\\', start);
        const std::u16string_view name = path.substr(start, end == std::u16string_view::npos ? end : end - start);
        // Example: "A" backslash "B" gives {"A", "B"}, while a trailing or doubled backslash
        // yields an empty name and fails. The depth test runs before the push, so at most
        // KC_KEY_DEPTH_MAX names are accepted.
        if (name.empty() || name.size() > KC_KEY_NAME_MAX || names.size() >= KC_KEY_DEPTH_MAX)
            return false;
        names.push_back(name);
        if (end == std::u16string_view::npos)
            return true;
        start = end + 1;
    }
}

// Walks the path one folded name at a time without creating anything; nullptr for a bad path or a
// missing key, the root for the empty path.
const Node* FindNode(const Node* root, std::u16string_view path)
{
    std::vector<std::u16string_view> names;
    if (!SplitPath(path, names))
        return nullptr;
    const Node* n = root;
    for (const auto name : names) {
        const auto it = n->keys.find(Fold(name));
        if (it == n->keys.end())
            return nullptr;
        n = it->second.get();
    }
    return n;
}

// Like FindNode but creates each missing key with the spelling given here, while an existing key
// keeps its earlier spelling. The empty path returns the root, so callers that need a real key
// must refuse it themselves.
Node* MakeNode(Node* root, std::u16string_view path)
{
    std::vector<std::u16string_view> names;
    if (!SplitPath(path, names))
        return nullptr;
    Node* n = root;
    for (const auto name : names) {
        auto& slot = n->keys[Fold(name)];
        if (!slot) {
            slot = std::make_unique<Node>();
            slot->name = name;
        }
        n = slot.get();
    }
    return n;
}

// Text is limited in UTF-16 units and byte values in bytes; a None value is never stored.
bool ValueFits(const KCKeyValue& v)
{
    switch (v.type) {
    case KCValueType::Int32:
        return true;
    case KCValueType::Text:
        return v.text.size() <= KC_VALUE_SIZE_MAX;
    case KCValueType::Bytes:
        return v.bytes.size() <= KC_VALUE_SIZE_MAX;
    case KCValueType::None:
        break;
    }
    return false;
}

// --- file text ---------------------------------------------------------------------------

constexpr std::string_view kHeader = "KALVORN KEYS 1";

// A quoted UTF-8 text; control characters and unpaired surrogates are escaped, so every
// UTF-16 text comes back unit for unit.
void AppendQuoted(std::string& out, std::u16string_view s)
{
    static const char* hex = "0123456789ABCDEF";
    out += '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\\' || c == u'"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\r') {
            out += "\\r";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            KCAppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(c) - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 0xF];
        } else {
            KCAppendUtf8(out, c);
        }
    }
    out += '"';
}

// Writes a key's header line with its full backslash-joined path, then its values, then each child
// depth-first in folded-name order. `path` grows for each child and is cut back afterwards, so one
// buffer serves the whole walk. Every key gets a header even without values, so empty keys survive
// a write and parse; the root gets none.
void WriteNode(std::string& out, const Node& n, std::u16string& path)
{
    if (!path.empty()) {
        out += '[';
        AppendQuoted(out, path);
        out += "]\n";
    }
    for (const auto& [folded, entry] : n.values) {
        const auto& [name, v] = entry;
        AppendQuoted(out, name);
        out += '=';
        switch (v.type) {
        case KCValueType::Int32:
            out += "int:";
            out += std::to_string(v.number);
            break;
        case KCValueType::Text:
            out += "text:";
            AppendQuoted(out, v.text);
            break;
        case KCValueType::Bytes: {
            static const char* hex = "0123456789abcdef";
            out += "bytes:";
            // Bytes are written as lowercase hex pairs; HexDigit also accepts uppercase when
            // reading them back.
            for (const std::uint8_t b : v.bytes) {
                out += hex[b >> 4];
                out += hex[b & 0xF];
            }
            break;
        }
        case KCValueType::None:
            break;
        }
        out += '\n';
    }
    for (const auto& [folded, child] : n.keys) {
        const std::size_t len = path.size();
        if (!path.empty())
            path += u'\\';
        path += child->name;
        WriteNode(out, *child, path);
        path.resize(len);
    }
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads one quoted text at `pos` of `line` into `out`; `pos` moves behind the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& pos, std::u16string& out, std::size_t max_units, std::string& why)
{
    out.clear();
    if (pos >= line.size() || line[pos] != '"') {
        why = "a quoted text is expected";
        return false;
    }
    ++pos;
    for (;;) {
        if (pos >= line.size()) {
            why = "the closing quote is missing";
            return false;
        }
        // The length test runs before each unit is added, so callers check the final size
        // themselves.
        if (out.size() > max_units) {
            why = "a text is too long";
            return false;
        }
        const auto c = static_cast<unsigned char>(line[pos]);
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c < 0x20 || c == 0x7F) {
            why = "a control character is not escaped";
            return false;
        }
        if (c == '\\') {
            if (pos + 1 >= line.size()) {
                why = "an escape is cut short";
                return false;
            }
            const char e = line[pos + 1];
            pos += 2;
            switch (e) {
            case '\\': out += u'\\'; break;
            case '"': out += u'"'; break;
            case 'n': out += u'\n'; break;
            case 'r': out += u'\r'; break;
            case 't': out += u'\t'; break;
            case 'x':
            case 'u': {
                const int digits = e == 'x' ? 2 : 4;
                if (pos + digits > line.size()) {
                    why = "an escape is cut short";
                    return false;
                }
                std::uint32_t v = 0;
                for (int k = 0; k < digits; ++k) {
                    const int d = HexDigit(line[pos + k]);
                    if (d < 0) {
                        why = "an escape holds a wrong digit";
                        return false;
                    }
                    v = v * 16 + static_cast<std::uint32_t>(d);
                }
                pos += digits;
                out += static_cast<char16_t>(v);
                break;
            }
            default:
                why = "an unknown escape";
                return false;
            }
            continue;
        }
        // Any other byte starts a UTF-8 sequence that KCNextUtf8 decodes while moving `pos` past
        // it; the code point is stored as UTF-16.
        std::uint32_t cp = 0;
        if (!KCNextUtf8(line, pos, cp)) {
            why = "the text is not UTF-8";
            return false;
        }
        KCAppendUtf16(out, cp);
    }
}

// Parses one line after the header: a key line ["path"] makes `current` that key, creating it, and
// a value line "name"=type:data stores into `current`. `line` must not be empty; Parse skips empty
// lines before calling.
bool ParseLine(std::string_view line, Node& root, Node*& current, std::string& why)
{
    std::size_t pos = 0;
    if (line[0] == '[') {
        pos = 1;
        std::u16string path;
        // The bound allows KC_KEY_DEPTH_MAX names of KC_KEY_NAME_MAX units plus one unit per
        // separator; SplitPath inside MakeNode then checks each name exactly.
        if (!ReadQuoted(line, pos, path, KC_KEY_NAME_MAX * KC_KEY_DEPTH_MAX + KC_KEY_DEPTH_MAX, why))
            return false;
        if (pos + 1 != line.size() || line[pos] != ']') {
            why = "a key line must end with ]";
            return false;
        }
        current = MakeNode(&root, path);
        // MakeNode returns the root for an empty path, so [""] is refused here to keep values off
        // the root.
        if (!current || path.empty()) {
            why = "a bad key path";
            return false;
        }
        return true;
    }
    if (!current) {
        why = "a value before the first key";
        return false;
    }
    std::u16string name;
    if (!ReadQuoted(line, pos, name, KC_VALUE_NAME_MAX, why))
        return false;
    if (name.size() > KC_VALUE_NAME_MAX) {
        why = "a value name is too long";
        return false;
    }
    if (pos >= line.size() || line[pos] != '=') {
        why = "= is expected after the value name";
        return false;
    }
    ++pos;
    const std::string_view rest = line.substr(pos);
    KCKeyValue v;
    if (rest.starts_with("int:")) {
        const std::string_view num = rest.substr(4);
        std::int32_t n = 0;
        // from_chars must take the whole rest: "int:12" gives 12, while "int:+5", "int:12 " and
        // "int:3000000000", which is out of int32 range, all fail.
        const auto r = std::from_chars(num.data(), num.data() + num.size(), n);
        if (num.empty() || r.ec != std::errc() || r.ptr != num.data() + num.size()) {
            why = "a bad int value";
            return false;
        }
        v = KCKeyValue::Int(n);
    } else if (rest.starts_with("text:")) {
        std::size_t p = pos + 5;
        v.type = KCValueType::Text;
        if (!ReadQuoted(line, p, v.text, KC_VALUE_SIZE_MAX, why))
            return false;
        if (p != line.size() || v.text.size() > KC_VALUE_SIZE_MAX) {
            why = p != line.size() ? "text after the closing quote" : "a text is too long";
            return false;
        }
    } else if (rest.starts_with("bytes:")) {
        const std::string_view hex = rest.substr(6);
        // "bytes:" with nothing after it gives an empty byte value; an odd digit count or more
        // than KC_VALUE_SIZE_MAX bytes fails.
        if (hex.size() % 2 != 0 || hex.size() / 2 > KC_VALUE_SIZE_MAX) {
            why = "a bad byte value";
            return false;
        }
        v.type = KCValueType::Bytes;
        v.bytes.reserve(hex.size() / 2);
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) {
                why = "a bad byte value";
                return false;
            }
            v.bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
    } else {
        why = "an unknown value type";
        return false;
    }
    // A later line with the same folded name replaces the earlier value and its spelling; repeated
    // key lines for one path add to the single node MakeNode returns.
    current->values[Fold(name)] = {name, std::move(v)};
    return true;
}

}  // namespace

KCKeyTree::KCKeyTree() : m_root(std::make_unique<Node>()) {}
KCKeyTree::~KCKeyTree() = default;
KCKeyTree::KCKeyTree(const KCKeyTree& o) : m_root(o.m_root->Clone()) {}
KCKeyTree& KCKeyTree::operator=(const KCKeyTree& o)
{
    if (this != &o)
        m_root = o.m_root->Clone();
    return *this;
}
// The moved-from tree gets a fresh empty root, so each of its methods can still use m_root.
KCKeyTree::KCKeyTree(KCKeyTree&& o) noexcept : m_root(std::move(o.m_root))
{
    o.m_root = std::make_unique<Node>();
}
KCKeyTree& KCKeyTree::operator=(KCKeyTree&& o) noexcept
{
    // Swapping hands this tree's old nodes to `o`, where they live on until `o` is destroyed or
    // reassigned.
    std::swap(m_root, o.m_root);
    return *this;
}

bool KCKeyTree::HasKey(std::u16string_view path) const
{
    return FindNode(m_root.get(), path) != nullptr;
}

bool KCKeyTree::CreateKey(std::u16string_view path)
{
    return MakeNode(m_root.get(), path) != nullptr;
}

// The empty path is refused so the root is never removed; erasing the child's map entry drops its
// whole subtree. False when any key on the path is missing.
bool KCKeyTree::DeleteTree(std::u16string_view path)
{
    std::vector<std::u16string_view> names;
    if (!SplitPath(path, names) || names.empty())
        return false;
    Node* parent = m_root.get();
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const auto it = parent->keys.find(Fold(names[i]));
        if (it == parent->keys.end())
            return false;
        parent = it->second.get();
    }
    return parent->keys.erase(Fold(names.back())) > 0;
}

// The pointer points into this tree and is valid only until the tree is changed or destroyed.
const KCKeyValue* KCKeyTree::Find(std::u16string_view path, std::u16string_view name) const
{
    const Node* n = FindNode(m_root.get(), path);
    if (!n)
        return nullptr;
    const auto it = n->values.find(Fold(name));
    return it == n->values.end() ? nullptr : &it->second.second;
}

// The path must name a real key; missing keys along it are created. An existing value keeps its
// first spelling, so setting "Size" after "SIZE" changes the value while ValueNames still gives
// "SIZE".
bool KCKeyTree::SetValue(std::u16string_view path, std::u16string_view name, const KCKeyValue& value)
{
    if (path.empty() || name.size() > KC_VALUE_NAME_MAX || !ValueFits(value))
        return false;
    Node* n = MakeNode(m_root.get(), path);
    if (!n)
        return false;
    auto& slot = n->values[Fold(name)];
    if (slot.first.empty())
        slot.first = name;
    slot.second = value;
    return true;
}

bool KCKeyTree::DeleteValue(std::u16string_view path, std::u16string_view name)
{
    const Node* found = FindNode(m_root.get(), path);
    if (!found)
        return false;
    return const_cast<Node*>(found)->values.erase(Fold(name)) > 0;
}

// Names come in folded order in their stored spelling; an unknown or bad path gives an empty list.
// ValueNames below works the same way.
std::vector<std::u16string> KCKeyTree::SubKeys(std::u16string_view path) const
{
    std::vector<std::u16string> out;
    if (const Node* n = FindNode(m_root.get(), path))
        for (const auto& [folded, child] : n->keys)
            out.push_back(child->name);
    return out;
}

std::vector<std::u16string> KCKeyTree::ValueNames(std::u16string_view path) const
{
    std::vector<std::u16string> out;
    if (const Node* n = FindNode(m_root.get(), path))
        for (const auto& [folded, entry] : n->values)
            out.push_back(entry.first);
    return out;
}

// Only the root's keys are checked; SetValue and Parse never put a value on the root itself.
bool KCKeyTree::Empty() const
{
    return m_root->keys.empty();
}

std::string KCKeyTree::Write() const
{
    std::string out(kHeader);
    out += '\n';
    std::u16string path;
    WriteNode(out, *m_root, path);
    return out;
}

bool KCKeyTree::Parse(std::string_view text, KCKeyTree& out, std::string& error)
{
    out = KCKeyTree();
    auto fail = [&](std::size_t line_no, const std::string& why) {
        error = "line " + std::to_string(line_no) + ": " + why;
        out = KCKeyTree();
        return false;
    };
    if (text.size() > KC_KEY_FILE_MAX)
        return fail(0, "the file is too large");
    KCKeyTree tree;
    Node* current = nullptr;
    bool header = false;
    std::size_t line_no = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_no;
        // CRLF line ends are accepted by dropping a trailing carriage return.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Empty and # lines are skipped everywhere, also before the header.
        if (line.empty() || line[0] == '#')
            continue;
        if (!header) {
            if (line != kHeader)
                return fail(line_no, "this is no key store file");
            header = true;
            continue;
        }
        std::string why;
        if (!ParseLine(line, *tree.m_root, current, why))
            return fail(line_no, why);
    }
    // A text of only empty or comment lines is refused like one with a wrong header.
    if (!header)
        return fail(line_no, "this is no key store file");
    // The tree is built apart and moved in only after every line has parsed.
    out = std::move(tree);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The files

namespace {

// Guards every global of this file, g_machine_file included; Report expects its caller to hold it.
std::mutex g_mutex;
std::string g_last_error;
std::function<void(const std::string&)> g_reporter;
// Counts down to a save that is forced to fail; 0 turns this off.
int g_fail_nth_save = 0;

// A parsed tree together with the stat fields that tell whether the file on disk is still the one
// it was read from.
struct Cached {
    fs::path file;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    struct timespec mtime {};
    KCKeyTree tree;
};
// One entry per store file path, replaced on each load or save and removed when a load fails or a
// saved file's stat is not known.
std::map<fs::path, Cached> g_cache;

// Keeps the text for KCKeyStoreLastError and passes it to the reporter, or to stderr when none is
// set.
void Report(const std::string& text)
{
    g_last_error = text;
    if (g_reporter)
        g_reporter(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

// Any area other than User maps to classes.keys; Machine never gets here because KCKeyStoreFile
// resolves it first.
const char* AreaFileName(KCKeyArea area)
{
    return area == KCKeyArea::User ? "user.keys" : "classes.keys";
}

// Holds the advisory lock of a store file while it lives.
class FileLock {
public:
    explicit FileLock(const fs::path& file)
    {
        fs::path lock = file;
        lock += ".lock";
        // never through a link: a link planted there (also a dangling one) is refused
        m_fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            return;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // closing drops the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

enum class LoadResult { Ok, Missing, Bad, Unreadable };

// Reads a store file (bounded) and parses it.
LoadResult LoadFile(const fs::path& file, KCKeyTree& tree, struct stat& st, std::string& why)
{
    // O_NONBLOCK keeps open from waiting when the path is a FIFO, which the S_ISREG test then
    // refuses.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is no error: the store simply starts empty.
        if (errno == ENOENT) {
            tree = KCKeyTree();
            return LoadResult::Missing;
        }
        why = std::strerror(errno);
        return LoadResult::Unreadable;
    }
    LoadResult result = LoadResult::Ok;
    std::string text;
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        result = LoadResult::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
        result = LoadResult::Unreadable;
    } else if (static_cast<std::size_t>(st.st_size) > KC_KEY_FILE_MAX) {
        why = "the file is too large";
        result = LoadResult::Bad;
    } else {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        // Reads at most the size fstat gave; if the file shrinks meanwhile, the loop stops at end
        // of file and only what was read is parsed.
        while (got < text.size()) {
            const ssize_t r = ::read(fd, text.data() + got, text.size() - got);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        text.resize(got);
        if (!KCKeyTree::Parse(text, tree, why))
            result = LoadResult::Bad;
    }
    ::close(fd);
    return result;
}

// All five fields must match. A file replaced by another one differs in inode, and one rewritten
// in place normally differs in size or nanosecond mtime.
bool SameFile(const Cached& c, const struct stat& st)
{
    return c.dev == st.st_dev && c.ino == st.st_ino && c.size == st.st_size &&
           c.mtime.tv_sec == st.st_mtim.tv_sec && c.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// Keeps its own copy of the tree, so later changes to the caller's tree do not reach the cache.
void Remember(const fs::path& file, const struct stat& st, const KCKeyTree& tree)
{
    Cached& c = g_cache[file];
    c.file = file;
    c.dev = st.st_dev;
    c.ino = st.st_ino;
    c.size = st.st_size;
    c.mtime = st.st_mtim;
    c.tree = tree;
}

// Sets a file that does not parse aside; the lock must be held. The copies are numbered
// (<name>.bad, <name>.bad.2 ... <name>.bad.<KC_KEY_BAD_COPIES>): an earlier copy is never
// replaced, only the last one once all are taken.
void SetAside(const fs::path& file, const std::string& why)
{
    std::string text = "Der Schlüsselspeicher " + file.string() + " ist nicht lesbar (" + why + ")";
    fs::path bad;
    int e = 0;
    bool moved = false;
    for (std::size_t n = 1; n <= KC_KEY_BAD_COPIES && !moved; ++n) {
        bad = file;
        bad += n == 1 ? std::string(".bad") : ".bad." + std::to_string(n);
        if (n < KC_KEY_BAD_COPIES) {
            // renames only onto a free name
            moved = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, bad.c_str(), RENAME_NOREPLACE) == 0;
            if (!moved && errno != EEXIST) {
                // EINVAL or ENOSYS means the flag is unsupported; any other error ends the search
                // and is reported.
                if (errno != EINVAL && errno != ENOSYS) {
                    e = errno;
                    break;
                }
                // no RENAME_NOREPLACE on this file system: a link takes the name only when free
                moved = ::link(file.c_str(), bad.c_str()) == 0 && ::unlink(file.c_str()) == 0;
                if (!moved && errno != EEXIST) {
                    e = errno;
                    break;
                }
            }
        } else {
            moved = ::rename(file.c_str(), bad.c_str()) == 0;
            if (!moved)
                e = errno;
        }
    }
    // After a move the store file is gone, so the next Current finds it missing and starts from an
    // empty tree.
    if (moved)
        text += "; er wurde als " + bad.string() + " beiseitegelegt, der Speicher beginnt leer";
    else
        text += "; er ließ sich nicht beiseitelegen (" + std::string(std::strerror(e ? e : EIO)) + ")";
    Report(text);
}

// The current tree of an area into `tree`; the caller holds g_mutex. `locked` tells whether the
// file lock is held (then a bad file is set aside at once). False when the file exists but
// cannot be read at all (then `tree` is empty and must not be saved over it).
bool Current(const fs::path& file, bool locked, KCKeyTree& tree)
{
    struct stat st {};
    // A failed stat skips the cache and leaves it to LoadFile to tell a missing file from an
    // unreadable one.
    if (::stat(file.c_str(), &st) == 0) {
        const auto it = g_cache.find(file);
        // On a hit the cached tree is copied without reading the file.
        if (it != g_cache.end() && SameFile(it->second, st)) {
            tree = it->second.tree;
            return true;
        }
    }
    std::string why;
    const LoadResult r = LoadFile(file, tree, st, why);
    if (r == LoadResult::Ok) {
        Remember(file, st, tree);
        return true;
    }
    // From here on the tree is empty and the cache entry gone, whatever the failure.
    tree = KCKeyTree();
    g_cache.erase(file);
    if (r == LoadResult::Unreadable) {
        Report("Der Schlüsselspeicher " + file.string() + " ist nicht lesbar (" + why + ")");
        return false;
    }
    if (r == LoadResult::Bad) {
        // Setting a file aside needs the file lock, so an unlocked reader takes it and repeats the
        // whole check; if a writer saved a good file meanwhile, that file is simply loaded.
        if (!locked) {
            FileLock lock(file);
            // Another process may have replaced it meanwhile: look again under the lock.
            return Current(file, true, tree);
        }
        SetAside(file, why);
    }
    // Missing, or bad and set aside: the empty tree is the current state.
    return true;
}

fs::path g_machine_file;

// The machine area's file as it is now: parsed anew when it changed, never set aside.
KCKeyTree MachineTree(const fs::path& file)
{
    KCKeyTree tree;
    struct stat st {};
    // A machine file that is missing, or that stat cannot reach, is an empty tree with no message.
    if (::stat(file.c_str(), &st) != 0)
        return tree;
    const auto it = g_cache.find(file);
    if (it != g_cache.end() && SameFile(it->second, st))
        return it->second.tree;
    std::string why;
    // A bad or unreadable machine file stays in place and, with nothing cached for it, is reported
    // again on every read.
    if (LoadFile(file, tree, st, why) != LoadResult::Ok) {
        g_cache.erase(file);
        Report("Der Schlüsselspeicher " + file.string() + " ist nicht lesbar (" + why + ")");
        return KCKeyTree();
    }
    Remember(file, st, tree);
    return tree;
}

KCKeyTree Snapshot(KCKeyArea area)
{
    KCKeyTree tree;
    // KCKeyStoreFile locks g_mutex itself for the machine area, so it runs before the guard below;
    // one thread cannot lock a std::mutex twice.
    const fs::path file = KCKeyStoreFile(area);
    if (file.empty())
        return tree;
    std::lock_guard<std::mutex> guard(g_mutex);
    if (area == KCKeyArea::Machine)
        return MachineTree(file);
    // Readers pass locked=false and take the file lock only when a file turns out bad; a file that
    // cannot be read leaves an empty tree.
    Current(file, false, tree);
    return tree;
}

}  // namespace

fs::path KCConfigFolder()
{
    // Only absolute values count: XDG_CONFIG_HOME first, then HOME with .config. With neither, the
    // path is empty, so reads of the User and Classes areas give defaults and updates fail.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/')
        return fs::path(x) / "kalvorn";
    if (const char* h = std::getenv("HOME"); h && *h == '/')
        return fs::path(h) / ".config" / "kalvorn";
    return {};
}

// Replaces the machine file search; an empty path turns the search back on.
void KCSetMachineKeyFile(const fs::path& file)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_machine_file = file;
}

fs::path KCKeyStoreFile(KCKeyArea area)
{
    if (area == KCKeyArea::Machine) {
        {
            std::lock_guard<std::mutex> guard(g_mutex);
            if (!g_machine_file.empty())
                return g_machine_file;
        }
        const char* dirs = std::getenv("XDG_CONFIG_DIRS");
        std::string list = dirs && *dirs ? dirs : "/etc/xdg";
        std::size_t start = 0;
        // Example: "/opt/x::rel:/etc/xdg" checks /opt/x, then /etc/xdg, skipping the empty and
        // relative entries, and the first folder holding machine.keys as a regular file wins.
        // After the last entry `start` passes the end and the loop stops.
        while (start <= list.size()) {
            std::size_t colon = list.find(':', start);
            if (colon == std::string::npos)
                colon = list.size();
            const std::string dir = list.substr(start, colon - start);
            start = colon + 1;
            if (dir.empty() || dir[0] != '/')
                continue;  // XDG folders count only when absolute
            const fs::path candidate = fs::path(dir) / "kalvorn" / "machine.keys";
            std::error_code ec;
            if (fs::is_regular_file(candidate, ec))
                return candidate;
        }
        // Without a machine file, reads of this area give defaults.
        return {};
    }
    const fs::path folder = KCConfigFolder();
    return folder.empty() ? folder : folder / AreaFileName(area);
}

// Each read takes a fresh snapshot, so it sees another process's save as soon as the file's stat
// changes.
bool KCKeyRead(KCKeyArea area, std::u16string_view path, std::u16string_view name, KCKeyValue& out)
{
    const KCKeyTree tree = Snapshot(area);
    const KCKeyValue* v = tree.Find(path, name);
    if (!v)
        return false;
    out = *v;
    return true;
}

// Falls back to `def` when the value is missing or of another type, e.g. a text value read as an
// int; KCKeyGetText does the same.
std::int32_t KCKeyGetInt(KCKeyArea area, std::u16string_view path, std::u16string_view name, std::int32_t def)
{
    KCKeyValue v;
    return KCKeyRead(area, path, name, v) && v.type == KCValueType::Int32 ? v.number : def;
}

std::u16string KCKeyGetText(KCKeyArea area, std::u16string_view path, std::u16string_view name,
                            std::u16string_view def)
{
    KCKeyValue v;
    return KCKeyRead(area, path, name, v) && v.type == KCValueType::Text ? v.text : std::u16string(def);
}

// On false `out` is left unchanged.
bool KCKeyGetBytes(KCKeyArea area, std::u16string_view path, std::u16string_view name, std::vector<std::uint8_t>& out)
{
    KCKeyValue v;
    if (!KCKeyRead(area, path, name, v) || v.type != KCValueType::Bytes)
        return false;
    out = std::move(v.bytes);
    return true;
}

bool KCKeyExists(KCKeyArea area, std::u16string_view path)
{
    return Snapshot(area).HasKey(path);
}

KCKeyTree KCKeySnapshot(KCKeyArea area)
{
    return Snapshot(area);
}

// Runs `change` on the current tree under g_mutex and the file lock, then saves the result.
// Returns 1 after a save; 0 for the machine area, an unknown folder, a failed lock, an unreadable
// file, a change that returns false, or a failed save. Holding the lock from read to save keeps a
// save by another process from being lost in between.
int KCKeyUpdate(KCKeyArea area, const std::function<bool(KCKeyTree&)>& change)
{
    if (area == KCKeyArea::Machine)
        return 0;  // filled by an administrator or installer, never by the program
    const fs::path file = KCKeyStoreFile(area);
    // Report needs g_mutex, so it is taken here just for the message.
    if (file.empty()) {
        std::lock_guard<std::mutex> guard(g_mutex);
        Report("Schlüsselspeicher: weder XDG_CONFIG_HOME noch HOME nennt einen Ordner");
        return 0;
    }
    std::lock_guard<std::mutex> guard(g_mutex);
    std::error_code ec;
    // Errors are ignored here; a folder that could not be made shows up as a failed lock.
    fs::create_directories(file.parent_path(), ec);
    FileLock lock(file);
    if (!lock.Held()) {
        Report("Der Schlüsselspeicher " + file.string() + " lässt sich nicht sperren (" + std::strerror(errno) + ")");
        return 0;
    }
    KCKeyTree tree;
    // With locked=true a bad file has already been set aside by Current, so the change starts from
    // an empty store.
    if (!Current(file, true, tree) || !change(tree))
        return 0;
    const std::string text = tree.Write();
    if (text.size() > KC_KEY_FILE_MAX) {
        // The reader would refuse the file at the next start and set every setting aside.
        Report("Der Schlüsselspeicher " + file.string() + " nimmt den Wert nicht auf: er würde größer als " +
               std::to_string(KC_KEY_FILE_MAX >> 20) + " MiB");
        return 0;
    }
    bool forced = false;
    // Example: after KCKeyStoreFailNthSave(2) the first save lowers the counter to 1 and goes
    // through, the second lowers it to 0 and fails with EIO, and later saves pass again.
    if (g_fail_nth_save > 0 && --g_fail_nth_save == 0)
        forced = true;
    int err = 0;
    struct stat st {};
    bool known = false;
    const int ok = KCSafeSave(
        file,
        [&](int fd) {
            if (forced) {
                errno = EIO;
                return false;
            }
            if (!KCWriteAll(fd, text.data(), text.size()))
                return false;
            known = ::fstat(fd, &st) == 0;  // what the saved file will look like, for the cache
            return true;
        },
        &err);
    if (!ok) {
        Report("Schlüsselspeicher: " + KCSaveErrorText(file, err));
        return 0;
    }
    // With the saved file's stat known, the next read hits the cache instead of parsing again;
    // without it the entry is dropped so the next read loads the file.
    if (known)
        Remember(file, st, tree);
    else
        g_cache.erase(file);
    return 1;
}

int KCKeySetInt(KCKeyArea area, std::u16string_view path, std::u16string_view name, std::int32_t value)
{
    return KCKeyUpdate(area, [&](KCKeyTree& t) { return t.SetValue(path, name, KCKeyValue::Int(value)); });
}

int KCKeySetText(KCKeyArea area, std::u16string_view path, std::u16string_view name, std::u16string_view value)
{
    return KCKeyUpdate(area, [&](KCKeyTree& t) { return t.SetValue(path, name, KCKeyValue::Text(value)); });
}

int KCKeySetBytes(KCKeyArea area, std::u16string_view path, std::u16string_view name, const void* data,
                  std::size_t size)
{
    // A null pointer with a size is refused before any lock or file access.
    if (!data && size > 0)
        return 0;
    return KCKeyUpdate(area, [&](KCKeyTree& t) { return t.SetValue(path, name, KCKeyValue::Bytes(data, size)); });
}

int KCKeyDeleteValue(KCKeyArea area, std::u16string_view path, std::u16string_view name)
{
    // Returns 0 also when there is nothing to delete, since the change then returns false and
    // nothing is saved; KCKeyDeleteTree does the same.
    return KCKeyUpdate(area, [&](KCKeyTree& t) { return t.DeleteValue(path, name); });
}

int KCKeyDeleteTree(KCKeyArea area, std::u16string_view path)
{
    return KCKeyUpdate(area, [&](KCKeyTree& t) { return t.DeleteTree(path); });
}

// The text of the most recent Report, kept until the next one replaces it.
std::string KCKeyStoreLastError()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    return g_last_error;
}

// An empty function sends later messages to stderr again.
void KCKeyStoreSetReporter(std::function<void(const std::string&)> reporter)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_reporter = std::move(reporter);
}

// A negative n counts as 0, which turns the forced failure off.
void KCKeyStoreFailNthSave(int n)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    g_fail_nth_save = n > 0 ? n : 0;
}

// ---------------------------------------------------------------------------------------------
// Profile

namespace {

// An empty section ends the path with a backslash, which SplitPath refuses, so reads give the
// default and writes return 0; backslashes inside a section make nested keys.
std::u16string SectionPath(std::u16string_view section)
{
    std::u16string p(KC_PRODUCT_KEY);
    p += u'\\';
    p += section;
    return p;
}

}  // namespace

// Profile entries are values in the User area, one key per section below KC_PRODUCT_KEY.
std::int32_t KCGetProfileInt(std::u16string_view section, std::u16string_view entry, std::int32_t def)
{
    return KCKeyGetInt(KCKeyArea::User, SectionPath(section), entry, def);
}

int KCWriteProfileInt(std::u16string_view section, std::u16string_view entry, std::int32_t value)
{
    return KCKeySetInt(KCKeyArea::User, SectionPath(section), entry, value);
}

std::u16string KCGetProfileString(std::u16string_view section, std::u16string_view entry, std::u16string_view def)
{
    return KCKeyGetText(KCKeyArea::User, SectionPath(section), entry, def);
}

int KCWriteProfileString(std::u16string_view section, std::u16string_view entry, std::u16string_view value)
{
    return KCKeySetText(KCKeyArea::User, SectionPath(section), entry, value);
}

bool KCGetProfileBinary(std::u16string_view section, std::u16string_view entry, std::vector<std::uint8_t>& out)
{
    return KCKeyGetBytes(KCKeyArea::User, SectionPath(section), entry, out);
}

int KCWriteProfileBinary(std::u16string_view section, std::u16string_view entry, const void* data, std::size_t size)
{
    return KCKeySetBytes(KCKeyArea::User, SectionPath(section), entry, data, size);
}
