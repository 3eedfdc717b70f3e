#pragma once
// Owner of all drawing blocks of one stair, of the style records their objects point to and
// of plain records its users fill. Each list holds at most 1024 entries, allocated once:
// further entries are refused with null. Clear destroys everything the lists hold and keeps
// the lists for the next build.

#include <cstddef>
#include <cstdint>

#include "foundation/file/BCDrawBlock.h"

inline constexpr int BC_DRAW_REGISTRY_CAP = 1024;

class BCDrawRegistry {
public:
    BCDrawRegistry();
    BCDrawRegistry(const BCDrawRegistry&) = delete;
    BCDrawRegistry& operator=(const BCDrawRegistry&) = delete;
    virtual ~BCDrawRegistry();

    // A new block of kind 2 with the name cut to 31 bytes; null when 1024 are held or memory
    // is out.
    BCDrawBlock* AddBlock(const char* name);
    // A new style record of colour 7 (or the given colour) and the given size; null as above.
    BCDrawStyle* AddStyle(float size);
    BCDrawStyle* AddColorStyle(std::int32_t color, float size);
    // A new zeroed plain record of the given size for the users' own data; null as above.
    void* AddRecord(std::size_t bytes);
    void Clear();

    int GetBlockCount() const { return m_block_count; }
    BCDrawBlock* GetBlock(int i) const { return i >= 0 && i < m_block_count ? m_blocks[i] : nullptr; }
    int GetStyleCount() const { return m_style_count; }
    int GetRecordCount() const { return m_record_count; }

    std::int32_t m_block_count = 0;
    std::int32_t m_block_cap = 0;
    BCDrawBlock** m_blocks = nullptr;
    std::int32_t m_style_count = 0;
    std::int32_t m_style_cap = 0;
    BCDrawStyle** m_styles = nullptr;
    std::int32_t m_record_count = 0;
    std::int32_t m_record_cap = 0;
    void** m_records = nullptr;
};
