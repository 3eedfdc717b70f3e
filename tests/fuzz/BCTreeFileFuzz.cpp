// Feeds arbitrary bytes through the project-file load path: load from memory, header check,
// lookups of every kind, and the dump. Nothing may crash, hang or read outside the buffer.

#include <cstddef>
#include <cstdint>

#include "foundation/file/BCTreeFile.h"
#include "foundation/core/KCOutput.h"
#include "tests/common/TestTreeFile.h"

namespace {

// Keeps no lines: the dump's formatting runs, its output is dropped.
class NullSink : public KCOutputSink {
public:
    void AppendLine(KCOutputList, std::u16string_view) override {}
    void ClearList(KCOutputList) override {}
};

void LookEverywhere(BCTreeFile& tree, const unsigned char* first, int count)
{
    int v;
    double d;
    std::int32_t ints[32];
    double dbls[16];
    unsigned char bytes[256];
    for (int key : {1, 16, 3000, 3103, 4000, 10300, 10210, 1048, 4590, 0, -1}) {
        tree.ReadInt(first, count, key, &v);
        tree.ReadDouble(first, count, key, &d);
        tree.ReadIntArray(first, count, key, ints, 32);
        tree.ReadDoubleArray(first, count, key, dbls, 16);
        tree.ReadByteArray(first, count, key, bytes, 256);
        for (int instance : {0, 1, 2, 3})
            tree.FindStruct(first, count, key, instance);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static NullSink sink;
    KCSetOutputSink(&sink);
    KCSetOutputEnabled(1);

    BCTreeFile tree;
    tree.SetKeyNames(kctest::kTestKeyNames);
    if (tree.LoadFromMemory(data, size) != 0)
        return 0;
    if (!kctest::CheckTestHeader(tree) && !tree.SetRecordArea())
        return 0;
    tree.Dump();

    // The path the document takes, then every structure of the first records with the span it
    // claims for itself.
    const unsigned char* root = tree.FindStruct(tree.GetRecords(), tree.GetCapacity(), kctest::kRootKey, 0);
    if (root) {
        LookEverywhere(tree, root, BCTreeFile::RecordVal(root));
        if (const unsigned char* obj = tree.FindStruct(root, BCTreeFile::RecordVal(root), 16, 0))
            LookEverywhere(tree, obj, BCTreeFile::RecordVal(obj));
    }
    for (int i = 0; i < tree.GetCapacity() && i < 64; ++i) {
        const unsigned char* rec = tree.GetRecord(i);
        LookEverywhere(tree, rec, BCTreeFile::RecordVal(rec));
    }
    LookEverywhere(tree, tree.GetRecords(), tree.GetCapacity());
    return 0;
}
