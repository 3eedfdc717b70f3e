/*
 * Reads a profile catalogue XML file into a pugixml document and writes it back in the encoding it
 * came in. Parse picks the encoding from a byte order mark or the XML declaration. Decode checks
 * every character and, for anything but UTF-8, converts the text to UTF-8. pugi then parses that
 * UTF-8 text, which is kept in m_text so parser offsets and node positions can be turned into line
 * and column. Serialize saves the document as UTF-8 and Encode turns it back into m_encoding. A
 * failure fills KDFileError with a position and a German reason and leaves the object empty.
 */
#include "dialogs/railing/profiles/KDCatalogueFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "platform/KCReadFile.h"

namespace {

// Decodes one UTF-8 sequence strictly (no overlong forms, no surrogates, nothing above
// U+10FFFF). Advances `p` past it; false when the bytes are no valid sequence.
bool NextUtf8(const unsigned char*& p, const unsigned char* end, char32_t& cp)
{
    const unsigned char c = *p;
    if (c < 0x80) {
        cp = c;
        ++p;
        return true;
    }
    // lo and hi bound only the first continuation byte: E0 needs A0..BF (no overlong three-byte
    // form), ED needs 80..9F (no surrogates), F0 needs 90..BF (no overlong four-byte form), F4
    // needs 80..8F (nothing above U+10FFFF); the lead bytes C0, C1, F5 and up, and stray
    // continuation bytes, fail below.
    int extra;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return false;
    }
    // The sequence needs extra + 1 bytes from p; with fewer left it fails, and on every failure p
    // is left where it was.
    if (end - p <= extra)
        return false;
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = p[k];
        if (cc < (k == 1 ? lo : 0x80) || cc > (k == 1 ? hi : 0xBF))
            return false;
        cp = (cp << 6) | (cc & 0x3F);
    }
    p += extra + 1;
    return true;
}

// Characters XML 1.0 allows in a document.
bool IsXmlChar(char32_t cp)
{
    // Leaves out the control characters other than tab, LF and CR, the surrogate range, and U+FFFE
    // and U+FFFF.
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

// windows-1252 bytes 0x80 to 0x9F as characters (an undefined byte maps to itself).
const char32_t* Cp1252High()
{
    // Built once, on first use, by converting each byte 0x80 to 0x9F on its own; Encode searches
    // it backwards for a character's byte.
    static const auto table = [] {
        struct T {
            char32_t c[32];
        } t{};
        for (int k = 0; k < 32; ++k) {
            const char byte = static_cast<char>(0x80 + k);
            t.c[k] = KCFromCp1252(std::string_view(&byte, 1))[0];
        }
        return t;
    }();
    return table.c;
}

std::string AsciiLower(std::string_view s)
{
    // Folds ASCII letters only, so encoding names compare without regard to case and without any
    // locale.
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding named by the XML declaration at the start of `bytes` ("" when none is named).
std::string DeclaredEncoding(std::string_view bytes)
{
    // Only a declaration at the very first byte counts, and "<?xml" must be followed by
    // whitespace, so "<?xml-stylesheet" names nothing.
    if (bytes.substr(0, 5) != "<?xml" || bytes.size() < 6 || !IsXmlSpace(bytes[5]))
        return {};
    // The closing "?>" is sought in the first 4096 bytes only; a longer or unclosed declaration
    // names no encoding.
    const std::size_t close = bytes.substr(0, 4096).find("?>");
    if (close == std::string_view::npos)
        return {};
    const std::string_view decl = bytes.substr(0, close);
    std::size_t at = decl.find("encoding");
    if (at == std::string_view::npos)
        return {};
    // After the word, optional whitespace, '=', optional whitespace and a value in either kind of
    // quote must follow; any missing step gives "". For encoding = 'ISO-8859-1' the result is
    // ISO-8859-1.
    at += 8;
    while (at < decl.size() && IsXmlSpace(decl[at]))
        ++at;
    if (at >= decl.size() || decl[at] != '=')
        return {};
    ++at;
    while (at < decl.size() && IsXmlSpace(decl[at]))
        ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\''))
        return {};
    const char quote = decl[at++];
    const std::size_t end = decl.find(quote, at);
    if (end == std::string_view::npos)
        return {};
    return std::string(decl.substr(at, end - at));
}

