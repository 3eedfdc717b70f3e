/*
 * Builds, saves, loads and queries a tree of 16-byte records that follow a header in one buffer.
 * Each record holds a type, a key, a value and an extension. A structure's begin record and an
 * array's head record keep in their value the number of records they cover, so a reader can step
 * over a whole subtree at once. To write, call CreateBuffer, then SetRecordArea, then nested
 * BeginStruct/EndStruct pairs with values and arrays between them, then WriteFile. To read, call
 * ReadFile or LoadFromMemory, then SetRecordArea, then FindStruct and the Read methods on the
 * spans it returns; failures leave a code in m_error.
 */
#include "foundation/file/BCTreeFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "platform/KCSafeSave.h"

// Fields are copied to and from the buffer in native byte order, so this assert is what makes the
// stored layout little-endian.
static_assert(std::endian::native == std::endian::little, "the record layout is read and written as little-endian");

namespace {

constexpr int kMaxOpen = BCTF_MAX_OPEN - 1;  // a further BeginStruct fails

// memcpy reads the 32-bit field from any byte offset without alignment or aliasing concerns.
std::int32_t GetI32(const unsigned char* p)
{
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void PutI32(unsigned char* p, std::int32_t v) { std::memcpy(p, &v, sizeof v); }

// These are the types whose value counts the records they cover, head included. Scans step over
// them by that count instead of by one.
bool IsSpanType(std::int32_t t)
{
    return t == BCTF_DT_BEGIN_STRUCT || t == BC_DT_BYTE_ARRAY || t == BCTF_DT_INT4_ARRAY || t == BCTF_DT_DBL8_ARRAY;
}

// A null path, or one that KCPathFromUtf16 rejects, gives an empty path, which ReadFile treats as
// failure.
std::filesystem::path ToPath(const char16_t* path)
{
    std::filesystem::path p;
    if (!path || !KCPathFromUtf16(path, p))
        return {};
    return p;
}

// read may deliver fewer bytes than asked or be interrupted by a signal, so this loops until all n
// bytes arrive. A zero return, meaning end of file before n bytes, gives false, as does any other
// error.
bool ReadAll(int fd, unsigned char* data, std::size_t n)
{
    while (n > 0) {
        const ssize_t r = ::read(fd, data, n);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (r == 0)
            return false;  // the file ended early
        data += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// There is one indent string for each depth from 0 to 9. Dump clamps its depth to 9, so it never
// indexes past this table.
const char16_t* const kIndent[10] = {
    u"", u"  ", u"    ", u"      ", u"        ", u"          ", u"            ", u"              ",
    u"                  ", u"                    ",
};

}  // namespace

// Gives the records an array of n elements takes: one head plus payload records of 16 bytes each,
// which hold 16 bytes, 4 ints or 2 doubles, rounded up. For example, 5 doubles take 1 + (5+1)/2 =
// 4 records, and 0 elements take the head alone. The result is -1 for a negative n or a non-array
// type.
std::int64_t BCTFArrayRecords(std::int32_t type, std::int64_t n)
{
    if (n < 0)
        return -1;
    switch (type) {
    case BC_DT_BYTE_ARRAY:
        return 1 + (n + 15) / 16;
    case BCTF_DT_INT4_ARRAY:
        return 1 + (n + 3) / 4;
    case BCTF_DT_DBL8_ARRAY:
        return 1 + (n + 1) / 2;
    default:
        return -1;
    }
}

BCTreeFile::~BCTreeFile() { Reset(); }

// Frees the buffer and zeroes every size, count and error. The key-name table m_key_names
// survives.
void BCTreeFile::Reset()
{
    delete[] m_buffer;
    m_buffer = nullptr;
    m_size = 0;
    m_records = nullptr;
    m_capacity = 0;
    m_used = 0;
    m_last_array_len = 0;
    m_error = 0;
    m_open_count = 0;
    m_unclosed = 0;
}

std::int32_t BCTreeFile::RecordType(const unsigned char* rec) { return GetI32(rec); }
std::int32_t BCTreeFile::RecordKey(const unsigned char* rec) { return GetI32(rec + 4); }
std::int32_t BCTreeFile::RecordVal(const unsigned char* rec) { return GetI32(rec + 8); }
std::int32_t BCTreeFile::RecordExt(const unsigned char* rec) { return GetI32(rec + 12); }

double BCTreeFile::RecordDouble(const unsigned char* rec)
{
    double d;
    std::memcpy(&d, rec + 8, sizeof d);
    return d;
}

// The bound is the capacity, not m_used, so records past the last one written are readable too;
// they are zero in a buffer from CreateBuffer.
const unsigned char* BCTreeFile::GetRecord(int index) const
{
    if (!m_records || index < 0 || index >= m_capacity)
        return nullptr;
    return RecordAt(index);
}

// There is no bounds check here: each writer checks for room before calling it.
void BCTreeFile::PutRecord(int index, std::int32_t type, std::int32_t key, std::int32_t val, std::int32_t ext)
{
    unsigned char* rec = RecordAt(index);
    PutI32(rec, type);
    PutI32(rec + 4, key);
    PutI32(rec + 8, val);
    PutI32(rec + 12, ext);
}

// ---------------------------------------------------------------------------------------------
// Writing

int BCTreeFile::CreateBuffer(int size)
{
    // Reset comes first, so the previous tree is gone even when the new size is refused. This
    // returns 0 on success and -1 on failure, unlike the writers' 1 and 0.
    Reset();
    if (size <= 0 || size > BCTF_MAX_FILE_SIZE)
        return -1;
    // The () zero-fills the whole buffer, so the header and unwritten records read as zero.
    m_buffer = new (std::nothrow) unsigned char[static_cast<std::size_t>(size)]();
    if (!m_buffer)
        return -1;
    m_size = size;
    return 0;
}

// This must follow CreateBuffer, ReadFile or LoadFromMemory before any write or lookup. It counts
// whole records only, so a buffer of the header size plus 40 bytes holds 2 records.
int BCTreeFile::SetRecordArea()
{
    if (!m_buffer || m_size < BCTF_HEADER_SIZE)
        return 0;
    m_records = m_buffer + BCTF_HEADER_SIZE;
    m_capacity = (m_size - BCTF_HEADER_SIZE) / BCTF_RECORD_SIZE;
    m_used = 0;
    m_error = 0;
    m_open_count = 0;
    m_unclosed = 0;
    return 1;
}

int BCTreeFile::BeginStruct(int key, int instance)
{
    // A begin needs at least four free records. With capacity 10, a begin fits at m_used 6 but not
    // at 7.
    if (!m_records || m_used >= m_capacity - 3) {
        m_error = BCTF_ERR_BEGIN_ROOM;
        return 0;
    }
    if (m_open_count >= kMaxOpen) {
        m_error = BCTF_ERR_NESTING;
        return 0;
    }
    // The value -1 stays until EndStruct writes the span. A root left open keeps it, and WriteFile
    // then refuses the tree.
    PutRecord(m_used, BCTF_DT_BEGIN_STRUCT, key, -1, instance);
    // m_open is a stack of begin indices, and EndStruct pops the latest, so structures must close
    // in reverse order of opening.
    m_open[m_open_count++] = m_used;
    ++m_used;
    return 1;
}

int BCTreeFile::EndStruct(int key, int instance)
{
    if (!m_records || m_used >= m_capacity - 1) {
        m_error = BCTF_ERR_END_ROOM;
        return 0;
    }
    if (m_open_count <= 0) {
        m_error = BCTF_ERR_NOT_OPEN;
        return 0;
    }
    PutRecord(m_used, BCTF_DT_END_STRUCT, key, -1, 0);
    // The popped begin must match on key and instance. After a mismatch the end record stays
    // written, but m_used is unchanged, so the next write overwrites it.
    const int begin = m_open[--m_open_count];
    unsigned char* head = RecordAt(begin);
    if (RecordKey(head) != key || RecordExt(head) != instance) {
        // The structure stays popped with its span open: the tree can no longer be saved.
        m_error = BCTF_ERR_END_MISMATCH;
        m_unclosed = 1;
        return 0;
    }
    // The span counts the begin, the end and everything between them: a begin at 3 and an end at 7
    // give 5.
    PutI32(head + 8, m_used - begin + 1);
    ++m_used;
    return 1;
}

int BCTreeFile::WriteInt(int key, int value)
{
    // As with EndStruct, a value is written only while at least two records are free.
    if (!m_records || m_used >= m_capacity - 1) {
        m_error = BCTF_ERR_VALUE_ROOM;
        return 0;
    }
    PutRecord(m_used++, BCTF_DT_INT4, key, value, 0);
    return 1;
}

int BCTreeFile::WriteDouble(int key, double value)
{
    if (!m_records || m_used >= m_capacity - 1) {
        m_error = BCTF_ERR_VALUE_ROOM;
        return 0;
    }
    // A double fills the value and extension fields, bytes 8 to 15 of the record.
    unsigned char* rec = RecordAt(m_used++);
    PutI32(rec, BCTF_DT_DBL8);
    PutI32(rec + 4, key);
    std::memcpy(rec + 8, &value, sizeof value);
    return 1;
}

int BCTreeFile::WriteArray(std::int32_t type, int key, const void* data, int n, int elem_size)
{
    // Null data is accepted only for an empty array.
    if (!m_records || n < 0 || (n > 0 && !data)) {
        m_error = BCTF_ERR_ARRAY_ROOM;
        return 0;
    }
    const std::int64_t total = BCTFArrayRecords(type, n);  // head and payload
    // The array is written only when more records than its total remain free. For example, 4
    // records at m_used 6 need a capacity of at least 11.
    if (static_cast<std::int64_t>(m_used) >= static_cast<std::int64_t>(m_capacity) - total) {
        m_error = BCTF_ERR_ARRAY_ROOM;
        return 0;
    }
    // The head keeps the record count in its value and the element count in its extension.
    // FindChild and Dump check these two against each other.
    PutRecord(m_used, type, key, static_cast<std::int32_t>(total), n);
    unsigned char* payload = RecordAt(m_used + 1);
    const std::size_t payload_bytes = static_cast<std::size_t>(total - 1) * BCTF_RECORD_SIZE;
    // The payload is zeroed first so that the unused tail of its last record is zero; 3 ints, for
    // example, fill 12 of the 16 bytes.
    std::memset(payload, 0, payload_bytes);
    if (n > 0)
        std::memcpy(payload, data, static_cast<std::size_t>(n) * static_cast<std::size_t>(elem_size));
    m_used += static_cast<std::int32_t>(total);
    return 1;
}

int BCTreeFile::WriteIntArray(int key, const std::int32_t* values, int n)
{
    return WriteArray(BCTF_DT_INT4_ARRAY, key, values, n, 4);
}

int BCTreeFile::WriteDoubleArray(int key, const double* values, int n)
{
    return WriteArray(BCTF_DT_DBL8_ARRAY, key, values, n, 8);
}

int BCTreeFile::WriteByteArray(int key, const void* bytes, int n) { return WriteArray(BC_DT_BYTE_ARRAY, key, bytes, n, 1); }

int BCTreeFile::WriteFile(const char16_t* path)
{
    // The buffer size must be a multiple of the record size, and the record area must be set.
    if (!m_buffer || !m_records || m_size < BCTF_HEADER_SIZE || m_size % BCTF_RECORD_SIZE != 0)
        return KCErrReturnI(u"BCTreeFile", u"WriteFile", __LINE__, m_size, 0.0, 0);
    // Only a complete tree is saved: a closed root, nothing open, nothing left unclosed.
    const std::int32_t span = m_used > 0 ? RecordVal(RecordAt(0)) : -1;
    if (m_used < 1 || RecordType(RecordAt(0)) != BCTF_DT_BEGIN_STRUCT || span < 1 || span > m_used ||
        m_open_count != 0 || m_unclosed)
        return KCErrReturnI(u"BCTreeFile", u"WriteFile", __LINE__, span, 0.0, 0);

    std::filesystem::path target;
    if (!path || !KCPathFromUtf16(path, target) || !target.has_filename())
        return KCErrReturnI(u"BCTreeFile", u"WriteFile", __LINE__, 0, 0.0, 0);
    // Only the header and the root's span are saved, so records written after the root closed are
    // dropped. A root span of 10 writes the header plus 160 bytes.
    const std::size_t bytes = BCTF_HEADER_SIZE + static_cast<std::size_t>(span) * BCTF_RECORD_SIZE;
    int error = 0;
    // KCSafeSaveBytes fills in its own error code, which is passed on to KCErrReturnI.
    if (!KCSafeSaveBytes(target, m_buffer, bytes, &error))
        return KCErrReturnI(u"BCTreeFile", u"WriteFile", __LINE__, error, 0.0, 0);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Loading

int BCTreeFile::AllocateForLoad(std::int64_t size)
{
    // This does not release an earlier buffer; both callers Reset first.
    if (size < BCTF_HEADER_SIZE || size > BCTF_MAX_FILE_SIZE)
        return -1;
    // 16 zero bytes after the data, so that a last record cut short reads as zeros.
    m_buffer = new (std::nothrow) unsigned char[static_cast<std::size_t>(size) + BCTF_RECORD_SIZE]();
    if (!m_buffer)
        return -1;
    return 0;
}

int BCTreeFile::ReadFile(const char16_t* path)
{
    Reset();
    const std::filesystem::path p = ToPath(path);
    if (p.empty())
        return -1;
    // Non-blocking, so that opening a pipe cannot hang; only regular files are read.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st {};
    // fstat works on the open descriptor, so the file checked is the same one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // A file shorter than the header gets its own code, distinct from -1.
    if (st.st_size < BCTF_HEADER_SIZE) {
        ::close(fd);
        return BCTF_READ_TOO_SHORT;
    }
    if (AllocateForLoad(st.st_size) != 0) {
        ::close(fd);
        return -1;
    }
    // Reads exactly the size fstat gave, so a file that shrank in the meantime ends early and the
    // read fails.
    const bool ok = ReadAll(fd, m_buffer, static_cast<std::size_t>(st.st_size));
    ::close(fd);
    if (!ok) {
        // After a failed read the buffer is freed, so no partial tree remains.
        Reset();
        return -1;
    }
    // m_size is set only after a full read. The record area still needs SetRecordArea.
    m_size = static_cast<std::int32_t>(st.st_size);
    return 0;
}

int BCTreeFile::LoadFromMemory(const void* data, std::size_t size)
{
    Reset();
    // The size test comes before the null test, so a short size returns BCTF_READ_TOO_SHORT even
    // when data is null.
    if (size < static_cast<std::size_t>(BCTF_HEADER_SIZE))
        return BCTF_READ_TOO_SHORT;
    if (!data || size > static_cast<std::size_t>(BCTF_MAX_FILE_SIZE) ||
        AllocateForLoad(static_cast<std::int64_t>(size)) != 0)
        return -1;
    // The data is copied, so the caller's memory may be released after the call.
    std::memcpy(m_buffer, data, size);
    m_size = static_cast<std::int32_t>(size);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Lookups

// Index of a span's first record, -1 (error 12) when the span does not lie within the record
// area.
int BCTreeFile::SpanStart(const unsigned char* first, int count)
{
    // first must lie on a record boundary inside the area, and its span must end within the
    // capacity. With capacity 100, index 90 accepts a count of up to 10.
    if (m_records && count >= 0) {
        const auto base = reinterpret_cast<std::uintptr_t>(m_records);
        const auto at = reinterpret_cast<std::uintptr_t>(first);
        if (at >= base && (at - base) % BCTF_RECORD_SIZE == 0) {
            const std::uintptr_t index = (at - base) / BCTF_RECORD_SIZE;
            if (index < static_cast<std::uintptr_t>(m_capacity) &&
                static_cast<std::uintptr_t>(count) <= static_cast<std::uintptr_t>(m_capacity) - index)
                return static_cast<int>(index);
        }
    }
    m_error = BCTF_ERR_CORRUPT;
    return -1;
}

// The first direct child of the span with this type and key (and instance, for structures).
// Spans and arrays met on the way are checked before they are skipped: a span that is not
// positive, reaches beyond the enclosing span, or an array whose record count does not match
// its element count makes the scan stop with *corrupt set.
const unsigned char* BCTreeFile::FindChild(const unsigned char* first, int count, std::int32_t type, int key,
                                           int instance, bool match_instance, int* corrupt)
{
    *corrupt = 0;
    // The scan starts at 1 to step over the span's own head. It covers records 1 to count-1, the
    // enclosing end record included.
    std::int64_t i = 1;
    while (i < count) {
        const unsigned char* rec = first + i * BCTF_RECORD_SIZE;
        const std::int32_t t = RecordType(rec);
        const bool hit = t == type && RecordKey(rec) == key && (!match_instance || RecordExt(rec) == instance);
        // Only direct children can match, because a nested structure or array is skipped whole. A
        // structure of span 4 at index 2 moves the scan from 2 to 6.
        if (IsSpanType(t)) {
            const std::int64_t span = RecordVal(rec);
            // i is 64-bit, so i + span cannot overflow for any stored span.
            bool sound = span >= 1 && i + span <= count;
            // An array's record count must equal what its element count needs. A negative element
            // count gives -1 and fails this test.
            if (sound && t != BCTF_DT_BEGIN_STRUCT)
                sound = BCTFArrayRecords(t, RecordExt(rec)) == span;
            if (!sound) {
                *corrupt = 1;
                return nullptr;
            }
            // A span is returned only after its bounds were checked, so callers can pass it and
            // its value on to further lookups.
            if (hit)
                return rec;
            i += span;
        } else {
            if (hit)
                return rec;
            ++i;
        }
    }
    return nullptr;
}

const unsigned char* BCTreeFile::FindStruct(const unsigned char* first, int count, int key, int instance)
{
    // A span of one record has no children, and no error code is set for it.
    if (!first || count <= 1)
        return nullptr;
    if (SpanStart(first, count) < 0)
        return nullptr;
    // The span passed may itself be the structure sought, so a lookup may start from that
    // structure's own begin record.
    if (RecordType(first) == BCTF_DT_BEGIN_STRUCT && RecordKey(first) == key && RecordExt(first) == instance) {
        // The span of the structure found must lie within the span searched.
        const std::int32_t span = RecordVal(first);
        if (span < 1 || span > count) {
            m_error = BCTF_ERR_CORRUPT;
            return nullptr;
        }
        return first;
    }
    int corrupt = 0;
    const unsigned char* rec = FindChild(first, count, BCTF_DT_BEGIN_STRUCT, key, instance, true, &corrupt);
    // This tells a damaged tree apart from a structure that is simply absent.
    if (!rec)
        m_error = corrupt ? BCTF_ERR_CORRUPT : BCTF_ERR_NO_STRUCT;
    return rec;
}

int BCTreeFile::ReadInt(const unsigned char* first, int count, int key, int* value)
{
    // A span outside the record area fails with the corrupt code that SpanStart sets.
    if (first && SpanStart(first, count) < 0)
        return 0;
    int corrupt = 0;
    // Values are matched on key alone. A null span counts as not found.
    const unsigned char* rec = first ? FindChild(first, count, BCTF_DT_INT4, key, 0, false, &corrupt) : nullptr;
    if (!rec) {
        m_error = corrupt ? BCTF_ERR_CORRUPT : BCTF_ERR_NO_VALUE;
        return 0;
    }
    // value may be null, to test only that the key exists.
    if (value)
        *value = RecordVal(rec);
    return 1;
}

int BCTreeFile::ReadDouble(const unsigned char* first, int count, int key, double* value)
{
    if (first && SpanStart(first, count) < 0)
        return 0;
    int corrupt = 0;
    const unsigned char* rec = first ? FindChild(first, count, BCTF_DT_DBL8, key, 0, false, &corrupt) : nullptr;
    if (!rec) {
        m_error = corrupt ? BCTF_ERR_CORRUPT : BCTF_ERR_NO_VALUE;
        return 0;
    }
    if (value)
        *value = RecordDouble(rec);
    return 1;
}

int BCTreeFile::ReadArray(const unsigned char* first, int count, std::int32_t type, int key, void* out, int n,
                          int elem_size)
{
    // This is cleared first, so after a failed lookup it reads 0.
    m_last_array_len = 0;
    if (first && SpanStart(first, count) < 0)
        return 0;
    int corrupt = 0;
    const unsigned char* rec = first ? FindChild(first, count, type, key, 0, false, &corrupt) : nullptr;
    if (!rec) {
        m_error = corrupt ? BCTF_ERR_CORRUPT : BCTF_ERR_NO_ARRAY;
        return 0;
    }
    // The element count was checked against the array's records, which lie inside the span.
    const std::int32_t stored = RecordExt(rec);
    // The stored length is kept even when fewer elements are copied. A call with n 0 or a null out
    // therefore only learns the length.
    m_last_array_len = stored;
    const int wanted = std::max(n, 0);
    // At most n elements are copied. Stored 5 with n 3 copies 3 and succeeds; stored 3 with n 5
    // copies 3 and then fails with BCTF_ERR_ARRAY_SHORT.
    const int copied = std::min(stored, wanted);
    // The payload starts at the record after the head.
    if (out && copied > 0)
        std::memcpy(out, rec + BCTF_RECORD_SIZE, static_cast<std::size_t>(copied) * static_cast<std::size_t>(elem_size));
    if (stored < wanted) {
        m_error = BCTF_ERR_ARRAY_SHORT;
        return 0;
    }
    return 1;
}

int BCTreeFile::ReadIntArray(const unsigned char* first, int count, int key, std::int32_t* values, int n)
{
    return ReadArray(first, count, BCTF_DT_INT4_ARRAY, key, values, n, 4);
}

int BCTreeFile::ReadDoubleArray(const unsigned char* first, int count, int key, double* values, int n)
{
    return ReadArray(first, count, BCTF_DT_DBL8_ARRAY, key, values, n, 8);
}

int BCTreeFile::ReadByteArray(const unsigned char* first, int count, int key, void* bytes, int n)
{
    return ReadArray(first, count, BC_DT_BYTE_ARRAY, key, bytes, n, 1);
}

// ---------------------------------------------------------------------------------------------
// Diagnostics

const char16_t* BCTreeFile::GetKeyName(int key) const
{
    // The table ends at an entry with key -1. An empty or missing table names every key UNKNOWN.
    if (!m_key_names || m_key_names[0].key == -1)
        return u"UNKNOWN";
    for (const BCTFKeyName* e = m_key_names; e->key != -1; ++e)
        if (e->key == key)
            return e->name ? e->name : u"UNKNOWN";
    // A key not in the table takes the first entry's name.
    return m_key_names[0].name ? m_key_names[0].name : u"UNKNOWN";
}

void BCTreeFile::Dump()
{
    OutputMessage(u"*** BEGIN: BCTreeFile-DUMP ***");
    if (m_buffer && m_size >= BCTF_HEADER_SIZE) {
        // The header is read as three ints at bytes 0 to 11, the product word at 12, three version
        // ints at 20 to 31 and text from byte 32.
        OutputMessage(u"Magic_Number: %d / %d / %d", GetI32(m_buffer), GetI32(m_buffer + 4), GetI32(m_buffer + 8));
        // The product word: 8 bytes up to the version, or to its first zero.
        const char* word = reinterpret_cast<const char*>(m_buffer + 12);
        const std::u16string product = KCFromCp1252(std::string_view(word, strnlen(word, 8)));
        OutputMessage(u"Magic_Number: %s", product);
        OutputMessage(u"Version: %d.%d (%d)", GetI32(m_buffer + 20), GetI32(m_buffer + 24), GetI32(m_buffer + 28));
        // The header text: UTF-16 from byte 32 up to the end of the header, or to its first zero.
        std::u16string text;
        for (int at = 32; at + 1 < BCTF_HEADER_SIZE; at += 2) {
            // The low byte comes first, the same little-endian order as the records.
            const char16_t c = static_cast<char16_t>(m_buffer[at] | (m_buffer[at + 1] << 8));
            if (c == 0)
                break;
            text.push_back(c);
        }
        OutputMessage(u"%s", text);
    }

    if (m_records && m_capacity > 0) {
        // The root's span bounds the whole walk. A value outside 1 to capacity stops the dump
        // before any record is printed.
        const std::int64_t root_span = RecordVal(RecordAt(0));
        if (root_span < 1 || root_span > m_capacity) {
            OutputMessage(u"*** CORRUPT RECORD %d: dump stopped ***", 0);
        } else {
            // Ends (exclusive) of the structures enclosing the current record, for the checks.
            std::vector<std::int64_t> ends{root_span};
            int depth = 0;
            std::int64_t i = 0;
            // The walk applies FindChild's checks, but against the innermost enclosing structure's
            // end. One damaged record then stops the dump instead of running past its span.
            while (i < root_span) {
                // Structures whose end has been reached are popped. The root's end stays at the
                // bottom of the stack.
                while (ends.size() > 1 && ends.back() <= i)
                    ends.pop_back();
                const unsigned char* rec = RecordAt(static_cast<int>(i));
                const std::int32_t t = RecordType(rec);
                const std::int32_t val = RecordVal(rec);
                const std::int32_t ext = RecordExt(rec);
                const char16_t* name = GetKeyName(RecordKey(rec));
                const int index = static_cast<int>(i);
                if (IsSpanType(t)) {
                    bool sound = val >= 1 && i + val <= ends.back();
                    if (sound && t != BCTF_DT_BEGIN_STRUCT)
                        sound = BCTFArrayRecords(t, ext) == val;
                    if (!sound) {
                        OutputMessage(u"*** CORRUPT RECORD %d: dump stopped ***", index);
                        break;
                    }
                }
                switch (t) {
                case BCTF_DT_INT4:
                    OutputMessage(u"%s%d: BCTF_DT_INT4: %s, val=%d, ext=%d", kIndent[depth], index, name, val, ext);
                    ++i;
                    break;
                case BCTF_DT_DBL8:
                    OutputMessage(u"%s%d: BCTF_DT_DBL8: %s, val=%.10f", kIndent[depth], index, name, RecordDouble(rec));
                    ++i;
                    break;
                case BC_DT_BYTE_ARRAY:
                    OutputMessage(u"%s%d: BC_DT_BYTE_ARRAY: %s, val=%d, ext=%d", kIndent[depth], index, name, val, ext);
                    // Arrays advance by their record count, already checked against the element
                    // count.
                    i += val;
                    break;
                case BCTF_DT_INT4_ARRAY:
                    OutputMessage(u"%s%d: BCTF_DT_INT4_ARRAY: %s, val=%d, ext=%d", kIndent[depth], index, name, val, ext);
                    // Int element k lies 4k bytes into the payload, which starts at the record
                    // after the head.
                    for (int k = 0; k < ext; ++k)
                        OutputMessage(u"%s%d: BCTF_DT_INT4_ARRAY[%d]: %d", kIndent[depth], index, k,
                                      GetI32(rec + BCTF_RECORD_SIZE + 4 * k));
                    i += val;
                    break;
                case BCTF_DT_DBL8_ARRAY:
                    OutputMessage(u"%s%d: BCTF_DT_DBL8_ARRAY: %s, val=%d, ext=%d", kIndent[depth], index, name, val, ext);
                    // RecordDouble reads at its argument plus 8, so rec + 8 + 8k reads element k
                    // at rec + 16 + 8k.
                    for (int k = 0; k < ext; ++k)
                        OutputMessage(u"%s%d: BCTF_DT_DBL8_ARRAY[%d]: %.10f", kIndent[depth], index, k,
                                      RecordDouble(rec + 8 + 8 * k));
                    i += val;
                    break;
                case BCTF_DT_BEGIN_STRUCT:
                    OutputMessage(u"%s%d: BCTF_DT_BEGIN_STRUCT: %s, val=%d, ext=%d", kIndent[depth], index, name, val,
                                  ext);
                    // The root is already at the bottom of ends, so only nested structures are
                    // pushed. A begin at 2 with span 4 pushes 6.
                    if (i > 0)
                        ends.push_back(i + val);
                    // Depth stops at 9, the last entry of kIndent.
                    depth = std::min(depth + 1, 9);
                    ++i;
                    break;
                case BCTF_DT_END_STRUCT:
                    // Depth drops before printing, so an end lines up with its begin.
                    depth = std::max(depth - 1, 0);
                    OutputMessage(u"%s%d: BCTF_DT_END_STRUCT: %s, val=%d, ext=%d", kIndent[depth], index, name, val, ext);
                    ++i;
                    break;
                // An unknown type is printed raw and stepped over as a single record.
                default:
                    OutputMessage(u"%s%d: type=%d: %s, val=%d, ext=%d", kIndent[depth], index, t, name, val, ext);
                    ++i;
                    break;
                }
            }
        }
    }
    OutputMessage(u"*** END: BCTreeFile-DUMP ***");
}
