#pragma once
// A growable list of records of one type, as the parts model keeps its member locations,
// members, cross sections, materials, cutouts, holes and marks.
//
// States: never set up (as constructed, after a failed Allocate: every field 0, Add refuses,
// GetAt answers null) and set up (after Allocate: room for 256 records, count 0). The list
// grows by 256 records whenever it is full; there is no removal: Allocate empties it, and
// Clear empties it keeping its storage, so that a list refilled again and again allocates
// only when it outgrows its largest filling. Slots beyond the count keep their last record
// (with whatever memory it owns) until an Add assigns the next record over it.
// Records are C++ objects, copied with their own copy assignment (never byte for byte), so a
// record that owns memory of its own keeps it sound.
//
// GetAt clamps its index into the records held: below 0 gives the first, at or beyond the
// count the last; a list that is not set up or holds no record gives null. An address stays
// valid until the next Add that grows the list, the next Allocate or the list's destruction.
//
// No operation throws: an exhausted allocation makes Allocate leave the list never set up and
// makes Add answer 0 with the list unchanged.

#include <algorithm>
#include <cstdint>
#include <new>

#include "parts/IDObject.h"

inline constexpr std::int32_t ID_LIST_GROWTH = 256;

template <class T>
class IDList : public IDObject {
public:
    IDList() = default;
    IDList(const IDList&) = delete;
    IDList& operator=(const IDList&) = delete;
    ~IDList() override { Free(); }

    // Empties the list and makes room for 256 records: 1, or 0 when memory is out (the list
    // is then never set up).
    int Allocate()
    {
        Free();
        T* data = new (std::nothrow) T[ID_LIST_GROWTH];
        if (!data)
            return 0;
        m_data = data;
        m_capacity = ID_LIST_GROWTH;
        m_element_size = static_cast<std::int32_t>(sizeof(T));
        return 1;
    }

    // Empties the list and keeps its room: 1, or as Allocate for a list that is not set up.
    int Clear()
    {
        if (!IsSetUp())
            return Allocate();
        m_count = 0;
        return 1;
    }

    // Appends a copy of the record: 1, or 0 with nothing changed (not set up, or no room could
    // be made).
    int Add(const T& record)
    {
        if (!IsSetUp())
            return 0;
        if (m_count >= m_capacity) {
            const std::int32_t capacity = m_capacity + ID_LIST_GROWTH;
            T* data = new (std::nothrow) T[capacity];
            if (!data)
                return 0;
            try {
                std::copy(m_data, m_data + m_count, data);
                data[m_count] = record;
            } catch (...) {
                delete[] data;
                return 0;
            }
            delete[] m_data;
            m_data = data;
            m_capacity = capacity;
            ++m_count;
            return 1;
        }
        try {
            m_data[m_count] = record;
        } catch (...) {
            return 0;
        }
        ++m_count;
        return 1;
    }

    // The record at the index clamped into the list; null when none is held.
    T* GetAt(std::int32_t index)
    {
        if (!IsSetUp() || m_count <= 0)
            return nullptr;
        return &m_data[std::clamp(index, 0, m_count - 1)];
    }
    const T* GetAt(std::int32_t index) const { return const_cast<IDList*>(this)->GetAt(index); }

    bool IsSetUp() const { return m_data && m_element_size != 0 && m_capacity != 0; }
    std::int32_t GetCount() const { return m_count; }

    std::int32_t m_count = 0;
    std::int32_t m_capacity = 0;
    std::int32_t m_element_size = 0;
    T* m_data = nullptr;

private:
    void Free()
    {
        delete[] m_data;
        m_data = nullptr;
        m_count = m_capacity = m_element_size = 0;
    }
};
