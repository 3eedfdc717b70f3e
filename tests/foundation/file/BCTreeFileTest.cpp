/*
 * Tests for BCTreeFile, a buffer of 16-byte records behind a 512-byte header that stores nested
 * keyed structures, integers, doubles and arrays. CreateBuffer allocates a zeroed buffer and the
 * test header helper places the record area and opens the root. Begin/End pairs and Write calls
 * then append records, while an error word holds the code of the last failure. Lookups take a
 * start record and a span and search only its direct children. The tests pin the byte layout, room
 * and nesting limits, lookup error codes, file round trips, refusal to save incomplete trees or to
 * lose the old file on failure, the Dump text, and hostile or randomly damaged input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "foundation/file/BCTreeFile.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/TestData.h"
#include "tests/common/TestTreeFile.h"

namespace {

namespace fs = std::filesystem;
using kctest::kRootKey;

// Reads a whole file into bytes; a missing file gives an empty vector because the stream then
// yields nothing.
std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a file with exactly the given bytes, used to plant a known earlier file or a fixture.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Converts UTF-8 test strings to the UTF-16 paths that the tree's file calls take.
std::u16string U16(const std::string& s) { return KCFromUtf8(s); }

// A tree with its record area placed and the root open.
struct OpenTree {
    BCTreeFile tree;
    OpenTree()
    {
        EXPECT_EQ(tree.CreateBuffer(), 0);
        EXPECT_EQ(kctest::WriteTestHeader(tree), 1);
    }
    const unsigned char* Rec(int i) const { return tree.GetRecord(i); }
};

// Routes the library's info output into a capture sink for the dump tests, and switches output off
// again afterwards so other tests print nothing.
class BCTreeFileIO : public ::testing::Test {
protected:
    void SetUp() override
    {
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
    }
    void TearDown() override
    {
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
    }
    const std::vector<std::u16string>& Lines() const { return sink.Lines(KCOutputList::Info); }
    KCCaptureSink sink;
};

TEST(BCTreeFile, RecordLayoutByteForByte)
{
    OpenTree t;
    // 0x7FFFFFFF is the fifth value, so it lands alone in the second payload record; this shows
    // that the unused words after it stay zero.
    const std::int32_t ints[5] = {1, -2, 3, 4, 0x7FFFFFFF};
    const double dbls[3] = {1.5, -2.25, 1e300};
    ASSERT_EQ(t.tree.WriteIntArray(20, ints, 5), 1);
    ASSERT_EQ(t.tree.WriteDoubleArray(21, dbls, 3), 1);
    ASSERT_EQ(t.tree.WriteByteArray(22, nullptr, 0), 1);
    ASSERT_EQ(t.tree.WriteDouble(23, -0.1), 1);
    ASSERT_EQ(t.tree.WriteInt(24, -7), 1);
    // Used records: the root takes 1; five ints need 20 bytes, which is two 16-byte payload
    // records plus the head, so 3; three doubles need 24 bytes, again 3; an empty byte array takes
    // only its head; each scalar takes 1.
    EXPECT_EQ(t.tree.GetUsed(), 1 + 3 + 3 + 1 + 1 + 1);

    // Reads a little-endian 32-bit word at a byte offset, whatever the host's byte order.
    auto le = [](const unsigned char* p, int off) {
        return static_cast<std::int32_t>(p[off] | (p[off + 1] << 8) | (p[off + 2] << 16) |
                                         (static_cast<std::uint32_t>(p[off + 3]) << 24));
    };
    // Root: open (val -1), instance 0, at byte 512 of the buffer.
    EXPECT_EQ(t.Rec(0), t.tree.GetBuffer() + 512);
    EXPECT_EQ(le(t.Rec(0), 0), 1024);
    EXPECT_EQ(le(t.Rec(0), 8), -1);
    // Int array of 5: head {260, 20, 3, 5}, 4 values, then 1 value and three zero words.
    const unsigned char* h = t.Rec(1);
    // Array head words: the key at offset 4, the records taken including the head at offset 8, and
    // the element count at offset 12.
    EXPECT_EQ(le(h, 0), 260);
    EXPECT_EQ(le(h, 4), 20);
    EXPECT_EQ(le(h, 8), 3);
    EXPECT_EQ(le(h, 12), 5);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(le(t.Rec(2), 4 * k), ints[k]);
    EXPECT_EQ(le(t.Rec(3), 0), 0x7FFFFFFF);
    EXPECT_EQ(le(t.Rec(3), 4) | le(t.Rec(3), 8) | le(t.Rec(3), 12), 0);
    // Double array of 3: head, two doubles, one double and 8 zero bytes.
    EXPECT_EQ(le(t.Rec(4), 0), 264);
    EXPECT_EQ(le(t.Rec(4), 8), 3);
    EXPECT_EQ(le(t.Rec(4), 12), 3);
    double d;
    std::memcpy(&d, t.Rec(6), 8);
    EXPECT_EQ(d, 1e300);
    EXPECT_EQ(le(t.Rec(6), 8) | le(t.Rec(6), 12), 0);
    // Byte array of 0: the head alone.
    EXPECT_EQ(le(t.Rec(7), 0), 257);
    EXPECT_EQ(le(t.Rec(7), 8), 1);
    EXPECT_EQ(le(t.Rec(7), 12), 0);
    // A double in bytes 8 to 15.
    EXPECT_EQ(le(t.Rec(8), 0), 8);
    EXPECT_EQ(le(t.Rec(8), 4), 23);
    std::memcpy(&d, t.Rec(8) + 8, 8);
    EXPECT_EQ(d, -0.1);
    EXPECT_EQ(le(t.Rec(9), 0), 4);
    EXPECT_EQ(le(t.Rec(9), 8), -7);
    EXPECT_EQ(le(t.Rec(9), 12), 0);
}

TEST(BCTreeFile, CreateBufferAndRoomRules)
{
    BCTreeFile tree;
    EXPECT_EQ(tree.WriteInt(1, 1), 0);  // no record area yet
    EXPECT_EQ(tree.GetError(), BCTF_ERR_VALUE_ROOM);
    ASSERT_EQ(tree.CreateBuffer(), 0);
    EXPECT_EQ(tree.GetError(), 0);
    EXPECT_EQ(tree.GetSize(), 256000);
    const unsigned char* b = tree.GetBuffer();
    EXPECT_TRUE(std::all_of(b, b + 256000, [](unsigned char c) { return c == 0; }));
    ASSERT_EQ(tree.SetRecordArea(), 1);
    const int cap = tree.GetCapacity();
    // Default capacity: (256000 - 512) / 16 = 15968 records after the header.
    EXPECT_EQ(cap, 15968);

    // Other sizes: any positive one up to the largest file; a refused size leaves no buffer.
    {
        BCTreeFile other;
        // Three records after the header: WriteInt needs used to be at most cap - 2, so the writes
        // at used 0 and 1 succeed and the third, at used 2, fails.
        ASSERT_EQ(other.CreateBuffer(512 + 16 * 3), 0);
        EXPECT_EQ(other.GetSize(), 560);
        ASSERT_EQ(other.SetRecordArea(), 1);
        EXPECT_EQ(other.GetCapacity(), 3);
        EXPECT_EQ(other.WriteInt(4, 1) + other.WriteInt(4, 2) + other.WriteInt(4, 3), 2);
        EXPECT_EQ(other.GetError(), BCTF_ERR_VALUE_ROOM);
        other.ClearError();
        EXPECT_EQ(other.GetError(), BCTF_ERR_NONE);
        // A zero size and a size above BCTF_MAX_FILE_SIZE both return -1 and leave no buffer and
        // size 0.
        EXPECT_EQ(other.CreateBuffer(0), -1);
        EXPECT_EQ(other.GetBuffer(), nullptr);
        EXPECT_EQ(other.CreateBuffer(static_cast<int>(BCTF_MAX_FILE_SIZE) + 1), -1);
        EXPECT_EQ(other.GetSize(), 0);
    }

    // Each case names the largest used count at which the operation still fits; the loop runs it
    // there and one record later, where it must fail with the listed code.
    struct Case {
        const char* op;
        int last_ok_used;  // the highest used count at which the write still succeeds
        int error;
    };
    const int r = 3;  // payload records of the arrays below
    const Case cases[] = {
        {"BeginStruct", cap - 4, BCTF_ERR_BEGIN_ROOM}, {"EndStruct", cap - 2, BCTF_ERR_END_ROOM},
        {"WriteInt", cap - 2, BCTF_ERR_VALUE_ROOM},    {"WriteDouble", cap - 2, BCTF_ERR_VALUE_ROOM},
        {"WriteIntArray", cap - r - 2, BCTF_ERR_ARRAY_ROOM}, {"WriteDoubleArray", cap - r - 2, BCTF_ERR_ARRAY_ROOM},
        {"WriteByteArray", cap - r - 2, BCTF_ERR_ARRAY_ROOM},
    };
    // Each array below holds 48 bytes, which is the r = 3 payload records.
    const std::int32_t ints[12] = {};
    const double dbls[6] = {};
    const unsigned char bytes[48] = {};
    for (const Case& c : cases) {
        for (int used : {c.last_ok_used, c.last_ok_used + 1}) {
            // SetRecordArea resets the used count and clears the error word, so each attempt
            // starts from an empty area.
            ASSERT_EQ(tree.SetRecordArea(), 1);
            ASSERT_EQ(tree.BeginStruct(5, 0), 1);  // something to close
            while (tree.GetUsed() < used)
                ASSERT_EQ(tree.WriteInt(6, 0), 1);
            const std::string op = c.op;
            int rc = 0;
            if (op == "BeginStruct")
                rc = tree.BeginStruct(7, 0);
            else if (op == "EndStruct")
                rc = tree.EndStruct(5, 0);
            else if (op == "WriteInt")
                rc = tree.WriteInt(7, 1);
            else if (op == "WriteDouble")
                rc = tree.WriteDouble(7, 1.0);
            else if (op == "WriteIntArray")
                rc = tree.WriteIntArray(7, ints, 12);
            else if (op == "WriteDoubleArray")
                rc = tree.WriteDoubleArray(7, dbls, 6);
            else
                rc = tree.WriteByteArray(7, bytes, 48);
            const bool fits = used == c.last_ok_used;
            EXPECT_EQ(rc, fits ? 1 : 0) << op << " at used " << used;
            EXPECT_EQ(tree.GetError(), fits ? 0 : c.error) << op << " at used " << used;
        }
    }
    // A failed write is sticky until an operation sets another code; successes keep it.
    while (tree.WriteInt(1, 1)) {
    }
    // WriteInt succeeds up to used cap - 2, so filling stops at cap - 1.
    EXPECT_EQ(tree.GetUsed(), cap - 1);
    EXPECT_EQ(tree.GetError(), BCTF_ERR_VALUE_ROOM);
    ASSERT_EQ(tree.SetRecordArea(), 1);
    EXPECT_EQ(tree.GetError(), 0);
    EXPECT_EQ(tree.WriteIntArray(1, ints, -1), 0);  // a negative count is refused
    EXPECT_EQ(tree.GetError(), BCTF_ERR_ARRAY_ROOM);
    EXPECT_EQ(tree.WriteInt(1, 1), 1);
    EXPECT_EQ(tree.GetError(), BCTF_ERR_ARRAY_ROOM);
}

TEST(BCTreeFile, StructNestingAndMismatchedEnds)
{
    OpenTree t;
    ASSERT_EQ(t.tree.BeginStruct(10, 1), 1);
    EXPECT_EQ(t.tree.EndStruct(10, 2), 0);  // wrong instance
    EXPECT_EQ(t.tree.GetError(), BCTF_ERR_END_MISMATCH);
    EXPECT_EQ(t.tree.GetOpenCount(), 1);    // popped: only the root is open
    EXPECT_EQ(t.tree.EndStruct(10, 1), 0);  // it can no longer be closed
    EXPECT_EQ(t.tree.GetError(), BCTF_ERR_END_MISMATCH);
    // The mismatching end popped the root as well, so nothing is open and closing the root reports
    // BCTF_ERR_NOT_OPEN.
    EXPECT_EQ(t.tree.GetOpenCount(), 0);
    EXPECT_EQ(t.tree.EndStruct(kRootKey, 0), 0);
    EXPECT_EQ(t.tree.GetError(), BCTF_ERR_NOT_OPEN);

    OpenTree deep;  // the root is the first open structure
    for (int k = 1; k < 255; ++k)
        ASSERT_EQ(deep.tree.BeginStruct(100 + k, k), 1) << k;
    // With the root, that makes 255 open structures; a 256th is refused with BCTF_ERR_NESTING.
    EXPECT_EQ(deep.tree.GetOpenCount(), 255);
    EXPECT_EQ(deep.tree.BeginStruct(99, 0), 0);
    EXPECT_EQ(deep.tree.GetError(), BCTF_ERR_NESTING);
    for (int k = 254; k >= 1; --k)
        ASSERT_EQ(deep.tree.EndStruct(100 + k, k), 1) << k;
    ASSERT_EQ(deep.tree.EndStruct(kRootKey, 0), 1);
    // Once closed, the root's value is its span: every record used, its own begin and end
    // included.
    EXPECT_EQ(BCTreeFile::RecordVal(deep.Rec(0)), deep.tree.GetUsed());
}

TEST(BCTreeFile, LookupsSeeDirectChildrenOnly)
{
    BCTreeFile tree;
    ASSERT_EQ(kctest::WriteSampleProject(tree), 1);
    const int span = BCTreeFile::RecordVal(tree.GetRecord(0));
    // Searching the whole area for the root key finds it at the first record, and its value then
    // bounds every nested lookup.
    const unsigned char* root = tree.FindStruct(tree.GetRecords(), tree.GetCapacity(), kRootKey, 0);
    ASSERT_EQ(root, tree.GetRecords());
    const unsigned char* obj = tree.FindStruct(root, span, 16, 0);
    ASSERT_NE(obj, nullptr);
    const int obj_span = BCTreeFile::RecordVal(obj);

    int v = -1;
    EXPECT_EQ(tree.ReadInt(obj, obj_span, 4590, &v), 0);  // only inside a nested structure
    EXPECT_EQ(tree.GetError(), BCTF_ERR_NO_VALUE);
    EXPECT_EQ(v, -1);
    EXPECT_EQ(tree.FindStruct(obj, obj_span, 1072, 0), nullptr);  // a grandchild
    EXPECT_EQ(tree.GetError(), BCTF_ERR_NO_STRUCT);
    const unsigned char* dim3 = tree.FindStruct(obj, obj_span, 1048, 3);
    ASSERT_NE(dim3, nullptr);
    EXPECT_EQ(tree.ReadInt(dim3, BCTreeFile::RecordVal(dim3), 4590, &v), 1);
    EXPECT_EQ(v, 18);
    EXPECT_EQ(tree.ReadInt(obj, obj_span, 3103, &v), 0);  // an array is not an INT4
    double d = 0;
    EXPECT_EQ(tree.ReadDouble(obj, obj_span, 3000, &d), 0);  // nor an INT4 a DBL8

    // A span of at most one record finds nothing and sets no code.
    EXPECT_EQ(tree.ReadInt(obj, obj_span, 3000, &v), 1);
    // The earlier failed read left a nonzero code, which this successful read does not clear.
    ASSERT_NE(tree.GetError(), 0);  // successes keep the last code
    // Starting over and rewriting the sample gives a clean error word for the span checks below.
    ASSERT_EQ(tree.SetRecordArea(), 1);
    ASSERT_EQ(kctest::WriteSampleProject(tree), 1);
    root = tree.GetRecords();
    obj = tree.FindStruct(root, span, 16, 0);
    // Span 1 covers only the start record itself, span 0 covers nothing, and a null start finds
    // nothing; each returns null while the error word stays 0.
    EXPECT_EQ(tree.FindStruct(root, 1, kRootKey + 1, 0), nullptr);
    EXPECT_EQ(tree.FindStruct(root, 0, kRootKey, 0), nullptr);
    EXPECT_EQ(tree.FindStruct(nullptr, 100, kRootKey, 0), nullptr);
    EXPECT_EQ(tree.GetError(), 0);

    // Array reads copy what is asked for or what is stored.
    std::int32_t out[24];
    std::fill(std::begin(out), std::end(out), -1);
    // Asking for 24 of the 20 stored ints copies the 20, reports the stored length and
    // BCTF_ERR_ARRAY_SHORT, returns 0 and leaves the rest of the buffer untouched.
    EXPECT_EQ(tree.ReadIntArray(obj, obj_span, 3103, out, 24), 0);
    EXPECT_EQ(tree.GetLastArrayLength(), 20);
    EXPECT_EQ(tree.GetError(), BCTF_ERR_ARRAY_SHORT);
    EXPECT_EQ(out[19], 119);
    EXPECT_EQ(out[20], -1);
    std::fill(std::begin(out), std::end(out), -1);
    // Asking for fewer copies only those and succeeds.
    EXPECT_EQ(tree.ReadIntArray(obj, obj_span, 3103, out, 6), 1);
    EXPECT_EQ(out[5], 105);
    EXPECT_EQ(out[6], -1);
    // The key holds an int array, so a double array read finds nothing and sets the stored length
    // to 0.
    EXPECT_EQ(tree.ReadDoubleArray(obj, obj_span, 3103, nullptr, 0), 0);
    EXPECT_EQ(tree.GetError(), BCTF_ERR_NO_ARRAY);
    EXPECT_EQ(tree.GetLastArrayLength(), 0);
}

// The lookups' error word: a missing span start and an empty span find no value (9, or 10
// for arrays), a negative count and an array whose element count is negative are corrupt
// (12); a lookup that finds its record before the damaged one still succeeds.
TEST(BCTreeFile, LookupErrorCodes)
{
    OpenTree t;
    const std::int32_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(t.tree.WriteInt(10, 5), 1);
    ASSERT_EQ(t.tree.WriteIntArray(30, eight, 8), 1);
    ASSERT_EQ(t.tree.WriteDouble(20, 1.5), 1);
    ASSERT_EQ(t.tree.EndStruct(kRootKey, 0), 1);
    const unsigned char* root = t.Rec(0);
    const int span = BCTreeFile::RecordVal(root);
    enum Reader { kInt, kDouble, kIntArray, kDoubleArray, kByteArray };
    // Calls the reader chosen by r, with stack buffers large enough for the eight-element array.
    auto read = [&](Reader r, const unsigned char* first, int count, int key) {
        int v = 0;
        double d = 0.0;
        std::int32_t ia[8];
        double da[8];
        unsigned char ba[8];
        switch (r) {
        case kInt: return t.tree.ReadInt(first, count, key, &v);
        case kDouble: return t.tree.ReadDouble(first, count, key, &d);
        case kIntArray: return t.tree.ReadIntArray(first, count, key, ia, 8);
        case kDoubleArray: return t.tree.ReadDoubleArray(first, count, key, da, 8);
        default: return t.tree.ReadByteArray(first, count, key, ba, 8);
        }
    };
    struct Case {
        const char* what;
        Reader reader;
        bool null_start;
        int count;  // -2: the root's span
        int key;
        int result, error;
    };
    const Case cases[] = {
        {"int, no span start", kInt, true, -2, 10, 0, BCTF_ERR_NO_VALUE},
        {"double, no span start", kDouble, true, -2, 20, 0, BCTF_ERR_NO_VALUE},
        {"int array, no span start", kIntArray, true, -2, 30, 0, BCTF_ERR_NO_ARRAY},
        {"byte array, no span start", kByteArray, true, -2, 30, 0, BCTF_ERR_NO_ARRAY},
        {"int, empty span", kInt, false, 0, 10, 0, BCTF_ERR_NO_VALUE},
        {"double, span of the start only", kDouble, false, 1, 20, 0, BCTF_ERR_NO_VALUE},
        {"double array, empty span", kDoubleArray, false, 0, 30, 0, BCTF_ERR_NO_ARRAY},
        {"int, negative count", kInt, false, -1, 10, 0, BCTF_ERR_CORRUPT},
        {"int array, negative count", kIntArray, false, -5, 30, 0, BCTF_ERR_CORRUPT},
        {"int, found", kInt, false, -2, 10, 1, BCTF_ERR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(t.tree.SetRecordArea(), 1);  // clears the error word; the records stay
        EXPECT_EQ(read(c.reader, c.null_start ? nullptr : root, c.count == -2 ? span : c.count, c.key), c.result);
        EXPECT_EQ(t.tree.GetError(), c.error);
    }

    // An array head whose element count is negative (with its records, or with a record count
    // that a negative count would round to): what lies behind it cannot be reached.
    unsigned char* head = t.tree.GetBuffer() + BCTF_HEADER_SIZE + 2 * BCTF_RECORD_SIZE;
    // The head sits after the root and the int record, at record 2 past the header.
    ASSERT_EQ(BCTreeFile::RecordKey(head), 30);
    const std::int32_t damages[][2] = {{3, -8}, {1, -3}};  // record count, element count
    for (const auto& dmg : damages) {
        SCOPED_TRACE(dmg[1]);
        // Offsets 8 and 12 of the head hold its record count and element count.
        std::memcpy(head + 8, &dmg[0], 4);
        std::memcpy(head + 12, &dmg[1], 4);
        // The double 20 lies behind the damaged array, so reaching it means crossing the damage;
        // the absent key 99 also reports corruption rather than no value, because the scan meets
        // the damage first.
        const struct {
            Reader reader;
            int key, result, error;
        } reads[] = {
            {kIntArray, 30, 0, BCTF_ERR_CORRUPT},
            {kDouble, 20, 0, BCTF_ERR_CORRUPT},
            {kInt, 99, 0, BCTF_ERR_CORRUPT},
            {kInt, 10, 1, BCTF_ERR_NONE},  // found before the damaged record
        };
        for (const auto& r : reads) {
            ASSERT_EQ(t.tree.SetRecordArea(), 1);
            EXPECT_EQ(read(r.reader, root, span, r.key), r.result) << r.key;
            EXPECT_EQ(t.tree.GetError(), r.error) << r.key;
        }
    }
}

TEST(BCTreeFile, ReadIntArrayShorterThanAsked)
{
    OpenTree t;
    const std::int32_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(t.tree.WriteIntArray(30, eight, 8), 1);
    ASSERT_EQ(t.tree.EndStruct(kRootKey, 0), 1);
    const int span = BCTreeFile::RecordVal(t.Rec(0));
    std::int32_t out[10] = {};
    // Eight ints stored and ten asked for: the eight are copied, the last two slots stay zero, and
    // the read returns 0 with BCTF_ERR_ARRAY_SHORT.
    EXPECT_EQ(t.tree.ReadIntArray(t.Rec(0), span, 30, out, 10), 0);
    EXPECT_EQ(t.tree.GetLastArrayLength(), 8);
    EXPECT_EQ(t.tree.GetError(), BCTF_ERR_ARRAY_SHORT);
    EXPECT_EQ(out[7], 8);
    EXPECT_EQ(out[8], 0);
    std::int32_t six[6] = {};
    EXPECT_EQ(t.tree.ReadIntArray(t.Rec(0), span, 30, six, 6), 1);
    EXPECT_EQ(six[5], 6);
}

TEST(BCTreeFile, RoundTripThroughAFile)
{
    const std::string dir = kctest::TempDir("treefile-roundtrip");
    const std::u16string path = U16(dir + "/Projekt Süd.kc6");
    BCTreeFile out;
    ASSERT_EQ(kctest::WriteSampleProject(out), 1);
    const int span = BCTreeFile::RecordVal(out.GetRecord(0));
    ASSERT_EQ(out.WriteFile(path.c_str()), 1);
    // The file holds the 512-byte header and exactly the span's records, none of the unused
    // capacity.
    EXPECT_EQ(fs::file_size(dir + "/Projekt Süd.kc6"), 512u + 16u * static_cast<unsigned>(span));
    // New files get read and write permission less the umask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(dir + "/Projekt Süd.kc6").permissions(), static_cast<fs::perms>(0666 & ~mask));

    BCTreeFile in;
    ASSERT_EQ(in.ReadFile(path.c_str()), 0);
    EXPECT_EQ(in.GetSize(), 512 + 16 * span);
    const unsigned char* b = in.GetBuffer();
    // The loaded buffer has 16 zero bytes past the file's end.
    EXPECT_TRUE(std::all_of(b + in.GetSize(), b + in.GetSize() + 16, [](unsigned char c) { return c == 0; }));
    int major = 0, minor = 0;
    ASSERT_EQ(kctest::CheckTestHeader(in, &major, &minor), 1);
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 1);
    // After loading, the capacity is the number of records in the file, here the root's span.
    EXPECT_EQ(in.GetCapacity(), span);

    const unsigned char* root = in.FindStruct(in.GetRecords(), in.GetCapacity(), kRootKey, 0);
    ASSERT_NE(root, nullptr);
    const unsigned char* obj = in.FindStruct(root, BCTreeFile::RecordVal(root), 16, 0);
    ASSERT_NE(obj, nullptr);
    const int n = BCTreeFile::RecordVal(obj);
    int v = 0;
    double d = 0;
    EXPECT_EQ(in.ReadInt(obj, n, 3000, &v), 1);
    EXPECT_EQ(v, 100);
    EXPECT_EQ(in.ReadDouble(obj, n, 10300, &d), 1);
    EXPECT_EQ(d, 250.5);
    double dw[3] = {};
    EXPECT_EQ(in.ReadDoubleArray(obj, n, 10210, dw, 3), 1);
    EXPECT_EQ(dw[0], 300.0);
    EXPECT_EQ(dw[1], -1.5);
    EXPECT_EQ(dw[2], 1e-300);
    char16_t name[11] = {};
    // sizeof name is 22 bytes: the ten UTF-16 units of the name and a zero terminator.
    EXPECT_EQ(in.ReadByteArray(obj, n, 4000, name, sizeof name), 1);
    EXPECT_EQ(std::u16string(name), u"Treppe Süd");
    std::int32_t colours[20] = {};
    EXPECT_EQ(in.ReadIntArray(obj, n, 3103, colours, 20), 1);
    EXPECT_EQ(colours[0], 100);
    EXPECT_EQ(colours[19], 119);
    const unsigned char* dim = in.FindStruct(obj, n, 1048, 2);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(in.ReadDouble(dim, BCTreeFile::RecordVal(dim), 4400, &d), 1);
    EXPECT_EQ(d, 2800.25);
    // A zero-length array read succeeds and reports length 0.
    EXPECT_EQ(in.ReadIntArray(dim, BCTreeFile::RecordVal(dim), 4640, colours, 0), 1);
    EXPECT_EQ(in.GetLastArrayLength(), 0);
    const unsigned char* str = in.FindStruct(dim, BCTreeFile::RecordVal(dim), 1072, 0);
    ASSERT_NE(str, nullptr);
    EXPECT_EQ(in.ReadInt(str, BCTreeFile::RecordVal(str), 7200, &v), 1);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(in.GetError(), 0);

    // The file matches the committed fixture: old files keep loading as they are.
    EXPECT_EQ(FileBytes(dir + "/Projekt Süd.kc6"), FileBytes(kctest::DataPath("treefile/good_sample.kc6")));
}

TEST(BCTreeFile, WriteFileRefusesIncompleteTrees)
{
    const std::string dir = kctest::TempDir("treefile-refuse");
    const std::string file = dir + "/p.kc6";
    const std::vector<unsigned char> previous(700, 0xAB);
    const std::u16string path = U16(file);

    struct Case {
        const char* what;
        void (*build)(BCTreeFile&);
    };
    // Each case builds a tree that WriteFile must refuse; the 700-byte earlier file planted before
    // each one must come through unchanged.
    const Case cases[] = {
        {"root left open", [](BCTreeFile& t) { kctest::WriteTestHeader(t); }},
        {"a structure still open",
         [](BCTreeFile& t) {
             kctest::WriteTestHeader(t);
             t.BeginStruct(5, 0);
             t.EndStruct(kRootKey, 0);  // closes 5 with a mismatch
         }},
        {"a mismatched end left a structure unclosed",
         [](BCTreeFile& t) {
             kctest::WriteTestHeader(t);
             t.BeginStruct(5, 0);
             t.EndStruct(5, 1);
             t.EndStruct(kRootKey, 0);
         }},
        {"no record area", [](BCTreeFile&) {}},
        {"nothing written",
         [](BCTreeFile& t) {
             t.SetRecordArea();
         }},
    };
    for (const Case& c : cases) {
        WriteBytes(file, previous);
        BCTreeFile tree;
        ASSERT_EQ(tree.CreateBuffer(), 0);
        c.build(tree);
        EXPECT_EQ(tree.WriteFile(path.c_str()), 0) << c.what;
        EXPECT_EQ(FileBytes(file), previous) << c.what;
    }
    // A tree with no buffer, and a null path, are refused too.
    BCTreeFile none;
    EXPECT_EQ(none.WriteFile(path.c_str()), 0);
    EXPECT_EQ(none.WriteFile(nullptr), 0);
    // A folder that does not exist, or a target that is a folder.
    BCTreeFile good;
    ASSERT_EQ(kctest::WriteSampleProject(good), 1);
    EXPECT_EQ(good.WriteFile(U16(dir + "/missing/p.kc6").c_str()), 0);
    fs::create_directory(dir + "/folder.kc6");
    EXPECT_EQ(good.WriteFile(U16(dir + "/folder.kc6").c_str()), 0);
    // A name that would be saved under another name (an unpaired surrogate) is refused.
    const std::u16string broken = U16(dir + "/p") + char16_t(0xD800) + u".kc6";
    EXPECT_EQ(good.WriteFile(broken.c_str()), 0);
    // Nothing but the earlier file is left behind.
    int entries = 0;
    // The directory should hold only p.kc6 and folder.kc6; any file left by a refused save would
    // raise the count.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 2);
}

TEST(BCTreeFile, FailedWriteKeepsThePreviousFile)
{
    const std::string dir = kctest::TempDir("treefile-fsize");
    const std::string file = dir + "/p.kc6";
    const std::vector<unsigned char> previous(300, 0x5A);
    WriteBytes(file, previous);
    ::chmod(file.c_str(), 0640);

    BCTreeFile big;
    ASSERT_EQ(big.CreateBuffer(), 0);
    ASSERT_EQ(kctest::WriteTestHeader(big), 1);
    // 4000 doubles are 32000 bytes, or 2000 payload records; with the array head and the root's
    // begin and end the tree has 2003 records, far beyond the 4096-byte limit.
    std::vector<double> values(4000, 1.25);
    ASSERT_EQ(big.WriteDoubleArray(50, values.data(), static_cast<int>(values.size())), 1);
    ASSERT_EQ(big.EndStruct(kRootKey, 0), 1);

    // A file size limit makes the write fail half way (the signal it raises is ignored).
    {
        kctest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        EXPECT_EQ(big.WriteFile(U16(file).c_str()), 0);
    }
    EXPECT_EQ(FileBytes(file), previous);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1);  // the temporary file is gone

    // Without the limit the save replaces the file and keeps its permissions.
    ASSERT_EQ(big.WriteFile(U16(file).c_str()), 1);
    // The 512 header bytes plus 2003 records of 16 bytes.
    EXPECT_EQ(fs::file_size(file), 512u + 16u * 2002u + 16u);
    EXPECT_EQ(fs::status(file).permissions(), static_cast<fs::perms>(0640));
}

TEST_F(BCTreeFileIO, DumpLinesIndentationAndUnknownKeys)
{
    OpenTree t;
    t.tree.SetKeyNames(kctest::kTestKeyNames);
    // Keys missing from the name table print as UNKNOWN.
    EXPECT_EQ(std::u16string(t.tree.GetKeyName(16)), u"STAIR_OBJ");
    EXPECT_EQ(std::u16string(t.tree.GetKeyName(4711)), u"UNKNOWN");
    const std::int32_t ints[2] = {7, -8};
    const double dbls[1] = {0.5};
    ASSERT_EQ(t.tree.WriteInt(3000, 100), 1);
    ASSERT_EQ(t.tree.WriteDouble(4711, 2.5), 1);
    ASSERT_EQ(t.tree.WriteIntArray(3103, ints, 2), 1);
    ASSERT_EQ(t.tree.WriteDoubleArray(10210, dbls, 1), 1);
    ASSERT_EQ(t.tree.WriteByteArray(4000, "abc", 3), 1);
    for (int k = 1; k <= 9; ++k)
        ASSERT_EQ(t.tree.BeginStruct(16, k), 1);
    for (int k = 9; k >= 1; --k)
        ASSERT_EQ(t.tree.EndStruct(16, k), 1);
    ASSERT_EQ(t.tree.EndStruct(kRootKey, 0), 1);
    t.tree.Dump();

    // Record numbers and spans follow the layout: the two-int array takes records 3 and 4, so the
    // one-double array starts at 5 and the byte array at 7; the root spans 28 records, numbered 0
    // to 27.
    const std::vector<std::u16string> expected_start = {
        u"*** BEGIN: BCTreeFile-DUMP ***",
        u"Magic_Number: 89 / 77 / 91",
        u"Magic_Number: KALVORN",
        u"Version: 6.1 (600)",
        u"Kalvorn Projekt-Datei",
        u"0: BCTF_DT_BEGIN_STRUCT: ROOT, val=28, ext=0",
        u"  1: BCTF_DT_INT4: STAIR_TYPE, val=100, ext=0",
        u"  2: BCTF_DT_DBL8: UNKNOWN, val=2.5000000000",
        u"  3: BCTF_DT_INT4_ARRAY: OGL3D_COLORS, val=2, ext=2",
        u"  3: BCTF_DT_INT4_ARRAY[0]: 7",
        u"  3: BCTF_DT_INT4_ARRAY[1]: -8",
        u"  5: BCTF_DT_DBL8_ARRAY: GLOBAL_DWLINE, val=2, ext=1",
        u"  5: BCTF_DT_DBL8_ARRAY[0]: 0.5000000000",
        u"  7: BC_DT_BYTE_ARRAY: STAIR_NAME, val=2, ext=3",
    };
    ASSERT_GE(Lines().size(), expected_start.size());
    for (std::size_t k = 0; k < expected_start.size(); ++k)
        EXPECT_EQ(Lines()[k], expected_start[k]) << k;
    // Depths 1 to 9 of the nested structures, then back out.
    const int indent[10] = {0, 2, 4, 6, 8, 10, 12, 14, 18, 20};
    // The structure opened k-th sits at record 8 + k and spans 2 * (10 - k) records; the
    // innermost, with k = 9, holds only its begin and end.
    for (int k = 1; k <= 9; ++k) {
        const std::u16string& line = Lines()[expected_start.size() + static_cast<std::size_t>(k) - 1];
        EXPECT_EQ(line, std::u16string(static_cast<std::size_t>(indent[k]), u' ') +
                            KCFormatString(u"%d: BCTF_DT_BEGIN_STRUCT: STAIR_OBJ, val=%d, ext=%d", 8 + k, 2 * (10 - k), k));
    }
    const std::u16string& innermost_end = Lines()[expected_start.size() + 9];
    // End records print val=-1.
    EXPECT_EQ(innermost_end, std::u16string(18, u' ') + u"18: BCTF_DT_END_STRUCT: STAIR_OBJ, val=-1, ext=0");
    EXPECT_EQ(Lines()[Lines().size() - 2], u"27: BCTF_DT_END_STRUCT: ROOT, val=-1, ext=0");
    EXPECT_EQ(Lines().back(), u"*** END: BCTreeFile-DUMP ***");
}

TEST_F(BCTreeFileIO, DumpHeaderTextsStopAtTheirFields)
{
    OpenTree t;
    ASSERT_EQ(t.tree.EndStruct(kRootKey, 0), 1);
    unsigned char* b = t.tree.GetBuffer();
    std::memset(b + 12, 'A', 8);  // no terminator before the version
    for (int at = 32; at < 512; at += 2) {
        b[at] = 'x';  // UTF-16 text without a terminator up to the records
        b[at + 1] = 0;
    }
    t.tree.Dump();
    ASSERT_GE(Lines().size(), 5u);
    // The magic text prints the eight bytes of its field and stops at the field's end.
    EXPECT_EQ(Lines()[2], u"Magic_Number: AAAAAAAA");
    // Bytes 32 to 511 hold 240 UTF-16 units; all of them are printed and nothing beyond.
    EXPECT_EQ(Lines()[4], std::u16string(240, u'x'));
}

// ---------------------------------------------------------------------------------------------
// Hostile files

// Loads a file the way the document does and looks everything up; the result says how far it
// got: "read" refused by ReadFile, "header" by the header check, "corrupt" a lookup met damage
// (error 12), "ok" everything was found.
std::string LoadAndLookUp(BCTreeFile& tree, const std::u16string& path, KCCaptureSink& sink)
{
    if (tree.ReadFile(path.c_str()) != 0)
        return "read";
    if (!kctest::CheckTestHeader(tree))
        return "header";
    // The sink is cleared so that only this dump's lines are searched for the CORRUPT marker.
    sink.Lines(KCOutputList::Info).clear();
    tree.Dump();
    const bool dump_stopped = !sink.Lines(KCOutputList::Info).empty() &&
                              std::any_of(sink.Lines(KCOutputList::Info).begin(), sink.Lines(KCOutputList::Info).end(),
                                          [](const std::u16string& l) { return l.find(u"CORRUPT") != std::u16string::npos; });
    bool corrupt = false;
    // Records whether any lookup so far ended with BCTF_ERR_CORRUPT; the error word is read right
    // after each call because a later failing call replaces the code.
    auto note = [&] { corrupt = corrupt || tree.GetError() == BCTF_ERR_CORRUPT; };
    const unsigned char* root = tree.FindStruct(tree.GetRecords(), tree.GetCapacity(), kRootKey, 0);
    note();
    if (!root)
        return corrupt ? (dump_stopped ? "corrupt" : "corrupt, dump went on") : "missing";
    const unsigned char* obj = tree.FindStruct(root, BCTreeFile::RecordVal(root), 16, 0);
    note();
    if (!obj)
        return corrupt ? (dump_stopped ? "corrupt" : "corrupt, dump went on") : "missing";
    const int n = BCTreeFile::RecordVal(obj);
    int v;
    double d;
    std::int32_t ints[32];
    double dbls[8];
    unsigned char bytes[64];
    bool all = tree.ReadInt(obj, n, 3000, &v) == 1;
    note();
    all = tree.ReadDouble(obj, n, 10300, &d) == 1 && all;
    note();
    all = tree.ReadIntArray(obj, n, 3103, ints, 20) == 1 && all;
    note();
    all = tree.ReadDoubleArray(obj, n, 10210, dbls, 3) == 1 && all;
    note();
    all = tree.ReadByteArray(obj, n, 4000, bytes, 22) == 1 && all;
    note();
    const unsigned char* dim = tree.FindStruct(obj, n, 1048, 2);
    note();
    if (dim) {
        all = tree.ReadInt(dim, BCTreeFile::RecordVal(dim), 4590, &v) == 1 && all;
        note();
        const unsigned char* str = tree.FindStruct(dim, BCTreeFile::RecordVal(dim), 1072, 0);
        note();
        all = str && all;
    }
    if (corrupt)
        return dump_stopped ? "corrupt" : "corrupt, dump went on";
    // ok requires every read and both nested lookups to succeed.
    return all && dim ? "ok" : "missing";
}

TEST_F(BCTreeFileIO, HostileFilesAreRefused)
{
    // Each fixture is named after the damage it carries; the expected outcome is the part of
    // the name before the first '_' ("read", "header", "corrupt") or "ok" for good files.
    const std::string folder = kctest::DataPath("treefile");
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // A name starting with good_ expects ok; any other name expects the part before its first
        // '_'.
        const std::string expected = name.rfind("good_", 0) == 0 ? "ok" : name.substr(0, name.find('_'));
        BCTreeFile tree;
        tree.SetKeyNames(kctest::kTestKeyNames);
        EXPECT_EQ(LoadAndLookUp(tree, U16(e.path().string()), sink), expected) << name;
        ++files;
    }
    // Keeps an empty or misplaced fixture folder from passing without checking anything.
    EXPECT_GE(files, 10);

    BCTreeFile tree;
    EXPECT_EQ(tree.ReadFile(U16(folder + "/does-not-exist.kc6").c_str()), -1);
    EXPECT_EQ(tree.GetBuffer(), nullptr);
    EXPECT_EQ(tree.ReadFile(U16(folder).c_str()), -1);  // a folder
    EXPECT_EQ(tree.ReadFile(nullptr), -1);
    // Above the size bound nothing is allocated.
    const std::string dir = kctest::TempDir("treefile-huge");
    {
        std::ofstream huge(dir + "/huge.kc6", std::ios::binary);
        // Writing one byte at offset BCTF_MAX_FILE_SIZE makes the file one byte larger than the
        // bound.
        huge.seekp(BCTF_MAX_FILE_SIZE);
        huge.put('\0');
    }
    EXPECT_EQ(tree.ReadFile(U16(dir + "/huge.kc6").c_str()), -1);
    EXPECT_EQ(tree.GetBuffer(), nullptr);
}

// Random damage to a good file: whatever comes, the reader neither crashes, hangs nor reads
// outside the loaded bytes (run it under the sanitizer build).
TEST_F(BCTreeFileIO, RandomDamageNeverEscapesTheBuffer)
{
    BCTreeFile good;
    ASSERT_EQ(kctest::WriteSampleProject(good), 1);
    const int span = BCTreeFile::RecordVal(good.GetRecord(0));
    // The image holds exactly what a saved file would hold: the header and the root's span.
    const std::vector<unsigned char> image(good.GetBuffer(), good.GetBuffer() + 512 + 16 * span);
    std::mt19937 rng(20240611);
    const std::int32_t interesting[] = {0, 1, -1, 2, 3, 4, 8, 16, 257, 260, 264, 1024, 1025, 0x7FFFFFFF,
                                        -0x7FFFFFFF - 1, span, span + 1, 65536};
    for (int iteration = 0; iteration < 20000; ++iteration) {
        std::vector<unsigned char> bytes = image;
        // Each round applies one to four edits: a random byte, an edge value in one word of a
        // random record, a truncation to at least the header, or a random word at offset 8 of a
        // record.
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t rec = 512 + 16 * (rng() % static_cast<unsigned>(span));
            switch (rng() % 4) {
            case 0:
                bytes[rng() % bytes.size()] = static_cast<unsigned char>(rng());
                break;
            case 1: {
                const std::int32_t v = interesting[rng() % std::size(interesting)];
                std::memcpy(&bytes[rec + 4 * (rng() % 4)], &v, 4);
                break;
            }
            case 2:
                bytes.resize(512 + rng() % (bytes.size() - 511));
                break;
            default: {
                const std::int32_t v = static_cast<std::int32_t>(rng());
                std::memcpy(&bytes[rec + 8], &v, 4);
                break;
            }
            }
            // Editing stops once less than the header plus one record remains.
            if (bytes.size() < 528)
                break;
        }
        BCTreeFile tree;
        // The damaged bytes are loaded straight from memory, with no file needed.
        ASSERT_EQ(tree.LoadFromMemory(bytes.data(), bytes.size()), 0);
        ASSERT_EQ(tree.SetRecordArea(), 1);
        tree.Dump();
        // Clearing the captured lines each round keeps 20000 dumps from piling up in the sink.
        sink.Lines(KCOutputList::Info).clear();
        // Lookups follow whatever spans the damage left; their results are ignored, so only a
        // crash, a hang or a read outside the buffer fails the round.
        const unsigned char* root = tree.FindStruct(tree.GetRecords(), tree.GetCapacity(), kRootKey, 0);
        if (!root)
            continue;
        const unsigned char* obj = tree.FindStruct(root, BCTreeFile::RecordVal(root), 16, 0);
        if (!obj)
            continue;
        const int n = BCTreeFile::RecordVal(obj);
        int v;
        double d;
        std::int32_t ints[20];
        tree.ReadInt(obj, n, 3000, &v);
        tree.ReadDouble(obj, n, 10300, &d);
        tree.ReadIntArray(obj, n, 3103, ints, 20);
        if (const unsigned char* dim = tree.FindStruct(obj, n, 1048, 2))
            tree.ReadDouble(dim, BCTreeFile::RecordVal(dim), 4400, &d);
    }
}

// Writes the fixtures of HostileFilesAreRefused into $KALVORN_WRITE_TREEFILE_FIXTURES.
TEST(BCTreeFileFixtures, DISABLED_WriteFixtures)
{
    // Disabled by default; it is run on purpose, with the variable naming the output folder.
    const char* out = std::getenv("KALVORN_WRITE_TREEFILE_FIXTURES");
    ASSERT_NE(out, nullptr);
    BCTreeFile good;
    ASSERT_EQ(kctest::WriteSampleProject(good), 1);
    const int span = BCTreeFile::RecordVal(good.GetRecord(0));
    const std::vector<unsigned char> image(good.GetBuffer(), good.GetBuffer() + 512 + 16 * span);
    auto put = [&](const std::string& name, std::vector<unsigned char> bytes) {
        WriteBytes(std::string(out) + "/" + name, bytes);
    };
    // Returns a copy of the good image with one 32-bit field of one record replaced; field 2 is
    // the word at offset 8 and field 3 the word at offset 12.
    auto with = [&](int record, int field, std::int32_t v) {
        std::vector<unsigned char> b = image;
        std::memcpy(&b[512 + 16 * record + 4 * field], &v, 4);
        return b;
    };
    // Record indexes of the sample: 0 ROOT, 1 STAIR_OBJ, 2 STAIR_TYPE, 3 colours (6 records),
    // 9 name (3), 12 ceiling, 13 walking-line distances (3), 16 DIM 2, ...
    put("good_sample.kc6", image);
    put("read_empty.kc6", {});
    // 511 bytes, one short of the header, must be refused by ReadFile.
    put("read_511_bytes.kc6", std::vector<unsigned char>(image.begin(), image.begin() + 511));
    put("header_wrong_magic.kc6", [&] { auto b = image; b[0] = 90; return b; }());
    put("corrupt_root_span_zero.kc6", with(0, 2, 0));
    put("corrupt_root_span_negative.kc6", with(0, 2, -5));
    put("corrupt_root_span_beyond_file.kc6", with(0, 2, span + 1));
    // Cutting 40 bytes leaves the records short of the root's span and the last record partial.
    put("corrupt_truncated_records.kc6", std::vector<unsigned char>(image.begin(), image.end() - 40));
    put("corrupt_struct_span_zero.kc6", with(1, 2, 0));
    put("corrupt_struct_span_beyond_parent.kc6", with(1, 2, span));
    put("corrupt_child_span_negative.kc6", with(16, 2, -1));
    put("corrupt_child_span_huge.kc6", with(16, 2, 0x7FFFFFFF));
    // Field 3 of record 3 is the colour array's element count, and field 2 is its record count.
    put("corrupt_array_count_negative.kc6", with(3, 3, -4));
    put("corrupt_array_count_huge.kc6", with(3, 3, 0x7FFFFFFF));
    put("corrupt_array_records_mismatch.kc6", with(3, 2, 5));
    // Record 9 is the head of the name byte array.
    put("corrupt_byte_array_count_mismatch.kc6", with(9, 3, 100));
}

}  // namespace
