#pragma once
// Container of the project files: a 512-byte header area followed by a flat array of 16-byte
// typed records (type, key, val, ext; little-endian int32) that form a tree of nested
// structures. A project is written into one fixed, pre-zeroed buffer and saved in one write;
// a project file is loaded whole and its values are looked up by key inside structure spans.
//
// What the header holds and which keys exist belongs to the project document: the container
// only sets its record area when asked (SetRecordArea) and names keys from a table handed to
// it. Everything read from a file is bounded: a corrupt or hostile file is refused or makes
// the lookup that meets the damage fail with BCTF_ERR_CORRUPT; it never makes a reader hang
// or read outside the loaded bytes.

#include <cstddef>
#include <cstdint>

#include "foundation/core/BCObject.h"

// Record types.
enum : std::int32_t {
    BCTF_DT_INT4 = 4,
    BCTF_DT_DBL8 = 8,
    BC_DT_BYTE_ARRAY = 257,
    BCTF_DT_INT4_ARRAY = 260,
    BCTF_DT_DBL8_ARRAY = 264,
    BCTF_DT_BEGIN_STRUCT = 1024,
    BCTF_DT_END_STRUCT = 1025,
};

// Error codes of the error word.
enum : std::int32_t {
    BCTF_ERR_NONE = 0,
    BCTF_ERR_BEGIN_ROOM = 1,      // BeginStruct: no room, or no record area
    BCTF_ERR_NESTING = 2,         // BeginStruct: 255 structures already open
    BCTF_ERR_END_ROOM = 3,        // EndStruct: no room, or no record area
    BCTF_ERR_NOT_OPEN = 4,        // EndStruct: no structure open
    BCTF_ERR_END_MISMATCH = 5,    // EndStruct: key or instance differ from the open structure's
    BCTF_ERR_VALUE_ROOM = 6,      // WriteInt, WriteDouble: no room, or no record area
    BCTF_ERR_ARRAY_ROOM = 7,      // array writers: no room, or no record area
    BCTF_ERR_NO_STRUCT = 8,       // FindStruct: not found
    BCTF_ERR_NO_VALUE = 9,        // ReadInt, ReadDouble: not found
    BCTF_ERR_NO_ARRAY = 10,       // array readers: not found
    BCTF_ERR_ARRAY_SHORT = 11,    // array readers: fewer elements stored than asked for
    BCTF_ERR_CORRUPT = 12,        // a lookup met a record whose span or count is impossible
};

inline constexpr int BCTF_HEADER_SIZE = 512;
// ReadFile and LoadFromMemory: the data are shorter than the header.
inline constexpr int BCTF_READ_TOO_SHORT = -2;
inline constexpr int BCTF_RECORD_SIZE = 16;
inline constexpr int BCTF_WRITE_BUFFER_SIZE = 256000;
inline constexpr int BCTF_MAX_OPEN = 256;
// Largest file ReadFile accepts (the writer never makes more than BCTF_WRITE_BUFFER_SIZE).
inline constexpr std::int64_t BCTF_MAX_FILE_SIZE = 16 * 1024 * 1024;

// One entry of a key-name table: key, a further word (not used), name. The table's first
// entry names unknown keys; an entry with key -1 ends it.
struct BCTFKeyName {
    std::int32_t key;
    std::int32_t flag;
    const char16_t* name;
};

class BCTreeFile : public BCObject {
public:
    BCTreeFile() = default;
    BCTreeFile(const BCTreeFile&) = delete;
    BCTreeFile& operator=(const BCTreeFile&) = delete;
    ~BCTreeFile() override;

    // Writing. CreateBuffer: a zeroed buffer of `size` bytes (0); -1 when out of memory or for a
    // size that is not positive or above the largest file (no buffer then).
    int CreateBuffer(int size = BCTF_WRITE_BUFFER_SIZE);
    int BeginStruct(int key, int instance);
    int EndStruct(int key, int instance);
    int WriteInt(int key, int value);
    int WriteDouble(int key, double value);
    int WriteIntArray(int key, const std::int32_t* values, int n);
    int WriteDoubleArray(int key, const double* values, int n);
    int WriteByteArray(int key, const void* bytes, int n);
    // Saves the header area and the root structure's records: 1 written, 0 refused or failed.
    // The file is written beside the target, flushed to disk and renamed over it, so a failed
    // save leaves the previous file as it was.
    int WriteFile(const char16_t* path);

