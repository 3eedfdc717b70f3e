#pragma once
// Reading DXF files back in the tests, by three readers:
//  - a strict pair reader of our own: the file's structure, group codes and values, and that
//    every name a file uses is defined (exactly once);
//  - ezdxf (Python, /usr/bin/python3): its reader and audit over a folder of files in one run,
//    and dumps of the model space with inserts and dimensions expanded;
//  - libdxflib (a small program, kc_dxflib_count): entity counts per kind;
//  - and GDAL's ogrinfo for files with tables.

#include <map>
#include <string>
#include <vector>

namespace kctest::dxf {

// ---------------------------------------------------------------------------------------------
// Strict pair reader

struct Group {
    int code = 0;
    std::string value;
};

struct Entity {
    std::string kind;
    std::vector<Group> groups;     // after the " 0" / kind pair
    std::vector<Entity> vertices;  // of a POLYLINE (its SEQEND is not kept)

    const std::string* Find(int code, int nth = 0) const;
    bool Has(int code) const { return Find(code) != nullptr; }
    std::string Str(int code) const;  // "" when absent
    double Num(int code) const;       // NaN when absent
    int Count(int code) const;
};

struct Table {
    std::string kind;
    std::vector<Group> head;
    std::vector<Entity> records;
};

struct Block {
    Entity head;  // the BLOCK entity
    std::vector<Entity> entities;
    std::string Name() const { return head.Str(2); }
};

struct File {
    int version = 0;  // from $ACADVER ("AC1009": 1009); 0 without a HEADER
    std::vector<std::string> sections;
    std::vector<Group> header;
    std::vector<Table> tables;
    std::vector<Block> blocks;
    std::vector<Entity> entities;
    std::size_t line_count = 0;

    const Table* FindTable(const std::string& kind) const;
    const Block* FindBlock(const std::string& name) const;
    // Entities of every block and of the ENTITIES section, POLYLINE vertices counted as VERTEX,
    // and the BLOCK definitions as BLOCK.
    std::map<std::string, int> Counts() const;
};

// Reads a whole file strictly: every line ends with CR LF, the line count is even, every group
// code is one this release knows and every value parses as its code's type, sections, tables,
// blocks and polylines are closed, the file ends with "0" / "EOF". Then: block names are unique
// (case-insensitively), every block an INSERT names is defined, every "*D" block a DIMENSION
// names is defined and named by exactly one DIMENSION, every block but "_OBLIQUE" is used; with
// tables also every layer, line type, text style and dimension style used is defined, and no
// table holds a name twice. Empty on success, else the first fault.
std::string ReadStrict(const std::string& bytes, File& file);
std::string ReadStrictFile(const std::string& path, File& file);

// ---------------------------------------------------------------------------------------------
// ezdxf

struct EzdxfAudit {
    std::vector<std::string> errors;  // "<code> <message>"
    std::vector<std::string> fixes;
    std::vector<std::string> logs;    // warnings of the reader
    std::string failure;              // the reader's exception, empty when it read the file
};

// ezdxf's reader and audit for every *.dxf of the folder, in one run: file name -> audit.
// `error` tells when the run itself failed.
std::map<std::string, EzdxfAudit> EzdxfAuditFolder(const std::string& folder, std::string& error);

// What an audit found beyond the expected: ezdxf 0.18 deletes the SEQEND of every POLYLINE in a
// BLOCK of an R12 file ("invalid owner handle"); a file without tables (`basic`) also has its
// dimension style replaced and its line types other than "CONTINUOUS" removed. Empty: clean.
std::vector<std::string> UnexpectedAuditFindings(const EzdxfAudit& audit, bool basic);

struct DumpEntity {
    std::string kind;
    std::vector<std::string> fields;  // after the kind
    bool in_dimension = false;        // a part of the previous DIMENSION's picture
    double Num(std::size_t i) const;
};

// The model space of each file as ezdxf reads it; with `expand` every INSERT is replaced by its
// entities at any depth. One run for all files: path -> entities.
std::map<std::string, std::vector<DumpEntity>> EzdxfDump(const std::vector<std::string>& files, bool expand,
                                                         std::string& error);

// ---------------------------------------------------------------------------------------------
// libdxflib and GDAL

struct DxflibCount {
    std::map<std::string, int> counts;  // LINE POLYLINE VERTEX CIRCLE ARC TEXT DIMENSION INSERT BLOCK POINT
    bool read = false;
};

// Counts of each file by libdxflib, in one run: path -> counts.
std::map<std::string, DxflibCount> DxflibCounts(const std::vector<std::string>& files, std::string& error);

// `ogrinfo -ro -al -so` on each file (in parallel): path -> exit status (0 success; -1 not run).
std::map<std::string, int> OgrInfo(const std::vector<std::string>& files);

}  // namespace kctest::dxf