bool EncodingByName(const std::string& name, KDEncoding& enc)
{
    // An empty name, that is no declaration or no usable encoding in it, counts as UTF-8; an
    // unknown name returns false and leaves enc unchanged.
    const std::string n = AsciiLower(name);
    if (n.empty() || n == "utf-8" || n == "utf8")
        enc = KDEncoding::Utf8;
    else if (n == "iso-8859-1" || n == "iso8859-1" || n == "iso_8859-1" || n == "latin1" || n == "latin-1" || n == "l1")
        enc = KDEncoding::Latin1;
    else if (n == "windows-1252" || n == "cp1252")
        enc = KDEncoding::Cp1252;
    else if (n == "us-ascii" || n == "ascii")
        enc = KDEncoding::Ascii;
    else
        return false;
    return true;
}

// Line and column (1-based, in characters) just after the UTF-8 text `before`.
void LineColumn(std::string_view before, int& line, int& column)
{
    line = 1;
    column = 1;
    for (const char ch : before) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
}

// A failure placed just after the text (UTF-8) that precedes it.
bool FailAfter(std::string_view before, std::u16string reason, KDFileError& error)
{
    LineColumn(before, error.line, error.column);
    error.reason = std::move(reason);
    return false;
}

// At least four hex digits: a byte 0x0B gives "U+000B".
std::u16string BadChar(char32_t cp) { return KCFormatString(u"unzulässiges Zeichen U+%04X", static_cast<unsigned>(cp)); }

// Checks the file's bytes and turns them into UTF-8: every character must be one XML allows.
// UTF-8 is only checked (`out` stays empty: the caller takes the bytes as they are); the other
// encodings go through UTF-16.
bool Decode(std::string_view bytes, KDEncoding enc, std::string& out, KDFileError& error)
{
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    if (enc == KDEncoding::Utf8 || enc == KDEncoding::Utf8Bom) {
        for (const auto* q = p; q < end;) {
            // Printable ASCII passes at once; any other byte, control characters included, goes
            // through the strict decoder and the XML character check.
            if (*q >= 0x20 && *q < 0x80) {
                ++q;
                continue;
            }
            const auto* at = q;
            char32_t cp;
            const bool valid = NextUtf8(q, end, cp);
            // The failure is placed at the start of the bad sequence, not where decoding stopped.
            if (!valid || !IsXmlChar(cp))
                return FailAfter(bytes.substr(0, static_cast<std::size_t>(at - p)),
                                 valid ? BadChar(cp) : u"ungültige UTF-8-Bytefolge", error);
        }
        return true;
    }

    std::u16string text;
    switch (enc) {
    case KDEncoding::Utf16Le:
        if (bytes.size() % 2 != 0)
            return FailAfter({}, u"UTF-16-Datei mit ungerader Byteanzahl", error);
        text.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
        break;
    case KDEncoding::Cp1252:
        text = KCFromCp1252(bytes);
        break;
    // Any byte from 0x80 up is rejected at its own position; otherwise the bytes are widened one
    // to one, as Latin-1 is.
    case KDEncoding::Ascii:
        for (const auto* q = p; q < end; ++q)
            if (*q >= 0x80)
                return FailAfter(bytes.substr(0, static_cast<std::size_t>(q - p)), u"Byte außerhalb von US-ASCII", error);
        [[fallthrough]];
    default:  // ISO-8859-1: each byte is its character
        text.assign(p, end);
        break;
    }
    // A high surrogate followed by a low one is one character and is skipped as a pair; a lone
    // half fails, and any other unit goes through the XML check. Positions come from the converted
    // text before `i`, so they count characters as LineColumn does.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;  // a pair: a character above U+FFFF, all of which XML allows
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            return FailAfter(KCToUtf8(text.substr(0, i)), u"ungepaartes UTF-16-Ersatzzeichen", error);
        if (!IsXmlChar(c))
            return FailAfter(KCToUtf8(text.substr(0, i)), BadChar(c), error);
    }
    // For these encodings the converted text, not the file's bytes, is what Parse hands to pugi.
    out = KCToUtf8(text);
    return true;
}

