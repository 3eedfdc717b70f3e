// Header, tree check, stair type and the stair-level records shared by every stair kind.

#include "document/KIFileBuf.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "document/KIFBNode.h"
#include "document/KIFileKeys.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "model/ACProjectData.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"

namespace {

// KIFBWriteHeader writes these at bytes 0..11 and 12..19, and KIFBCheckHeader compares them; the
// product word is eight bytes with its terminator, of which the check compares only the seven
// letters.
constexpr std::int32_t kMagic[3] = {89, 77, 91};
constexpr char kProduct[8] = "KALVORN";
constexpr int kHeaderTextAt = 32;
// The header text fills the space after the fixed fields: with a 512-byte header, (512 - 32) / 2 =
// 240 UTF-16 units.
constexpr int kHeaderTextUnits = (BCTF_HEADER_SIZE - kHeaderTextAt) / 2;
constexpr int kStairTextBytes = 512;  // 256 UTF-16 units

// Gives day, month and year of the local calendar, or false when the clock or the conversion
// fails; tm_mon counts from 0 and tm_year from 1900, hence the corrections.
bool LocalDate(int& day, int& month, int& year)
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &tm))
        return false;
    day = tm.tm_mday;
    month = tm.tm_mon + 1;
    year = tm.tm_year + 1900;
    return true;
}

// Every header write asks this process-wide source; KIFBSetDateSource keeps it non-null, since
// KIFBWriteHeader calls it without a test.
KIFBDateSource g_date_source = LocalDate;

// Works in host byte order through memcpy, so the buffer position needs no alignment; GetI32 reads
// back what PutI32 wrote.
void PutI32(unsigned char* p, std::int32_t v) { std::memcpy(p, &v, sizeof v); }

std::int32_t GetI32(const unsigned char* p)
{
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The fixed text of a model: 256 units from the file, the last one forced to 0.
void TakeStairText(char16_t (&dst)[256], const unsigned char* bytes)
{
    // The 512 bytes are taken as they are, in host byte order; forcing the last unit to 0 keeps
    // the text terminated even when the file's 256 units hold no terminator.
    std::memcpy(dst, bytes, sizeof dst);
    dst[255] = 0;
}

// Every field of a project-data block ends with a terminator.
void TerminateFields(ACProjectData& data)
{
    // One table serves both field lists; a block taken from the file may lack terminators, and
    // zeroing each field's last unit keeps later text reads inside its capacity, while entries
    // without text or capacity are passed over.
    ACProjectData::Field table[ACProjectData::FIELD_COUNT];
    data.GetFieldTable1(table);
    for (const ACProjectData::Field& f : table)
        if (f.text && f.capacity > 0)
            f.text[f.capacity - 1] = 0;
    data.GetFieldTable2(table);
    for (const ACProjectData::Field& f : table)
        if (f.text && f.capacity > 0)
            f.text[f.capacity - 1] = 0;
}

}  // namespace

// Null restores LocalDate, so g_date_source is never null.
void KIFBSetDateSource(KIFBDateSource source) { g_date_source = source ? source : LocalDate; }

int KIFBWriteHeader(BCTreeFile& tree)
{
    unsigned char* b = tree.GetBuffer();
    const int size = tree.GetSize();
    // The size must be a whole number of 16-byte records, so the record area after the header ends
    // on a record boundary.
    if (!b || size < BCTF_HEADER_SIZE || size % BCTF_RECORD_SIZE != 0)
        return 0;
    // Zeroing first leaves bytes 28..31 and every header byte after the text at 0, and that 0
    // terminates the text.
    std::memset(b, 0, static_cast<std::size_t>(size));
    for (int i = 0; i < 3; ++i)
        PutI32(b + 4 * i, kMagic[i]);
    std::memcpy(b + 12, kProduct, 8);
    PutI32(b + 20, KIFB_FORMAT_MAJOR);
    PutI32(b + 24, KIFB_FORMAT_MINOR);
    PutI32(b + 28, 0);
    int day = 0, month = 0, year = 0;
    // A failed source may have set some of the three values; all three are reset so the header
    // reads 00.00.0000.
    if (!g_date_source(day, month, year))
        day = month = year = 0;
    char16_t text[kHeaderTextUnits] = {};
    FormatText(text, kHeaderTextUnits, u"DATE:%02d.%02d.%04d, ID: %d, KCF: %d.%d", day, month, year, 0,
               KIFB_FORMAT_MAJOR, KIFB_FORMAT_MINOR);
    // Each unit is stored low byte first whatever the host byte order, up to the first 0 unit or
    // 240 units.
    for (int k = 0; k < kHeaderTextUnits && text[k]; ++k) {
        b[kHeaderTextAt + 2 * k] = static_cast<unsigned char>(text[k] & 0xFF);
        b[kHeaderTextAt + 2 * k + 1] = static_cast<unsigned char>(text[k] >> 8);
    }
    // The record area is placed only after the header is complete; ROOT is opened last and left
    // open for the stair writers, and BeginStruct's result becomes this function's result.
    if (!tree.SetRecordArea())
        return 0;
    return tree.BeginStruct(KF_ROOT, 0);
}

