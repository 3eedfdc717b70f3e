/*
 * Gives typed, checked read access to a struct inside a BCTreeFile. A KIFBNode points at a
 * struct's head, Child finds a nested struct by key and instance, and the scalar and array getters
 * read keys within it. Each getter returns 1 on success and 0 when the node is invalid or the key
 * can't be read; the double getters also return -1 for a value that is present but not finite.
 * Values pass through a local buffer and reach the caller only on success. KIFBReadSeq chains
 * optional reads behind a sticky ok flag, filling in defaults and clearing the tree error for
 * absent keys.
 */
#include "document/KIFBNode.h"

#include <cmath>
#include <cstring>
#include <vector>

KIFBNode KIFBNode::Child(int key, int instance) const
{
    if (!Valid())
        return {};
    const unsigned char* head = m_tree->FindStruct(m_first, m_count, key, instance);
    // A match at the node's own head is rejected, so a child is never the node itself.
    if (!head || head == m_first)
        return {};
    return KIFBNode(*m_tree, head);
}

int KIFBNode::Int(int key, std::int32_t& value) const
{
    int v = 0;
    if (!Valid() || !m_tree->ReadInt(m_first, m_count, key, &v))
        return 0;
    value = v;
    return 1;
}

int KIFBNode::Dbl(int key, double& value) const
{
    double v = 0.0;
    if (!Valid() || !m_tree->ReadDouble(m_first, m_count, key, &v))
        return 0;
    // Returning -1 keeps a corrupt value apart from a missing one (0); readers use this to default
    // only missing keys and fail on bad ones.
    if (!std::isfinite(v))
        return -1;
    value = v;
    return 1;
}

int KIFBNode::Ints(int key, std::int32_t* values, int n) const
{
    if (!Valid() || n < 0)
        return 0;
    std::vector<std::int32_t> v(static_cast<std::size_t>(n) + 1);
    if (!m_tree->ReadIntArray(m_first, m_count, key, v.data(), n))
        return 0;
    if (n > 0)
        std::memcpy(values, v.data(), sizeof(std::int32_t) * static_cast<std::size_t>(n));
    return 1;
}

int KIFBNode::Dbls(int key, double* values, int n) const
{
    if (!Valid() || n < 0)
        return 0;
    std::vector<double> v(static_cast<std::size_t>(n) + 1);
    if (!m_tree->ReadDoubleArray(m_first, m_count, key, v.data(), n))
        return 0;
    // Checked before the copy, so a single NaN or infinity leaves the whole caller array
    // unchanged.
    if (!KIFBAllFinite(v.data(), n))
        return -1;
    if (n > 0)
        std::memcpy(values, v.data(), sizeof(double) * static_cast<std::size_t>(n));
    return 1;
}

int KIFBNode::Bytes(int key, void* bytes, int n) const
{
    if (!Valid() || n < 0)
        return 0;
    std::vector<unsigned char> v(static_cast<std::size_t>(n) + 1);
    if (!m_tree->ReadByteArray(m_first, m_count, key, v.data(), n))
        return 0;
    if (n > 0)
        std::memcpy(bytes, v.data(), static_cast<std::size_t>(n));
    return 1;
}

bool KIFBAllFinite(const double* values, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

bool KIFBRecordsFinite(const void* bytes, int count, int record_size, int first_double, int ndoubles)
{
    const auto* b = static_cast<const unsigned char*>(bytes);
    for (int r = 0; r < count; ++r)
        for (int k = 0; k < ndoubles; ++k) {
            double d;
            // Records are read with memcpy at byte offsets, so no alignment is assumed; the
            // doubles of a record are taken as 8 bytes apart from first_double on.
            std::memcpy(&d, b + static_cast<std::ptrdiff_t>(r) * record_size + first_double + 8 * k, sizeof d);
            if (!std::isfinite(d))
                return false;
        }
    return true;
}

// ---------------------------------------------------------------------------------------------

#include "document/KIFBProfiles.h"

void KIFBReadSeq::Absent() { m_node.Tree().ClearError(); }

void KIFBReadSeq::Profiles(int key, ProfileRecord* p, int n, bool keep)
{
    // Once a read has failed, ok stays false and every later call in the sequence does nothing.
    if (!ok)
        return;
    const int r = KIFBReadProfiles(m_node, key, p, n);
    // With keep, an absent profile (0) is accepted and its error cleared; without keep only 1
    // passes.
    ok = r == 1 || (keep && r == 0);
    if (r == 0 && keep)
        Absent();
}

void KIFBReadSeq::OptInt(int key, std::int32_t& v, std::int32_t dflt)
{
    if (ok && m_node.Int(key, v) != 1) {
        v = dflt;
        Absent();
    }
}

void KIFBReadSeq::OptDbl(int key, double& v, double dflt)
{
    if (!ok)
        return;
    const int r = m_node.Dbl(key, v);
    // A non-finite value clears ok and leaves v as it was; only absence takes the default.
    ok = r >= 0;
    if (r == 0) {
        v = dflt;
        Absent();
    }
}

void KIFBReadSeq::OptInts(int key, std::int32_t* v, int n, std::int32_t dflt)
{
    if (ok && m_node.Ints(key, v, n) != 1) {
        for (int i = 0; i < n; ++i)
            v[i] = dflt;
        Absent();
    }
}

void KIFBReadSeq::OptDbls(int key, double* v, int n, double dflt)
{
    if (!ok)
        return;
    const int r = m_node.Dbls(key, v, n);
    ok = r >= 0;
    if (r == 0) {
        for (int i = 0; i < n; ++i)
            v[i] = dflt;
        Absent();
    }
}
