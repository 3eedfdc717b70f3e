#pragma once
// Fixed-capacity record lists owned by the geometry value classes (a pointer, a count and a
// capacity). Copying gives the target the source's capacity and all of its records.

#include <algorithm>
#include <cstdint>
#include <new>

template <class T>
void BCFreeRecordList(T*& list, std::int32_t& count, std::int32_t& cap) noexcept
{
    delete[] list;
    list = nullptr;
    count = 0;
    cap = 0;
}

// Copies src (count and capacity as given) into list. The list is reallocated only when the
// capacities differ; a source without a list empties the target. When memory runs out the
// target is left empty and false returned.
template <class T>
bool BCCopyRecordList(T*& list, std::int32_t& count, std::int32_t& cap, const T* src, std::int32_t src_count,
                      std::int32_t src_cap)
{
    if (!src || src_cap <= 0) {
        BCFreeRecordList(list, count, cap);
        return true;
    }
    if (!list || cap != src_cap) {
        BCFreeRecordList(list, count, cap);
        list = new (std::nothrow) T[static_cast<std::size_t>(src_cap)]();
        if (!list)
            return false;
        cap = src_cap;
    }
    std::copy(src, src + src_cap, list);
    count = src_count;
    return true;
}

// Takes over the source's list, leaving the source empty.
template <class T>
void BCMoveRecordList(T*& list, std::int32_t& count, std::int32_t& cap, T*& src, std::int32_t& src_count,
                      std::int32_t& src_cap) noexcept
{
    if (&list == &src)
        return;
    BCFreeRecordList(list, count, cap);
    list = src;
    count = src_count;
    cap = src_cap;
    src = nullptr;
    src_count = 0;
    src_cap = 0;
}
