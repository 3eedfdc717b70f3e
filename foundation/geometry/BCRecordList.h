#pragma once
// Fixed-capacity record lists owned by the geometry value classes (a pointer, a count and a
// capacity). Copying gives the target the source's capacity and all of its records.
//
// A list may keep its buffer in a BCRecordStore: the store owns the memory and knows its real
// size (its room), while the list's pointer and capacity stay what callers see. The pointer is
// then null or the store's buffer; a pointer set from outside to a buffer of its own (of exactly
// the capacity) is owned through the pointer, as before. Emptying a list keeps
// the store's buffer, and a later list that fits into it takes it over in place of a new
// allocation, so that an object emptied and refilled again and again allocates only once.

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

template <class T>
void BCFreeRecordList(T*& list, std::int32_t& count, std::int32_t& cap) noexcept
{
    delete[] list;
    list = nullptr;
    count = 0;
    cap = 0;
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

// Room a store keeps for reuse whatever the next list asks for; a larger buffer is kept only for
// a list that fills at least half of it.
inline constexpr std::int32_t BC_RECORD_KEEP_ROOM = 256;

template <class T>
struct BCRecordStore {
    T* data = nullptr;
    std::int32_t room = 0;

    BCRecordStore() = default;
    BCRecordStore(const BCRecordStore&) = delete;
    BCRecordStore& operator=(const BCRecordStore&) = delete;
    ~BCRecordStore() { Free(); }

    void Free() noexcept
    {
        delete[] data;
        data = nullptr;
        room = 0;
    }
    // Forgets the buffer without freeing it (raw storage being put into the constructed state).
    void Forget() noexcept
    {
        data = nullptr;
        room = 0;
    }
    void Swap(BCRecordStore& other) noexcept
    {
        std::swap(data, other.data);
        std::swap(room, other.room);
    }
};

// Empties the list: a buffer of its own is freed, the store's stays for reuse (unless trim and
// it is larger than the room kept anyway).
template <class T>
void BCDropRecordList(T*& list, std::int32_t& count, std::int32_t& cap, BCRecordStore<T>& store, bool trim) noexcept
{
    if (list && list != store.data)
        delete[] list;
    list = nullptr;
    count = 0;
    cap = 0;
    if (trim && store.room > BC_RECORD_KEEP_ROOM)
        store.Free();
}

// Frees the list and everything its store holds.
template <class T>
void BCFreeRecordList(T*& list, std::int32_t& count, std::int32_t& cap, BCRecordStore<T>& store) noexcept
{
    BCDropRecordList(list, count, cap, store, false);
    store.Free();
}

// The store's buffer made ready for n records (n > 0), allocated anew only when the buffer is
// missing, too small or much too large. fresh: the n records as constructed; otherwise the
// caller writes all n. Null when memory runs out (the store is then empty).
template <class T>
T* BCTakeRecordRoom(BCRecordStore<T>& store, std::int32_t n, bool fresh)
{
    if (n <= 0)
        return nullptr;
    if (store.data && n <= store.room && (store.room <= BC_RECORD_KEEP_ROOM || store.room / 2 <= n)) {
        if (fresh)
            std::fill_n(store.data, n, T{});
        return store.data;
    }
    store.Free();
    store.data = new (std::nothrow) T[static_cast<std::size_t>(n)]();
    store.room = store.data ? n : 0;
    return store.data;
}

// The list becomes n records as constructed with capacity n (n <= 0, or memory out: no list).
template <class T>
void BCAllocRecordList(T*& list, std::int32_t& count, std::int32_t& cap, BCRecordStore<T>& store, std::int32_t n)
{
    BCDropRecordList(list, count, cap, store, n <= 0);
    list = BCTakeRecordRoom(store, n, true);
    cap = list ? n : 0;
}

// BCCopyRecordList for a list with a store: the target's buffer is reused when it is large
// enough, and a source without a list leaves it in the store.
template <class T>
bool BCCopyRecordList(T*& list, std::int32_t& count, std::int32_t& cap, BCRecordStore<T>& store, const T* src,
                      std::int32_t src_count, std::int32_t src_cap)
{
    if (!src || src_cap <= 0) {
        BCDropRecordList(list, count, cap, store, true);
        return true;
    }
    if (!list || cap != src_cap) {
        BCDropRecordList(list, count, cap, store, false);
        list = BCTakeRecordRoom(store, src_cap, false);
        if (!list)
            return false;
        cap = src_cap;
    }
    std::copy(src, src + src_cap, list);
    count = src_count;
    return true;
}

// Copies src (count and capacity as given) into a list without a store. The list is
// reallocated only when the capacities differ; a source without a list empties the target.
// When memory runs out the target is left empty and false returned.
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