// A decimal character reference: U+20AC becomes "&#8364;".
void AppendReference(std::string& out, char32_t cp)
{
    out += "&#";
    out += std::to_string(static_cast<unsigned long>(cp));
    out += ';';
}

// Writes UTF-8 text (valid, as the serializer makes it) in the file's encoding.
std::string Encode(const std::string& utf8, KDEncoding enc)
{
    // Parse stripped the byte order mark, so it is put back in front here.
    if (enc == KDEncoding::Utf8)
        return utf8;
    if (enc == KDEncoding::Utf8Bom)
        return "\xEF\xBB\xBF" + utf8;
    std::string out;
    out.reserve(enc == KDEncoding::Utf16Le ? 2 * utf8.size() + 2 : utf8.size());
    if (enc == KDEncoding::Utf16Le)
        out += "\xFF\xFE";
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        char32_t cp;
        // NextUtf8 does not move p on failure, so one byte is skipped here and written as U+FFFD.
        if (!NextUtf8(p, end, cp)) {
            ++p;
            cp = 0xFFFD;
        }
        switch (enc) {
        case KDEncoding::Utf16Le: {
            auto unit = [&](char32_t u) {
                out.push_back(static_cast<char>(u & 0xFF));
                out.push_back(static_cast<char>(u >> 8));
            };
            // Above U+FFFF a surrogate pair is written: U+1F600 gives D83D then DE00, each unit
            // low byte first.
            if (cp >= 0x10000) {
                unit(0xD800 + ((cp - 0x10000) >> 10));
                unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                unit(cp);
            }
            break;
        }
        case KDEncoding::Latin1:
            if (cp <= 0xFF)
                out.push_back(static_cast<char>(cp));
            else
                AppendReference(out, cp);
            break;
        case KDEncoding::Cp1252: {
            // Below 0x80 and from 0xA0 to 0xFF the windows-1252 byte equals the character; the
            // 0x80..0x9F block is looked up in the table, where an entry equal to its own byte is
            // not used, so an undefined byte's character and any other unmapped one become a
            // reference.
            if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
                out.push_back(static_cast<char>(cp));
                break;
            }
            int byte = -1;
            for (int k = 0; k < 32 && byte < 0; ++k)
                if (Cp1252High()[k] == cp && cp != static_cast<char32_t>(0x80 + k))
                    byte = 0x80 + k;
            if (byte >= 0)
                out.push_back(static_cast<char>(byte));
            else
                AppendReference(out, cp);
            break;
        }
        case KDEncoding::Ascii:
            if (cp < 0x80)
                out.push_back(static_cast<char>(cp));
            else
                AppendReference(out, cp);
            break;
        // Both were returned from above; they are listed so the switch names every encoding.
        case KDEncoding::Utf8:
        case KDEncoding::Utf8Bom:
            break;
        }
    }
    return out;
}

