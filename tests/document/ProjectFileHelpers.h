#pragma once
// Helpers of the project-file tests: a document of one kind with a fixed date and version text,
// its saved bytes, and edits of a saved file by structure path and key.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/KCProjectFile.h"
#include "document/KIFileKeys.h"
#include "tests/document/DocFixture.h"

namespace projtest {

using Bytes = std::vector<unsigned char>;

inline bool FixedDate(int& d, int& m, int& y)
{
    d = 1;
    m = 2;
    y = 2024;
    return true;
}

inline bool NoDate(int&, int&, int&) { return false; }

inline std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The bytes of the file a tree holds after its root was closed.
inline Bytes FileBytes(const BCTreeFile& tree)
{
    const int span = BCTreeFile::RecordVal(tree.GetRecords());
    const unsigned char* b = tree.GetBuffer();
    return Bytes(b, b + BCTF_HEADER_SIZE + BCTF_RECORD_SIZE * span);
}

// Saves the document's current stair into bytes.
inline Bytes SaveBytes(CKalvornDoc& doc)
{
    KIFBSetDateSource(FixedDate);
    BCTreeFile tree;
    const KCProjectFileResult r = KCWriteProject(doc, tree);
    EXPECT_TRUE(r.Ok()) << static_cast<int>(r.m_case);
    return r.Ok() ? FileBytes(tree) : Bytes();
}

inline std::int32_t I32(const Bytes& f, std::size_t at)
{
    std::int32_t v;
    std::memcpy(&v, f.data() + at, 4);
    return v;
}

inline void PutI32(Bytes& f, std::size_t at, std::int32_t v) { std::memcpy(f.data() + at, &v, 4); }

// Byte offset of the record `index` of the record area.
inline std::size_t At(std::size_t index) { return BCTF_HEADER_SIZE + BCTF_RECORD_SIZE * index; }

// The records of one structure of a sound file.
struct Rec {
    std::int32_t type, key, val, ext;
    std::size_t index;  // in the record area
};

// The direct children of the structure whose head is record `head`.
inline std::vector<Rec> Children(const Bytes& f, std::size_t head)
{
    std::vector<Rec> out;
    const std::size_t end = head + static_cast<std::size_t>(I32(f, At(head) + 8)) - 1;
    std::size_t i = head + 1;
    while (i < end) {
        const std::size_t a = At(i);
        const Rec r{I32(f, a), I32(f, a + 4), I32(f, a + 8), I32(f, a + 12), i};
        out.push_back(r);
        const bool span = r.type == BCTF_DT_BEGIN_STRUCT || r.type == BC_DT_BYTE_ARRAY ||
                          r.type == BCTF_DT_INT4_ARRAY || r.type == BCTF_DT_DBL8_ARRAY;
        i += span ? static_cast<std::size_t>(r.val) : 1;
    }
    return out;
}

// The structure at a path of (key, instance) pairs below ROOT (ROOT itself for an empty path):
// its head record index, or SIZE_MAX.
inline std::size_t FindStructAt(const Bytes& f, std::initializer_list<std::pair<int, int>> path)
{
    std::size_t head = 0;
    for (const auto& [key, instance] : path) {
        std::size_t found = SIZE_MAX;
        for (const Rec& r : Children(f, head))
            if (r.type == BCTF_DT_BEGIN_STRUCT && r.key == key && r.ext == instance) {
                found = r.index;
                break;
            }
        if (found == SIZE_MAX)
            return SIZE_MAX;
        head = found;
    }
    return head;
}

inline const std::initializer_list<std::pair<int, int>> kObj = {{KF_STAIR_OBJ, 0}};

// The first direct child with `key` of the structure at `path`: its record index, or SIZE_MAX.
inline std::size_t FindKey(const Bytes& f, std::initializer_list<std::pair<int, int>> path, int key)
{
    const std::size_t head = FindStructAt(f, path);
    if (head == SIZE_MAX)
        return SIZE_MAX;
    for (const Rec& r : Children(f, head))
        if (r.key == key)
            return r.index;
    return SIZE_MAX;
}

// Field offsets of a record: 0 type, 4 key, 8 val (or the double), 12 ext.
inline void SetField(Bytes& f, std::size_t index, int field, std::int32_t v) { PutI32(f, At(index) + field, v); }
inline void SetDouble(Bytes& f, std::size_t index, double v) { std::memcpy(f.data() + At(index) + 8, &v, 8); }
// Element k of the array whose head is record `index`, of element size 4 or 8.
inline void SetArrayInt(Bytes& f, std::size_t index, int k, std::int32_t v) { PutI32(f, At(index + 1) + 4 * k, v); }
inline void SetArrayDouble(Bytes& f, std::size_t index, int k, double v)
{
    std::memcpy(f.data() + At(index + 1) + 8 * k, &v, 8);
}

// A key no reader asks for.
inline constexpr int kUnusedKey = 31999;

// The (type, key, count) sequence of a structure's children: count is the element count of
// arrays, the instance of structures, 0 for values.
using Seq = std::vector<std::tuple<int, int, int>>;
inline Seq Sequence(const Bytes& f, std::size_t head)
{
    Seq s;
    for (const Rec& r : Children(f, head))
        s.emplace_back(r.type, r.key, r.type == BCTF_DT_INT4 || r.type == BCTF_DT_DBL8 ? 0 : r.ext);
    return s;
}

}  // namespace projtest

namespace projtest {

// A document whose current stair is `model`, with 3D values set in the shell.
struct DocWith {
    doctest::FakeShell shell;
    std::unique_ptr<CKalvornDoc> doc;
};

template <class Model>
std::unique_ptr<DocWith> MakeDoc(std::unique_ptr<Model> model, int kind)
{
    auto d = std::make_unique<DocWith>();
    d->shell.m_app_type = kind;
    for (int i = 0; i < KC_3D_TABLE_SIZE; ++i) {
        d->shell.m_ogl_color[i] = 0x102030 + i;
        d->shell.m_ogl_material[i] = 40 + i;
        d->shell.m_ogl_int_params[i] = 7 * i;
    }
    d->doc = std::make_unique<CKalvornDoc>(&d->shell);
    if (model)
        d->doc->ReplaceStair(std::move(model));
    d->shell.m_events.clear();
    return d;
}

}  // namespace projtest

namespace projtest {

// Renames the record at `index` (a structure together with its end record).
inline void Rename(Bytes& f, std::size_t index, int key)
{
    if (I32(f, At(index)) == BCTF_DT_BEGIN_STRUCT)
        SetField(f, index + static_cast<std::size_t>(I32(f, At(index) + 8)) - 1, 4, key);
    SetField(f, index, 4, key);
}

// Gives the array at `index` a smaller element count; records it no longer uses become records
// of no type.
inline void ShortenArray(Bytes& f, std::size_t index, int n)
{
    const std::int32_t type = I32(f, At(index));
    const std::int32_t old_val = I32(f, At(index) + 8);
    const std::int32_t val = static_cast<std::int32_t>(BCTFArrayRecords(type, n));
    SetField(f, index, 12, n);
    SetField(f, index, 8, val);
    for (std::int32_t r = val; r < old_val; ++r)
        std::memset(f.data() + At(index + static_cast<std::size_t>(r)), 0, BCTF_RECORD_SIZE);
}

}  // namespace projtest
