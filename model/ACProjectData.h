#pragma once
// Project and client texts of a stair: two blocks of fixed text fields that project files
// store as raw byte blocks (2208 and 2240 bytes of UTF-16 text).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/core/KCObject.h"

class ACProjectData : public KCObject {
public:
    static constexpr int FIELD_COUNT = 15;
    static constexpr std::size_t PROJECT_BLOCK_BYTES = 2208;
    static constexpr std::size_t OWNER_BLOCK_BYTES = 2240;

    // One text field of a block: where it starts and how many characters it holds
    // (terminator included).
    struct Field {
        char16_t* text;
        int capacity;
    };

    ACProjectData();
    ACProjectData(const ACProjectData&) = default;
    // Copies both blocks whole.
    ACProjectData& operator=(const ACProjectData&) = default;

    // The 15 fields of the project block / the client block, in slot order.
    void GetFieldTable1(Field table[FIELD_COUNT]);
    void GetFieldTable2(Field table[FIELD_COUNT]);

    // Empty slots 1 to 14 of one block (slot 0 is reserved and left alone).
    void ClearProject();
    void ClearOwner();

    // Writes a field through its table entry: at most capacity - 1 characters and a terminator.
    static void SetField(const Field& field, std::u16string_view text);

    // Raw blocks as project files store them (little-endian UTF-16).
    const std::uint8_t* ProjectBytes() const { return reinterpret_cast<const std::uint8_t*>(m_project); }
    const std::uint8_t* OwnerBytes() const { return reinterpret_cast<const std::uint8_t*>(m_owner); }
    // Reads a block of exactly the block's size; any other size is refused (0).
    int SetProjectBytes(const std::uint8_t* data, std::size_t size);
    int SetOwnerBytes(const std::uint8_t* data, std::size_t size);

private:
    char16_t m_project[PROJECT_BLOCK_BYTES / 2];
    char16_t m_owner[OWNER_BLOCK_BYTES / 2];
};
