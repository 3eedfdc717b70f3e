#pragma once
// One structure of a loaded project tree, for the project file readers: lookups of its direct
// children that write their result only when the whole value was read and is sound. Every
// lookup answers 1 (read), 0 (absent, another type, or an array shorter than asked) or -1
// (present with a double that is not finite); the destination is left alone unless 1.
// The spans were checked by KIFBCheckTree before any lookup.

#include <cstdint>

#include "foundation/file/BCTreeFile.h"

struct ProfileRecord;

class KIFBNode {
public:
    KIFBNode() = default;
    KIFBNode(BCTreeFile& tree, const unsigned char* head)
        : m_tree(&tree), m_first(head), m_count(head ? BCTreeFile::RecordVal(head) : 0)
    {
    }

    bool Valid() const { return m_tree && m_first; }
    BCTreeFile& Tree() const { return *m_tree; }

    // The child structure of that key and instance (invalid when absent).
    KIFBNode Child(int key, int instance) const;

    int Int(int key, std::int32_t& value) const;
    int Dbl(int key, double& value) const;
    int Ints(int key, std::int32_t* values, int n) const;
    int Dbls(int key, double* values, int n) const;
    // Exactly n bytes (a longer array gives its first n).
    int Bytes(int key, void* bytes, int n) const;

private:
    BCTreeFile* m_tree = nullptr;
    const unsigned char* m_first = nullptr;
    int m_count = 0;
};

// Each double of the span is finite.
bool KIFBAllFinite(const double* values, int n);
// The doubles inside a 64-byte post, control or stringer point record (bytes 16..63), or a
// profile record (bytes 32..127), are finite; `bytes` holds `count` records.
bool KIFBRecordsFinite(const void* bytes, int count, int record_size, int first_double, int ndoubles);

// A run of lookups in one structure that stops at the first failure: required values must be
// there and sound; optional values take their default when absent (the error word is cleared
// then) and fail only when present but not finite. `ok` tells whether everything so far held.
class KIFBReadSeq {
public:
    explicit KIFBReadSeq(const KIFBNode& node) : m_node(node), ok(node.Valid()) {}

    void Int(int key, std::int32_t& v) { ok = ok && m_node.Int(key, v) == 1; }
    void Dbl(int key, double& v) { ok = ok && m_node.Dbl(key, v) == 1; }
    void Ints(int key, std::int32_t* v, int n) { ok = ok && m_node.Ints(key, v, n) == 1; }
    void Dbls(int key, double* v, int n) { ok = ok && m_node.Dbls(key, v, n) == 1; }
    // Profile records (KIFBProfiles.h); `keep` leaves them unchanged when absent.
    void Profiles(int key, ProfileRecord* p, int n, bool keep = false);

    void OptInt(int key, std::int32_t& v, std::int32_t dflt);
    void OptDbl(int key, double& v, double dflt);
    void OptInts(int key, std::int32_t* v, int n, std::int32_t dflt);
    void OptDbls(int key, double* v, int n, double dflt);

private:
    void Absent();
    const KIFBNode& m_node;

public:
    bool ok;
};