int KIFBCheckHeader(BCTreeFile& tree, int& major, int& minor)
{
    const unsigned char* b = tree.GetBuffer();
    if (!b || tree.GetSize() < BCTF_HEADER_SIZE)
        return 0;
    for (int i = 0; i < 3; ++i)
        if (GetI32(b + 4 * i) != kMagic[i])
            return 0;
    // Only seven bytes are compared, so the terminator at byte 19 is not checked.
    if (std::memcmp(b + 12, kProduct, 7) != 0)
        return 0;
    // The version is only handed out; refusing a format is the caller's decision.
    major = GetI32(b + 20);
    minor = GetI32(b + 24);
    return tree.SetRecordArea();
}

int KIFBCheckTree(BCTreeFile& tree)
{
    const unsigned char* records = tree.GetRecords();
    const int capacity = tree.GetCapacity();
    // With nothing to walk, the check passes and the later ROOT lookup reports the file.
    if (!records || capacity <= 1)
        return 1;
    const unsigned char* root = tree.FindStruct(records, capacity, KF_ROOT, 0);
    if (!root)
        return tree.GetError() == BCTF_ERR_CORRUPT ? 0 : 1;
    const std::int64_t first = (root - records) / BCTF_RECORD_SIZE;
    const std::int64_t span = BCTreeFile::RecordVal(root);
    // Open structures: index of their end record and their key.
    struct Open {
        std::int64_t end;
        std::int32_t key;
    };
    // Accepts a structure head at `at` whose span s covers head, children and end record (so s >=
    // 2), and whose end record at at + s - 1 carries the head's key and lies before `limit`.
    // Example: with the parent's end record at 20, a child at 10 of span 10 ends at 19 and is
    // accepted; span 11 would end at 20 and is refused.
    auto opens = [&](std::int64_t at, std::int64_t limit, std::vector<Open>& stack) {
        const unsigned char* head = tree.GetRecord(static_cast<int>(at));
        const std::int64_t s = BCTreeFile::RecordVal(head);
        if (s < 2 || at + s > limit)
            return false;
        const unsigned char* end = tree.GetRecord(static_cast<int>(at + s - 1));
        if (BCTreeFile::RecordType(end) != BCTF_DT_END_STRUCT || BCTreeFile::RecordKey(end) != BCTreeFile::RecordKey(head))
            return false;
        stack.push_back({at + s - 1, BCTreeFile::RecordKey(head)});
        return true;
    };
    std::vector<Open> stack;
    // The root's span must fit between its index and the capacity; after that, the root's end
    // record bounds everything below it.
    if (span > capacity - first || !opens(first, capacity, stack))
        return 0;
    std::int64_t i = first + 1;
    // i grows on every pass, so the walk ends; it finishes when the root's end record is popped,
    // and each record in between is visited once or skipped as array data.
    while (!stack.empty()) {
        if (i == stack.back().end) {
            stack.pop_back();
            ++i;
            continue;
        }
        const unsigned char* rec = tree.GetRecord(static_cast<int>(i));
        const std::int32_t type = BCTreeFile::RecordType(rec);
        const std::int64_t limit = stack.back().end;  // a child ends before its parent's end record
        switch (type) {
        case BCTF_DT_BEGIN_STRUCT:
            if (!opens(i, limit, stack))
                return 0;
            ++i;
            break;
        case BC_DT_BYTE_ARRAY:
        case BCTF_DT_INT4_ARRAY:
        case BCTF_DT_DBL8_ARRAY: {
            const std::int64_t val = BCTreeFile::RecordVal(rec);
            const std::int32_t ext = BCTreeFile::RecordExt(rec);
            // ext is the element count and val the number of records the array occupies; the two
            // must agree through BCTFArrayRecords, and the array must end before the parent's end
            // record. Jumping over val records keeps array data from being taken for record heads.
            if (ext < 0 || val < 1 || BCTFArrayRecords(type, ext) != val || i + val > limit)
                return 0;
            i += val;
            break;
        }
        // Single-record values take one slot.
        default:
            ++i;
            break;
        }
    }
    return 1;
}

