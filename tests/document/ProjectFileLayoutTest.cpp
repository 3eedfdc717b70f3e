// The layout of project files: the header, the key-name table, and the records of every stair
// kind in their order, as saved from stairs built with the models' operations.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "document/KIFileBuf.h"
#include "foundation/core/KCOutput.h"
#include "tests/common/TraceCapture.h"
#include "tests/document/ProjectFileHelpers.h"
#include "tests/model/RealStairs.h"

using namespace projtest;

namespace {

// --- Header ---

TEST(ProjectFileHeader, WriteNeedsABufferOfWholeRecords)
{
    // Neither size leaves a whole record area after the 512-byte header: 500 is shorter than the
    // header, and 520 adds only 8 bytes, half of a 16-byte record. The header write returns 0 for
    // each size.
    for (int size : {500, 520}) {
        BCTreeFile tree;
        ASSERT_EQ(tree.CreateBuffer(size), 0);
        EXPECT_EQ(KIFBWriteHeader(tree), 0) << size;
    }
    // A tree with no buffer created at all also makes the header write return 0.
    BCTreeFile none;
    EXPECT_EQ(KIFBWriteHeader(none), 0);
}

TEST(ProjectFileHeader, BytesWithoutDate)
{
    // With a date source that returns false, the header text carries zeros in place of day, month
    // and year.
    KIFBSetDateSource(NoDate);
    BCTreeFile tree;
    ASSERT_EQ(tree.CreateBuffer(), 0);
    // Every byte is filled with 0xAB first, so the comparison below shows which header bytes the
    // writer clears and which it sets.
    std::memset(tree.GetBuffer(), 0xAB, 1024);
    // A successful header write returns 1, unlike the 0 of the failing cases above.
    ASSERT_EQ(KIFBWriteHeader(tree), 1);
    // The fixed source is restored at once, because the date source stays set for every later save
    // in the process.
    KIFBSetDateSource(FixedDate);
    const unsigned char* b = tree.GetBuffer();
    // The expected header starts all zero. It holds three ints at bytes 0, 4 and 8, seven product
    // letters from byte 12 with byte 19 left zero, the version 5 at byte 20, and the text from
    // byte 32.
    Bytes expect(BCTF_HEADER_SIZE, 0);
    PutI32(expect, 0, 89);
    PutI32(expect, 4, 77);
    PutI32(expect, 8, 91);
    std::memcpy(expect.data() + 12, "KALVORN", 7);
    PutI32(expect, 20, 5);
    const std::u16string text = u"DATE:00.00.0000, ID: 0, KCF: 5.0";
    // The text is stored as UTF-16 with the low byte first, so character k sits at bytes 32 + 2k
    // and 33 + 2k.
    for (std::size_t k = 0; k < text.size(); ++k) {
        expect[32 + 2 * k] = static_cast<unsigned char>(text[k] & 0xFF);
        expect[33 + 2 * k] = static_cast<unsigned char>(text[k] >> 8);
    }
    EXPECT_EQ(Bytes(b, b + BCTF_HEADER_SIZE), expect);
    // The record area: ROOT opened, everything after it zero.
    EXPECT_EQ(tree.GetCapacity(), (BCTF_WRITE_BUFFER_SIZE - 512) / 16);
    // Writing the header also opens ROOT as the first record, so one record is in use before any
    // stair data follows.
    EXPECT_EQ(tree.GetUsed(), 1);
    EXPECT_EQ(BCTreeFile::RecordType(tree.GetRecord(0)), BCTF_DT_BEGIN_STRUCT);
    EXPECT_EQ(BCTreeFile::RecordKey(tree.GetRecord(0)), KF_ROOT);
    // The byte just after the ROOT record has been cleared from the 0xAB fill, so the record area
    // past ROOT starts zeroed.
    EXPECT_EQ(b[BCTF_HEADER_SIZE + 16], 0);
}

TEST(ProjectFileHeader, DateOfTheClock)
{
    BCTreeFile tree;
    ASSERT_EQ(tree.CreateBuffer(), 0);
    KIFBSetDateSource(FixedDate);
    ASSERT_EQ(KIFBWriteHeader(tree), 1);
    std::u16string text;
    // The text is read one UTF-16 unit at a time and stops at the first unit whose low byte is
    // zero. The header's zero bytes end the text this way.
    for (int at = 32; tree.GetBuffer()[at]; at += 2)
        text.push_back(static_cast<char16_t>(tree.GetBuffer()[at] | tree.GetBuffer()[at + 1] << 8));
    // The day, month and year from FixedDate appear padded to two, two and four digits, separated
    // by dots.
    EXPECT_EQ(text, u"DATE:01.02.2024, ID: 0, KCF: 5.0");
}

// Builds a header over a fresh buffer with the current date source and keeps only its first `size`
// bytes. This lets a case test files of an exact length. The write's result is not checked here.
Bytes HeaderOnly(std::size_t size)
{
    BCTreeFile tree;
    EXPECT_EQ(tree.CreateBuffer(), 0);
    KIFBWriteHeader(tree);
    return Bytes(tree.GetBuffer(), tree.GetBuffer() + size);
}

TEST(ProjectFileHeader, Check)
{
    struct Case {
        const char* name;
        std::size_t size;
        int at;  // byte to change, -1 none
        unsigned char value;
        int result;
    };
    // The cases pin down what the check compares. Changing the first or third magic int, or a
    // letter of the product text, fails the check. Changing the eighth product byte or byte 28
    // still passes.
    const Case cases[] = {
        {"511 bytes", 511, -1, 0, 0},         {"512 bytes", 512, -1, 0, 1},
        {"first magic", 512, 0, 90, 0},       {"third magic", 512, 8, 92, 0},
        {"product word", 512, 14, 'X', 0},    {"eighth product byte", 512, 19, 'X', 1},
        {"reserved word", 512, 28, 7, 1},
    };
    for (const Case& c : cases) {
        Bytes f = HeaderOnly(c.size);
        if (c.at >= 0)
            f[static_cast<std::size_t>(c.at)] = c.value;
        BCTreeFile tree;
        // The container takes no file shorter than a header: the check then has no buffer.
        EXPECT_EQ(tree.LoadFromMemory(f.data(), f.size()), c.size < 512 ? BCTF_READ_TOO_SHORT : 0) << c.name;
        int major = -1, minor = -1;
        EXPECT_EQ(KIFBCheckHeader(tree, major, minor), c.result) << c.name;
        // Only passing cases read back a version, and it is always 5.0. The loaded tree then
        // reports no write capacity.
        if (c.result) {
            EXPECT_EQ(major, 5) << c.name;
            EXPECT_EQ(minor, 0) << c.name;
            EXPECT_EQ(tree.GetCapacity(), 0) << c.name;
        }
    }
    // A header alone: no stair in it.
    Bytes f = HeaderOnly(512);
    // A file that is exactly one header loads and passes the check, but it holds no stair.
    BCTreeFile tree;
    ASSERT_EQ(tree.LoadFromMemory(f.data(), f.size()), 0);
    int major = 0, minor = 0;
    ASSERT_EQ(KIFBCheckHeader(tree, major, minor), 1);
    // The capture starts before the read, so it catches the trace line that the read of the stair
    // type writes when it finds no stair.
    kctest::TraceCapture trace;
    EXPECT_EQ(KIFBReadStairType(tree), -1);
    EXPECT_TRUE(trace.Has(u"KIFBReadStairType 1"));
}

// --- Key names ---

TEST(ProjectFileKeys, NameTable)
{
    // The table ends at the entry whose key is -1. Every entry before it must have flag 1000, a
    // name, and a key and name that no other entry has.
    const BCTFKeyName* t = ProjectFileKeyNames();
    std::set<int> keys;
    std::set<std::u16string> names;
    int n = 0;
    for (; t[n].key != -1; ++n) {
        EXPECT_EQ(t[n].flag, 1000);
        ASSERT_NE(t[n].name, nullptr);
        EXPECT_TRUE(keys.insert(t[n].key).second) << t[n].key;
        EXPECT_TRUE(names.insert(t[n].name).second) << n;
    }
    // Pinning the count makes adding or dropping any table entry fail this test until the number
    // is updated.
    EXPECT_EQ(n, 247);
    EXPECT_EQ(t[0].key, 0);
    EXPECT_EQ(std::u16string(t[0].name), u"UNKNOWN");
    BCTreeFile tree;
    tree.SetKeyNames(t);
    // A named key is looked up by number, while a key missing from the table, such as 4684, falls
    // back to the name of entry 0.
    EXPECT_EQ(std::u16string(tree.GetKeyName(20356)), u"BAN_CTRL_H1");
    EXPECT_EQ(std::u16string(tree.GetKeyName(4684)), u"UNKNOWN");
}

// Every key a file of any kind holds.
void CollectKeys(const Bytes& f, std::size_t head, std::set<int>& keys)
{
    // Children skips over the data records of arrays, so only head records add keys. Structures
    // are searched recursively, so keys at every depth are collected.
    for (const Rec& r : Children(f, head)) {
        keys.insert(r.key);
        if (r.type == BCTF_DT_BEGIN_STRUCT)
            CollectKeys(f, r.index, keys);
    }
}

// Keys are gathered from four saved stairs: two winding stairs (case 4 with measured values), one
// rectangular stair and one spiral stair. Together they cover the records each kind writes.
TEST(ProjectFileKeys, EveryKeyWrittenIsNamed)
{
    std::set<int> written;
    auto collect = [&](auto model, int kind) {
        auto d = MakeDoc(std::move(model), kind);
        const Bytes f = SaveBytes(*d->doc);
        CollectKeys(f, 0, written);
    };
    collect(realstairs::BuildStair(realstairs::StairCases()[4]), KC_KIND_STAIR);  // measured values
    collect(realstairs::BuildStair(realstairs::StairCases()[2]), KC_KIND_STAIR);
    collect(realstairs::BuildRectStair(realstairs::RectCases()[2]), KC_KIND_RECT_STAIR);
    collect(realstairs::BuildSpiralStair(realstairs::SpiralCases()[2]), KC_KIND_SPIRAL_STAIR);
    // The exact set of written keys that have no table name is pinned. A newly written unnamed key
    // fails the test, and so does naming one of these keys.
    const std::set<int> unnamed = {4096, 4112, 4450, 4684, 5108, 5124, 5200, 5208, 5232, 5240, 7545, 11100, 11200, 20105, 21520};
    BCTreeFile tree;
    tree.SetKeyNames(ProjectFileKeyNames());
    std::set<int> unknown;
    for (int key : written)
        if (std::u16string(tree.GetKeyName(key)) == u"UNKNOWN")
            unknown.insert(key);
    EXPECT_EQ(unknown, unnamed);
}

// --- Records of every kind ---

constexpr int I = BCTF_DT_INT4, D = BCTF_DT_DBL8, B = BC_DT_BYTE_ARRAY, IA = BCTF_DT_INT4_ARRAY,
              DA = BCTF_DT_DBL8_ARRAY, S = BCTF_DT_BEGIN_STRUCT;

// The leading records of a stair object, shared by all three kinds. The counts are element counts:
// 20 for each int array and the byte lengths of the four byte arrays.
Seq Level(int type)
{
    return {{I, 3000, 0},    {IA, 3103, 20},  {IA, 3106, 20}, {IA, 3109, 20}, {B, 3600, 2208},
            {B, 3610, 2240}, {B, 4000, 512},  {B, 4010, 512}, {I, 4050, 0}} ;
    (void)type;
}

// Takes `a` by value and appends `b`, so the layouts below can be chained without changing the
// shared lists.
Seq Join(Seq a, const Seq& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Structure 1032 holds four doubles, the same in every kind.
const Seq kOrigin = {{D, 4200, 0}, {D, 4204, 0}, {D, 4208, 0}, {D, 4212, 0}};
// Structure 1064 is the same for winding and rectangular stairs. The spiral stair writes a shorter
// list of its own.
const Seq kConstr = {{I, 6200, 0},   {I, 6300, 0},   {DA, 6304, 3},  {DA, 6308, 3},  {D, 6312, 0},  {D, 6316, 0},
                     {D, 6320, 0},   {D, 6317, 0},   {D, 6321, 0},   {D, 6324, 0},   {D, 6328, 0},  {D, 6332, 0},
                     {D, 6334, 0},   {B, 6336, 384}, {B, 6382, 384}, {I, 6340, 0},   {I, 6380, 0},  {D, 6344, 0},
                     {I, 6348, 0},   {D, 6352, 0},   {I, 6356, 0},   {I, 6360, 0},   {D, 6364, 0},  {D, 6366, 0},
                     {I, 6368, 0},   {IA, 6400, 2},  {IA, 6404, 2},  {DA, 6412, 2},  {DA, 6414, 2}, {IA, 6416, 2},
                     {IA, 6420, 2},  {IA, 6424, 2}};

// Each stringer point takes 64 bytes. For example, 3 upper points give a byte array 7512 of 192
// bytes, and 0 lower points give 7522 with no bytes.
Seq Strings(int nupper, int nlower)
{
    return {{I, 7200, 0}, {D, 7350, 0}, {D, 7351, 0}, {D, 7355, 0}, {D, 7358, 0},
            {I, 7510, 0}, {B, 7512, 64 * nupper}, {I, 7520, 0}, {B, 7522, 64 * nlower},
            {D, 7530, 0}, {D, 7532, 0}, {D, 7533, 0}, {I, 7540, 0}, {I, 7545, 0}};
}

// The railing structure 2010 of winding and rectangular stairs: its own value and array records,
// followed by its side-part structures.
Seq Banister()
{
    Seq s = {{I, 20000, 0},  {I, 20020, 0},  {IA, 20030, 2}, {IA, 20040, 2}, {DA, 20053, 2}, {DA, 20050, 2},
             {DA, 20051, 2}, {DA, 20052, 2}, {DA, 20060, 2}, {DA, 20061, 2}, {DA, 20070, 2}, {DA, 20071, 2},
             {IA, 20100, 2}, {DA, 20110, 2}, {IA, 20120, 2}, {DA, 20150, 5}, {D, 20160, 0},  {B, 20200, 768},
             {B, 20210, 768}, {B, 20220, 768}, {B, 20230, 768}, {B, 20240, 768}, {B, 20250, 768}, {IA, 20170, 2},
             {IA, 20180, 2}, {B, 20260, 768}, {B, 20270, 768}, {IA, 20300, 32}, {I, 20350, 0}, {D, 20355, 0},
             {D, 20356, 0}};
    // Six side parts always follow all of the railing's own records, as structures 2020 with
    // instances 0 to 5 in order.
    for (int k = 0; k < 6; ++k)
        s.emplace_back(S, 2020, k);
    return s;
}

// The posts array 21410 and the control-point array 21430 each take 64 bytes per entry, so their
// lengths follow the side part's counts.
Seq SidePart(int posts, int controls)
{
    return {{I, 21000, 0},  {I, 21010, 0},  {I, 21040, 0},  {D, 21050, 0},  {D, 21051, 0},  {D, 21060, 0},
            {D, 21061, 0},  {D, 21070, 0},  {D, 21071, 0},  {D, 21080, 0},  {D, 21081, 0},  {D, 21090, 0},
            {D, 21100, 0},  {D, 21110, 0},  {D, 21120, 0},  {I, 21130, 0},  {I, 21135, 0},  {I, 21140, 0},
            {I, 21150, 0},  {D, 21160, 0},  {D, 21161, 0},  {D, 21170, 0},  {D, 21171, 0},  {I, 21175, 0},
            {I, 21177, 0},  {I, 21180, 0},  {D, 21190, 0},  {D, 21191, 0},  {D, 21192, 0},  {D, 21200, 0},
            {I, 21210, 0},  {D, 21220, 0},  {D, 21230, 0},  {I, 21240, 0},  {I, 21250, 0},  {I, 21260, 0},
            {D, 21300, 0},  {D, 21310, 0},  {D, 21320, 0},  {I, 21330, 0},  {D, 21340, 0},  {I, 21400, 0},
            {B, 21410, 64 * posts}, {I, 21420, 0}, {B, 21430, 64 * controls}, {I, 21440, 0}, {I, 21510, 0},
            {D, 21550, 0},  {D, 21551, 0},  {D, 21560, 0},  {D, 21561, 0},  {D, 21570, 0},  {D, 21580, 0},
            {D, 21581, 0}};
}

// The railing structures of a stair of kind 1000 or 2000 against the railing's counts.
void ExpectBanisterRecords(const Bytes& f, const ACBanister& b, const std::string& what)
{
    // The railing structure itself is compared first. Each side part is then compared against the
    // posts and control points the model holds for it.
    EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {2010, 0}})), Banister()) << what;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {2010, 0}, {2020, k}})),
                  SidePart(b.m_side_parts[k].m_nposts, b.m_side_parts[k].m_ncontrols))
            << what << " side part " << k;
}