// Statuses not listed, such as I/O or encoding failures, give "nicht lesbar".
const char16_t* ParseReason(pugi::xml_parse_status status)
{
    switch (status) {
    case pugi::status_out_of_memory: return u"nicht genug Speicher";
    case pugi::status_unrecognized_tag: return u"nicht wohlgeformt: unbekannte Markierung";
    case pugi::status_bad_pi: return u"nicht wohlgeformt: fehlerhafte Deklaration oder Verarbeitungsanweisung";
    case pugi::status_bad_comment: return u"nicht wohlgeformt: fehlerhafter Kommentar";
    case pugi::status_bad_cdata: return u"nicht wohlgeformt: fehlerhafter CDATA-Abschnitt";
    case pugi::status_bad_doctype: return u"nicht wohlgeformt: fehlerhafte Dokumenttypdeklaration";
    case pugi::status_bad_pcdata: return u"nicht wohlgeformt: fehlerhafter Text";
    case pugi::status_bad_start_element: return u"nicht wohlgeformt: fehlerhaftes Start-Tag";
    case pugi::status_bad_attribute: return u"nicht wohlgeformt: fehlerhaftes Attribut";
    case pugi::status_bad_end_element: return u"nicht wohlgeformt: fehlerhaftes End-Tag";
    case pugi::status_end_element_mismatch: return u"nicht wohlgeformt: End-Tag passt nicht zum Start-Tag";
    case pugi::status_no_document_element: return u"kein Dokumentelement";
    default: return u"nicht lesbar";
    }
}

// Collects everything pugi saves into one string, which Serialize then encodes.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

bool KDReadFileBounded(const std::filesystem::path& path, std::string& bytes, KDFileError& error)
{
    int err = 0;
    // The read is bounded by KD_CATALOGUE_FILE_LIMIT. On failure only code and reason are set
    // here; code is filled only for a too large file (EFBIG) and for a system error.
    if (KCReadFileBounded(path, KD_CATALOGUE_FILE_LIMIT, bytes, &err))
        return true;
    switch (err) {
    case KC_READ_NOT_REGULAR:
        error.reason = u"keine gewöhnliche Datei";
        break;
    case KC_READ_TOO_LARGE:
        error.code = EFBIG;
        // Shifting by 20 gives whole MiB, so a limit of 16,777,216 bytes would read 16.
        error.reason = KCFormatString(u"Datei größer als %d MiB", static_cast<int>(KD_CATALOGUE_FILE_LIMIT >> 20));
        break;
    case KC_READ_CHANGED:
        error.reason = u"Datei änderte sich beim Lesen";
        break;
    default:
        error.code = err;
        error.reason = err == ENOENT ? u"Datei fehlt" : u"Datei nicht lesbar";
        break;
    }
    return false;
}

void KDReportFileError(const std::filesystem::path& path, const KDFileError& e)
{
    // Line and column are printed as stored, so a position that was never found shows as 0.
    OutputErrorMessage(u"Profilliste %s, Zeile %d, Spalte %d: %s", KCFromUtf8(path.string()), e.line, e.column,
                       e.reason);
}

void KDCatalogueFile::Clear()
{
    m_doc.reset();
    m_text.clear();
    // The encoding goes back to UTF-8, so an emptied object serializes as plain UTF-8.
    m_encoding = KDEncoding::Utf8;
}

bool KDCatalogueFile::Load(const std::filesystem::path& path, KDFileError& error)
{
    // Clearing and resetting the error before reading means a failed read leaves nothing of an
    // earlier file.
    Clear();
    error = {};
    std::string bytes;
    if (!KDReadFileBounded(path, bytes, error))
        return false;
    return Parse(std::move(bytes), error);
}

bool KDCatalogueFile::LoadBytes(std::string_view bytes, KDFileError& error)
{
    // The bytes are copied because Parse keeps them as m_text; Parse clears any earlier state
    // itself.
    return Parse(std::string(bytes), error);
}