    // Reading. ReadFile: 0 loaded, BCTF_READ_TOO_SHORT for a regular file that cannot even hold
    // the header (it cannot be a tree file), -1 otherwise (then no buffer is held).
    int ReadFile(const char16_t* path);
    // The load that ReadFile makes, from bytes in memory: 0 loaded, BCTF_READ_TOO_SHORT, -1 refused.
    int LoadFromMemory(const void* data, std::size_t size);

    // Places the record area after the header: records at buffer + 512, capacity
    // (size - 512) / 16, nothing used, no error. 1 done, 0 without a buffer of 512 bytes.
    int SetRecordArea();

    // Lookups among the direct children of the span that starts at record first and counts
    // count records. FindStruct gives the structure's begin record (first itself when it is
    // the one sought), or null: at once and without error code for a missing span or count <= 1.
    const unsigned char* FindStruct(const unsigned char* first, int count, int key, int instance);
    int ReadInt(const unsigned char* first, int count, int key, int* value);
    int ReadDouble(const unsigned char* first, int count, int key, double* value);
    int ReadIntArray(const unsigned char* first, int count, int key, std::int32_t* values, int n);
    int ReadDoubleArray(const unsigned char* first, int count, int key, double* values, int n);
    int ReadByteArray(const unsigned char* first, int count, int key, void* bytes, int n);

    // Diagnostics: writes the header and every record of the root structure to the output
    // pane's information list, naming keys from the key-name table.
    void Dump();
    void SetKeyNames(const BCTFKeyName* table) { m_key_names = table; }
    const char16_t* GetKeyName(int key) const;

    // The fields of a record (little-endian).
    static std::int32_t RecordType(const unsigned char* rec);
    static std::int32_t RecordKey(const unsigned char* rec);
    static std::int32_t RecordVal(const unsigned char* rec);
    static std::int32_t RecordExt(const unsigned char* rec);
    static double RecordDouble(const unsigned char* rec);

    unsigned char* GetBuffer() { return m_buffer; }
    const unsigned char* GetBuffer() const { return m_buffer; }
    int GetSize() const { return m_size; }
    const unsigned char* GetRecords() const { return m_records; }
    const unsigned char* GetRecord(int index) const;
    int GetCapacity() const { return m_capacity; }
    int GetUsed() const { return m_used; }
    int GetLastArrayLength() const { return m_last_array_len; }
    int GetError() const { return m_error; }
    // Clears the error word (a reader that took a default for a missing value).
    void ClearError() { m_error = BCTF_ERR_NONE; }
    int GetOpenCount() const { return m_open_count; }

private:
    void Reset();
    unsigned char* RecordAt(int index) { return m_records + static_cast<std::ptrdiff_t>(index) * BCTF_RECORD_SIZE; }
    const unsigned char* RecordAt(int index) const
    {
        return m_records + static_cast<std::ptrdiff_t>(index) * BCTF_RECORD_SIZE;
    }
    void PutRecord(int index, std::int32_t type, std::int32_t key, std::int32_t val, std::int32_t ext);
    int WriteArray(std::int32_t type, int key, const void* data, int n, int elem_size);
    int AllocateForLoad(std::int64_t size);
    int SpanStart(const unsigned char* first, int count);
    const unsigned char* FindChild(const unsigned char* first, int count, std::int32_t type, int key, int instance,
                                   bool match_instance, int* corrupt);
    int ReadArray(const unsigned char* first, int count, std::int32_t type, int key, void* out, int n, int elem_size);

    unsigned char* m_buffer = nullptr;
    std::int32_t m_size = 0;
    unsigned char* m_records = nullptr;
    std::int32_t m_capacity = 0;
    std::int32_t m_used = 0;
    std::int32_t m_last_array_len = 0;
    std::int32_t m_error = 0;
    std::int32_t m_open[BCTF_MAX_OPEN] = {};
    std::int32_t m_open_count = 0;
    // Set when a structure was left unclosed inside the tree (a mismatched EndStruct); such
    // a tree is never saved.
    std::int32_t m_unclosed = 0;
    const BCTFKeyName* m_key_names = nullptr;
};

// Records an array of n elements of the given type takes, head included (1 + payload);
// -1 for a negative count or another type.
std::int64_t BCTFArrayRecords(std::int32_t type, std::int64_t n);