void ExpectStringRecords(const Bytes& f, const ACStrings (&s)[2], const std::string& what)
{
    // The two stringers are structures 1072 with instances 0 and 1, each sized by the model's own
    // upper and lower point counts.
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1072, k}})), Strings(s[k].m_nupper, s[k].m_nlower))
            << what << " stringer " << k;
}

// The file stores entry 0 of each model array three times (the model's entries 1 and 2 are left
// as they are: a spiral stair keeps radii and bounds there).
void ExpectFlightLimits(const double (&inner)[3], const double (&outer)[3], const Bytes& f, const std::string& what)
{
    // Both arrays are read as three doubles from the record that follows the head, which is where
    // an array's data begins.
    for (int key : {10200, 10202}) {
        const std::size_t at = FindKey(f, kObj, key);
        ASSERT_NE(at, SIZE_MAX);
        double v[3];
        std::memcpy(v, f.data() + At(at + 1), sizeof v);
        EXPECT_EQ(v[0], key == 10200 ? inner[0] : outer[0]) << what << " " << key;
        // All three stored entries equal entry 0. This is checked against the model's entry 0
        // only.
        EXPECT_EQ(v[1], v[0]) << what << " " << key;
        EXPECT_EQ(v[2], v[0]) << what << " " << key;
    }
}