bool KDCatalogueFile::Parse(std::string bytes, KDFileError& error)
{
    Clear();
    error = {};
    KDEncoding enc = KDEncoding::Utf8;
    // `body` views `bytes` without the byte order mark, so `bytes` must not be moved or changed
    // until Decode has used it.
    std::string_view body = bytes;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        enc = KDEncoding::Utf8Bom;
        body.remove_prefix(3);
    } else if (bytes.substr(0, 2) == "\xFF\xFE") {
        enc = KDEncoding::Utf16Le;
        body.remove_prefix(2);
    } else if (bytes.substr(0, 2) == "\xFE\xFF") {
        error.line = error.column = 1;
        error.reason = u"unbekannte Zeichenkodierung \"UTF-16BE\"";
        return false;
    } else if (const std::string name = DeclaredEncoding(bytes); !EncodingByName(name, enc)) {
        error.line = error.column = 1;
        // The unknown name is shown cut to its first 40 bytes.
        error.reason = u"unbekannte Zeichenkodierung \"" + KCFromUtf8(name.substr(0, 40)) + u"\"";
        return false;
    }
    // For UTF-8 Decode only checks and leaves m_text empty; for the other encodings m_text then
    // holds the converted UTF-8.
    if (!Decode(body, enc, m_text, error)) {
        m_text.clear();
        return false;
    }
    // For UTF-8 the file's own bytes become m_text with the mark removed, so pugi's offsets fall
    // on the file's characters.
    if (enc == KDEncoding::Utf8 || enc == KDEncoding::Utf8Bom) {
        if (enc == KDEncoding::Utf8Bom)
            bytes.erase(0, 3);
        m_text = std::move(bytes);
    }
    // Declaration, comments, processing instructions and doctype are kept as nodes so Serialize
    // writes them back.
    const unsigned flags = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi |
                           pugi::parse_doctype;
    // pugi's load_buffer parses a copy, so m_text stays in the object for turning offsets into
    // positions later.
    const pugi::xml_parse_result result = m_doc.load_buffer(m_text.data(), m_text.size(), flags, pugi::encoding_utf8);
    if (result.status != pugi::status_ok) {
        const std::size_t offset = result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset);
        // No markup is closed after the failure: the file ends in the middle of it.
        const bool truncated =
            result.status != pugi::status_no_document_element && m_text.find('>', offset + 1) == std::string::npos;
        PositionOfOffset(truncated ? m_text.size() : offset, error.line, error.column);
        error.code = static_cast<int>(result.status);
        error.reason = truncated ? u"Datei endet vorzeitig" : ParseReason(result.status);
        // The position is computed before Clear, since PositionOfOffset needs m_text.
        Clear();
        return false;
    }
    // The encoding is remembered only after a successful parse, for Serialize.
    m_encoding = enc;
    return true;
}

void KDCatalogueFile::PositionOfOffset(std::size_t offset, int& line, int& column) const
{
    // The offset is in bytes of m_text; substr clamps an offset past the end to the whole text.
    LineColumn(std::string_view(m_text).substr(0, offset), line, column);
}

void KDCatalogueFile::Position(pugi::xml_node node, int& line, int& column) const
{
    // Line and column 0 mean unknown: a null node, or one without an offset.
    line = column = 0;
    const std::ptrdiff_t offset = node ? node.offset_debug() : -1;
    if (offset < 0)
        return;
    // offset_debug gives the start of the name; the element starts at its '<'.
    PositionOfOffset(offset > 0 && node.type() == pugi::node_element ? static_cast<std::size_t>(offset - 1)
                                                                     : static_cast<std::size_t>(offset),
                     line, column);
}

std::string KDCatalogueFile::Serialize() const
{
    StringWriter w;
    // Indents by two spaces; format_no_declaration keeps pugi from adding a declaration of its
    // own, so only a declaration node read from the file is written, then Encode restores the
    // file's encoding.
    m_doc.save(w, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return Encode(w.out, m_encoding);
}

// Only element children with exactly this name, compared case-sensitively, count; gives the null
// node when there is none.
pugi::xml_node KDFirstChild(pugi::xml_node node, const char* name)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(c.name(), name) == 0)
            return c;
    return {};
}

// Joins the text and CDATA of direct children only, so text inside nested elements is left out,
// then trims XML whitespace at both ends: "<a> x<b>y</b>z </a>" gives "xz".
std::string KDElementText(pugi::xml_node node)
{
    std::string text;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            text += c.value();
    std::size_t b = 0, e = text.size();
    while (b < e && IsXmlSpace(text[b]))
        ++b;
    while (e > b && IsXmlSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}
