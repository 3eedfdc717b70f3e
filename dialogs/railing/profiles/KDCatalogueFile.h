#pragma once
// One catalogue file as a tree: read whole and bounded, in any encoding the catalogue files
// come in (UTF-8 with or without byte order mark, UTF-16LE with mark, ISO-8859-1,
// windows-1252, US-ASCII), checked to be well-formed, and written back in the encoding it came
// in. pugixml alone reads windows-1252 as UTF-8 and keeps a partial tree after an error, so the
// bytes are decoded here first and only a complete parse is used.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// Largest catalogue file read (a catalogue of 10,000 sections is about 3 MiB).
inline constexpr std::size_t KD_CATALOGUE_FILE_LIMIT = 32u << 20;

enum class KDEncoding { Utf8, Utf8Bom, Utf16Le, Latin1, Cp1252, Ascii };

// Why a file could not be used. Line and column are 1-based; 0 names the file as a whole.
struct KDFileError {
    int line = 0;
    int column = 0;
    int code = 0;  // errno or parser status, 0 when neither applies
    std::u16string reason;
};

class KDCatalogueFile {
public:
    // Reads and parses the file. false with `error` set on any failure; the tree is then empty.
    bool Load(const std::filesystem::path& path, KDFileError& error);
    // The same from bytes in memory.
    bool LoadBytes(std::string_view bytes, KDFileError& error);

    pugi::xml_node Root() const { return m_doc.document_element(); }
    KDEncoding Encoding() const { return m_encoding; }

    // Line and column of a node as read (the node's start), 0 and 0 when unknown.
    void Position(pugi::xml_node node, int& line, int& column) const;

    // The tree in the file's encoding, indented; characters the encoding cannot hold become
    // character references.
    std::string Serialize() const;

private:
    bool Parse(std::string bytes, KDFileError& error);
    void PositionOfOffset(std::size_t offset, int& line, int& column) const;
    void Clear();

    pugi::xml_document m_doc;
    std::string m_text;  // the file as UTF-8, as parsed (for positions)
    KDEncoding m_encoding = KDEncoding::Utf8;
};

// Reads the whole of a regular file of at most KD_CATALOGUE_FILE_LIMIT bytes.
bool KDReadFileBounded(const std::filesystem::path& path, std::string& bytes, KDFileError& error);

// Writes the line "Profilliste <file>, Zeile <l>, Spalte <c>: <reason>" into the error list.
void KDReportFileError(const std::filesystem::path& path, const KDFileError& error);

// First element child of `node` named `name` (null when there is none).
pugi::xml_node KDFirstChild(pugi::xml_node node, const char* name);

// The text of an element: its text and CDATA children joined, with XML white space trimmed.
std::string KDElementText(pugi::xml_node node);