TEST(ProjectFileRecords, StairWithWindingSteps)
{
    for (int c : {2, 4}) {  // mode 1 with posts, railing and stringer points; measured values
        const realstairs::StairCase fix = realstairs::StairCases()[static_cast<std::size_t>(c)];
        auto d = MakeDoc(realstairs::BuildStair(fix), KC_KIND_STAIR);
        ASSERT_TRUE(d->doc->m_stair) << fix.name;
        const Bytes f = SaveBytes(*d->doc);
        const ACStair& s = *d->doc->m_stair;
        // The arrays 12110 to 12116 take their length from the walking line's point count in mode
        // 1, and from the measured count otherwise. For example, a 12-point line in mode 1 gives
        // 12-element arrays.
        const int n = s.m_info.m_calc_mode == 1 ? s.m_wline.GetPointCount() : s.m_meas_cnt;
        // The object's children in order: the shared level records, the six sub-structures (two of
        // them stringers), then the flight values and limit arrays.
        Seq obj = Join(Level(100), {{S, 1024, 0}, {S, 1032, 0}, {S, 1064, 0}, {S, 1072, 0}, {S, 1072, 1}, {S, 1048, 0},
                                    {D, 10100, 0}, {DA, 10210, 3}, {D, 10300, 0}, {DA, 10200, 3}, {DA, 10202, 3}});
        // The measured-value block is written only when the stair has measured values, as case 4
        // does. Otherwise the records go straight on to 9120.
        if (s.m_meas_cnt > 0)
            obj = Join(obj, {{I, 10150, 0}, {DA, 10152, s.m_meas_cnt}, {DA, 10154, s.m_meas_cnt},
                             {DA, 10156, s.m_meas_cnt}});
        // The arrays 9120 and 9110 always hold 128 elements, whatever the stair. The railing
        // structure closes the object.
        obj = Join(obj, {{DA, 9120, 128}, {IA, 9110, 128}, {DA, 12110, n}, {DA, 12112, n}, {DA, 12114, n},
                         {I, 12115, 0}, {IA, 12116, n}, {S, 2010, 0}});
        EXPECT_EQ(Sequence(f, FindStructAt(f, kObj)), obj) << fix.name;
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1024, 0}})),
                  (Seq{{I, 4100, 0}, {I, 4102, 0}, {I, 4104, 0}, {I, 4110, 0}}));
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1032, 0}})), kOrigin);
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1064, 0}})), kConstr);
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1048, 0}})),
                  (Seq{{D, 4400, 0}, {DA, 4410, 3}, {DA, 4420, 3}, {DA, 4430, 2}, {DA, 4440, 3}, {D, 4460, 0},
                       {D, 4470, 0}, {D, 4480, 0}, {I, 4490, 0}, {D, 4510, 0}, {D, 4560, 0}, {D, 4569, 0},
                       {DA, 4570, 3}, {I, 4590, 0}}));
        ExpectStringRecords(f, s.m_strings, fix.name);
        ExpectBanisterRecords(f, s.m_banister, fix.name);
        ExpectFlightLimits(s.m_dim.m_inner_fllim, s.m_dim.m_outer_fllim, f, fix.name);
        // The model's system text after saving is not the header's text.
        EXPECT_EQ(std::u16string(s.m_sys_info), u"DATE: test") << fix.name;
    }
    // Some fixture has posts, control points and stringer points to count.
    const realstairs::StairCase fix = realstairs::StairCases()[2];
    auto s = realstairs::BuildStair(fix);
    ASSERT_TRUE(s);
    EXPECT_GT(s->m_banister.m_side_parts[0].m_nposts, 0);
    EXPECT_GT(s->m_banister.m_side_parts[0].m_ncontrols, 0);
    EXPECT_GT(s->m_strings[0].m_nupper, 2);
}