int KIFBReadStairType(BCTreeFile& tree)
{
    // These are raw lookups: ROOT is searched in the whole record area, and STAIR_OBJ only within
    // ROOT's span.
    const unsigned char* root = tree.FindStruct(tree.GetRecords(), tree.GetCapacity(), KF_ROOT, 0);
    const unsigned char* obj = root ? tree.FindStruct(root, BCTreeFile::RecordVal(root), KF_STAIR_OBJ, 0) : nullptr;
    if (!obj) {
        OutputErrorMessage(u"KIFBReadStairType 1");
        return -1;
    }
    int type = 0;
    if (!tree.ReadInt(obj, BCTreeFile::RecordVal(obj), KF_STAIR_TYPE, &type)) {
        OutputErrorMessage(u"KIFBReadStairType 2");
        return -1;
    }
    return type;
}

void KIFBDumpTree(BCTreeFile& tree)
{
    // The key names are installed first so the dump can print them.
    tree.SetKeyNames(ProjectFileKeyNames());
    tree.Dump();
}

// ---------------------------------------------------------------------------------------------
// The reader and writer object

void KIFileBuf::Start()
{
    // A reader object used for another operation starts without the previous result, label or 3D
    // values.
    m_result = 0;
    m_label[0] = 0;
    m_3d = KIFile3DData{};
}

int KIFileBuf::Fail(std::u16string_view label)
{
    // The label is copied into the 64-unit buffer; returning 0 lets each step end with return
    // Fail(...).
    KCCopyText(m_label, KIFB_LABEL_CAP, label);
    return 0;
}

template <class Stair>
int KIFileBuf::ReadStairLevel(Stair& stair, BCTreeFile& tree, KIFBNode& obj)
{
    // The spans this lookup walks are the ones KIFBCheckTree has already checked.
    const unsigned char* root = tree.FindStruct(tree.GetRecords(), tree.GetCapacity(), KF_ROOT, 0);
    if (!root)
        return Fail(u"ROOT");
    // obj is an out value: on 1 it holds STAIR_OBJ, from which the kind's reader continues.
    obj = KIFBNode(tree, root).Child(KF_STAIR_OBJ, 0);
    if (!obj.Valid())
        return Fail(u"STAIR");
    std::int32_t type = 0;
    // The type must be present, but its value is not compared here with the kind being read.
    if (!obj.Int(KF_STAIR_TYPE, type))
        return Fail(u"STAIR_TYPE");

    // The 3D view's values are collected; the load applies them once the whole read succeeded.
    m_3d.m_has_colors = obj.Ints(KF_OGL3D_COLORS, m_3d.m_colors, KIFB_3D_VALUES);
    m_3d.m_has_materials = obj.Ints(KF_OGL3D_MATERIALS, m_3d.m_materials, KIFB_3D_VALUES);
    m_3d.m_has_int_params = obj.Ints(KF_OGL3D_INT_PARAMS, m_3d.m_int_params, KIFB_3D_VALUES);
    tree.ClearError();

    // One buffer of the owner block's size serves both reads, and each block must be present at
    // its full size.
    std::vector<std::uint8_t> block(ACProjectData::OWNER_BLOCK_BYTES);
    if (obj.Bytes(KF_PRJDATA_PROJECT, block.data(), ACProjectData::PROJECT_BLOCK_BYTES) != 1)
        return Fail(u"PRJDATA 1");
    stair.m_prj_data.SetProjectBytes(block.data(), ACProjectData::PROJECT_BLOCK_BYTES);
    if (obj.Bytes(KF_PRJDATA_OWNER, block.data(), ACProjectData::OWNER_BLOCK_BYTES) != 1)
        return Fail(u"PRJDATA 2");
    stair.m_prj_data.SetOwnerBytes(block.data(), ACProjectData::OWNER_BLOCK_BYTES);
    // This runs only after both blocks are in place, so every field of both tables gets its
    // terminator.
    TerminateFields(stair.m_prj_data);

    unsigned char text[kStairTextBytes];
    // Name and second text are optional: a missing or shorter array gives a fixed text and its
    // error is cleared, while a longer one gives its first 512 bytes.
    if (obj.Bytes(KF_STAIR_NAME, text, kStairTextBytes) == 1) {
        TakeStairText(stair.m_name, text);
    } else {
        stair.SetName(u"UNNAMED LOADED STAIR");
        tree.ClearError();
    }
    if (obj.Bytes(KF_STAIR_SYS_INFO, text, kStairTextBytes) == 1) {
        TakeStairText(stair.m_sys_info, text);
    } else {
        stair.SetSysInfo(u"NO SYS INFO FOUND");
        tree.ClearError();
    }
    std::int32_t count = 0;
    if (!obj.Int(KF_NBANISTERS, count)) {
        count = 0;
        tree.ClearError();
    }
    // Any stored count other than 0, for example 3 or -1, becomes 1; a count of 0 leaves the
    // railing to be created fresh by KIFBReadRailingOf.
    stair.m_nbanisters = count != 0 ? 1 : 0;
    return 1;
}