TEST(ProjectFileRecords, StairWithRectangularSteps)
{
    const realstairs::RectCase fix = realstairs::RectCases()[2];
    auto d = MakeDoc(realstairs::BuildRectStair(fix), KC_KIND_RECT_STAIR);
    ASSERT_TRUE(d->doc->m_rect_stair);
    const Bytes f = SaveBytes(*d->doc);
    const ACRectStair& s = *d->doc->m_rect_stair;
    // The step-description count sizes the arrays 4642 and 4644 in structure 1048. It must be
    // positive for those arrays to hold data.
    const int c = s.m_dim.m_steps_descr_count;
    ASSERT_GT(c, 0);
    // Unlike the winding stair, the object has no 10100 and no measured block, and 10300 comes
    // before 10210.
    EXPECT_EQ(Sequence(f, FindStructAt(f, kObj)),
              Join(Level(200), {{S, 1024, 0}, {S, 1032, 0}, {S, 1064, 0}, {S, 1072, 0}, {S, 1072, 1}, {S, 1048, 0},
                                {D, 10300, 0}, {DA, 10210, 3}, {DA, 10200, 3}, {DA, 10202, 3}, {S, 2010, 0}}));
    EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1024, 0}})),
              (Seq{{I, 4100, 0}, {I, 4101, 0}, {I, 4102, 0}, {I, 4110, 0}}));
    EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1032, 0}})), kOrigin);
    EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1064, 0}})), kConstr);
    EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1048, 0}})),
              (Seq{{I, 4600, 0},  {D, 4686, 0},    {I, 4640, 0},  {IA, 4642, c}, {DA, 4644, c}, {D, 4646, 0},
                   {DA, 4647, 2}, {IA, 4634, 3},   {DA, 4636, 3}, {I, 4612, 0},  {IA, 4614, 3}, {B, 4660, 1152},
                   {DA, 4662, 3}, {DA, 4664, 3},   {I, 4692, 0},  {I, 4690, 0},  {D, 4400, 0},  {DA, 4410, 3},
                   {DA, 4412, 3}, {DA, 4420, 3},   {DA, 4430, 2}, {DA, 4480, 3}, {I, 4490, 0},  {D, 4510, 0},
                   {IA, 4684, 3}, {DA, 4682, 3},   {DA, 4520, 4}, {DA, 4530, 2}, {D, 4540, 0},  {D, 4550, 0},
                   {D, 4560, 0},  {D, 4569, 0},    {DA, 4570, 3}, {DA, 4632, 3}, {I, 4590, 0},  {I, 4616, 0},
                   {I, 4618, 0},  {I, 4610, 0}}));
    ExpectStringRecords(f, s.m_strings, fix.name);
    ExpectBanisterRecords(f, s.m_banister, fix.name);
    ExpectFlightLimits(s.m_info.m_inner_fllim, s.m_info.m_outer_fllim, f, fix.name);
}

Seq SpiralSidePart(int posts)
{
    // Compared with SidePart, the spiral side part has no control-point array and writes 21520
    // where SidePart has 21420 to 21510. It also reorders 21080 and 21081 and stores 21160 and
    // 21161 as ints.
    return {{I, 21000, 0}, {I, 21010, 0}, {I, 21040, 0}, {D, 21060, 0}, {D, 21061, 0}, {D, 21070, 0},
            {D, 21071, 0}, {D, 21081, 0}, {D, 21080, 0}, {D, 21090, 0}, {D, 21100, 0}, {D, 21110, 0},
            {D, 21120, 0}, {I, 21130, 0}, {I, 21140, 0}, {I, 21150, 0}, {I, 21160, 0}, {I, 21161, 0},
            {D, 21170, 0}, {D, 21171, 0}, {D, 21190, 0}, {D, 21191, 0}, {D, 21192, 0}, {D, 21200, 0},
            {I, 21210, 0}, {D, 21220, 0}, {D, 21230, 0}, {I, 21240, 0}, {I, 21250, 0}, {I, 21260, 0},
            {D, 21300, 0}, {D, 21310, 0}, {D, 21320, 0}, {I, 21330, 0}, {D, 21340, 0}, {I, 21400, 0},
            {B, 21410, 64 * posts}, {I, 21520, 0}, {D, 21550, 0}, {D, 21551, 0}, {D, 21560, 0}, {D, 21561, 0},
            {D, 21570, 0}, {D, 21580, 0}, {D, 21581, 0}};
}