template <class Stair>
int KIFileBuf::WriteStairLevel(Stair& stair, BCTreeFile& tree, int type, const KIFile3DData& data,
                               std::u16string_view version)
{
    // Only this failure is reported here; the writes below leave theirs to the error word that
    // FinishWrite tests.
    if (!tree.BeginStruct(KF_STAIR_OBJ, 0))
        return 0;
    tree.WriteInt(KF_STAIR_TYPE, type);
    tree.WriteIntArray(KF_OGL3D_COLORS, data.m_colors, KIFB_3D_VALUES);
    tree.WriteIntArray(KF_OGL3D_MATERIALS, data.m_materials, KIFB_3D_VALUES);
    tree.WriteIntArray(KF_OGL3D_INT_PARAMS, data.m_int_params, KIFB_3D_VALUES);
    tree.WriteByteArray(KF_PRJDATA_PROJECT, stair.m_prj_data.ProjectBytes(),
                        static_cast<int>(ACProjectData::PROJECT_BLOCK_BYTES));
    tree.WriteByteArray(KF_PRJDATA_OWNER, stair.m_prj_data.OwnerBytes(),
                        static_cast<int>(ACProjectData::OWNER_BLOCK_BYTES));
    // The 256-unit arrays are written raw, 512 bytes in host byte order, which is the size the
    // reader requires before TakeStairText.
    tree.WriteByteArray(KF_STAIR_NAME, stair.m_name, kStairTextBytes);
    // The model's second text is overwritten with the version before it is written, and it keeps
    // the version after the save.
    stair.SetSysInfo(version);
    tree.WriteByteArray(KF_STAIR_SYS_INFO, stair.m_sys_info, kStairTextBytes);
    tree.WriteInt(KF_NBANISTERS, stair.m_nbanisters);
    return 1;
}

int KIFileBuf::FinishWrite(BCTreeFile& tree)
{
    // With the error word set, STAIR_OBJ stays open and the save fails here.
    if (tree.GetError() != BCTF_ERR_NONE) {
        KCNotifyUser(u"OnSaveDocument: m_bctf_error");
        return 0;
    }
    if (!tree.EndStruct(KF_STAIR_OBJ, 0)) {
        KCNotifyUser(u"OnSaveDocument 3");
        return 0;
    }
    return 1;
}

// The templates are defined in this file, so each stair model needs its instantiation here for the
// kind readers and writers to link.
template int KIFileBuf::ReadStairLevel(ACStair&, BCTreeFile&, KIFBNode&);
template int KIFileBuf::ReadStairLevel(ACRectStair&, BCTreeFile&, KIFBNode&);
template int KIFileBuf::ReadStairLevel(ACSpiralStair&, BCTreeFile&, KIFBNode&);
template int KIFileBuf::WriteStairLevel(ACStair&, BCTreeFile&, int, const KIFile3DData&, std::u16string_view);
template int KIFileBuf::WriteStairLevel(ACRectStair&, BCTreeFile&, int, const KIFile3DData&, std::u16string_view);
template int KIFileBuf::WriteStairLevel(ACSpiralStair&, BCTreeFile&, int, const KIFile3DData&, std::u16string_view);