// The layout tag in the first int of every profile record of a byte array.
void ExpectTags(const Bytes& f, std::size_t head, int records, const std::string& what)
{
    // Profile records are 384 bytes each, starting at the first data record. For 3 records, the
    // tag is read at byte offsets 0, 384 and 768 of the 1152-byte array.
    for (int r = 0; r < records; ++r)
        EXPECT_EQ(I32(f, At(head + 1) + 384 * static_cast<std::size_t>(r)), 2210) << what << " record " << r;
}

TEST(ProjectFileRecords, SpiralStair)
{
    for (int c : {1, 2}) {
        const realstairs::SpiralCase fix = realstairs::SpiralCases()[static_cast<std::size_t>(c)];
        auto d = MakeDoc(realstairs::BuildSpiralStair(fix), KC_KIND_SPIRAL_STAIR);
        ASSERT_TRUE(d->doc->m_spiral_stair) << fix.name;
        const Bytes f = SaveBytes(*d->doc);
        const ACSpiralStair& s = *d->doc->m_spiral_stair;
        // The step count sizes the three per-step arrays, which are written only for a stair with
        // at least one step.
        const int m = s.m_steps.m_nsteps;
        // A spiral object has no stringers. It writes 11200 and 11100 right after 1024 and adds
        // the step structure 1056 after 1048.
        EXPECT_EQ(Sequence(f, FindStructAt(f, kObj)),
                  Join(Level(300), {{S, 1024, 0}, {I, 11200, 0}, {I, 11100, 0}, {S, 1032, 0}, {S, 1064, 0},
                                    {S, 1048, 0}, {S, 1056, 0}, {DA, 10210, 3}, {D, 10300, 0}, {DA, 10200, 3},
                                    {DA, 10202, 3}, {S, 2010, 0}}))
            << fix.name;
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1024, 0}})), (Seq{{I, 4096, 0}, {I, 4104, 0}, {I, 4112, 0}}));
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1032, 0}})), kOrigin);
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1064, 0}})),
                  (Seq{{I, 6200, 0}, {I, 6300, 0}, {I, 6301, 0}, {D, 6312, 0}, {D, 6316, 0}, {D, 6320, 0},
                       {D, 6324, 0}, {D, 6328, 0}, {D, 6332, 0}, {B, 6336, 384}, {I, 6340, 0}, {D, 6344, 0},
                       {I, 6348, 0}, {D, 6352, 0}, {I, 6356, 0}, {I, 6360, 0}, {D, 6364, 0}, {I, 6368, 0}}));
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1048, 0}})),
                  (Seq{{D, 4400, 0}, {DA, 4410, 3}, {DA, 4420, 3}, {DA, 4430, 2}, {I, 4450, 0}, {D, 4470, 0},
                       {D, 4480, 0}, {I, 4490, 0}, {D, 4510, 0}, {D, 4560, 0}, {DA, 4570, 3}}));
        Seq steps = {{DA, 5108, 3}, {B, 5124, 1152}, {I, 5200, 0}};
        if (m > 0)
            steps = Join(steps, {{IA, 5208, m}, {DA, 5232, m}, {DA, 5240, m}});
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {1056, 0}})), steps);
        // The spiral railing has fewer records than Banister() and only two side parts, instances
        // 0 and 1.
        Seq ban = {{I, 20000, 0},  {I, 20020, 0},  {IA, 20030, 2}, {IA, 20040, 2}, {DA, 20053, 2}, {DA, 20050, 2},
                   {DA, 20051, 2}, {DA, 20052, 2}, {DA, 20060, 2}, {DA, 20061, 2}, {DA, 20070, 2}, {DA, 20071, 2},
                   {DA, 20110, 2}, {IA, 20105, 2}, {B, 20200, 768}, {B, 20210, 768}, {B, 20220, 768},
                   {B, 20230, 768}, {B, 20240, 768}, {B, 20250, 768}, {IA, 20180, 2}, {B, 20260, 768},
                   {B, 20270, 768}, {S, 2020, 0}, {S, 2020, 1}};
        EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {2010, 0}})), ban) << fix.name;
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {2010, 0}, {2020, k}})),
                      SpiralSidePart(s.m_banister.m_sides[k].m_nposts))
                << fix.name << " side " << k;
        // The byte lengths give the record counts: 384 bytes is one profile, 1152 bytes is three,
        // and each 768-byte railing array is two.
        ExpectTags(f, FindKey(f, {{16, 0}, {1064, 0}}, 6336), 1, "construction profile");
        ExpectTags(f, FindKey(f, {{16, 0}, {1056, 0}}, 5124), 3, "standard steps");
        // Eight railing profile arrays, from key 20200 to 20270 in steps of 10, each hold two
        // tagged profiles.
        for (int key = 20200; key <= 20270; key += 10)
            ExpectTags(f, FindKey(f, {{16, 0}, {2010, 0}}, key), 2, "railing profile " + std::to_string(key));
        // The tag also reads 2210 in the model fields, not only in the saved bytes.
        EXPECT_EQ(s.m_constr.m_profile.m_reserved0, 2210);
        EXPECT_EQ(s.m_banister.m_prof_post[1].m_reserved0, 2210);
        ExpectFlightLimits(s.m_steps.m_inner_fllim, s.m_steps.m_outer_fllim, f, fix.name);
    }
}

// A spiral railing side with ends not bent into the slope keeps them under 21175, after the fill
// end offsets; a side without them stores the key not at all, as before they were kept.
TEST(ProjectFileRecords, SpiralSideEndsNotBent)
{
    const realstairs::SpiralCase fix = realstairs::SpiralCases()[1];
    auto d = MakeDoc(realstairs::BuildSpiralStair(fix), KC_KIND_SPIRAL_STAIR);
    ASSERT_TRUE(d->doc->m_spiral_stair);
    ACSpiralBanister& b = d->doc->m_spiral_stair->m_banister;
    // Only side 1 gets end bits. Side 0 keeps the layout without 21175, which shows the key
    // depends on each side's own mask.
    b.m_sides[1].m_bend_mask = 0x24;
    const Bytes f = SaveBytes(*d->doc);
    EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {2010, 0}, {2020, 0}})), SpiralSidePart(b.m_sides[0].m_nposts));
    Seq with = SpiralSidePart(b.m_sides[1].m_nposts);
    // The expected layout is SidePart's layout with 21175 placed directly after 21171.
    const auto after = std::find(with.begin(), with.end(), Seq::value_type{D, 21171, 0});
    ASSERT_NE(after, with.end());
    with.insert(after + 1, Seq::value_type{I, 21175, 0});
    EXPECT_EQ(Sequence(f, FindStructAt(f, {{16, 0}, {2010, 0}, {2020, 1}})), with);
    // The int value of record 21175, at byte 8 of its record, is the side's mask unchanged.
    EXPECT_EQ(I32(f, At(FindKey(f, {{16, 0}, {2010, 0}, {2020, 1}}, 21175)) + 8), 0x24);
}

TEST(ProjectFileRecords, FileLengthAndEmptyProject)
{
    auto d = MakeDoc(realstairs::BuildStair(realstairs::StairCases()[0]), KC_KIND_STAIR);
    // The directory name carries the process id, so concurrent test runs do not write to the same
    // file.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kc_layout_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::u16string path = (dir / "a.kc6").u16string();
    ASSERT_TRUE(KCSaveProject(*d->doc, path.c_str()).Ok());
    std::ifstream in(dir / "a.kc6", std::ios::binary);
    const Bytes f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(f.size(), 512u);
    // The length of the file on disk is the 512-byte header plus 16 bytes for each record that
    // ROOT spans. The span is read from ROOT's value at byte 520; for example, a span of 100 gives
    // 2112 bytes.
    EXPECT_EQ(f.size(), 512u + 16u * static_cast<std::size_t>(I32(f, 512 + 8)));
    // A save to disk that succeeds leaves the document marked as unmodified.
    EXPECT_EQ(d->doc->IsModified(), 0);

    // Without a model of the kind: header and an empty root.
    d->shell.m_app_type = KC_KIND_RECT_STAIR;
    // The kind is switched to rectangular while only a winding stair exists. The write still
    // succeeds and produces ROOT's begin and end records only, which is 32 bytes after the header.
    BCTreeFile tree;
    ASSERT_TRUE(KCWriteProject(*d->doc, tree).Ok());
    EXPECT_EQ(FileBytes(tree).size(), 512u + 32u);
    // The temporary directory is removed only if every assertion above passed.
    std::filesystem::remove_all(dir);
}

}  // namespace
