/*
 * Keeps three tables of pointers: to blocks, to style records and to raw zeroed records. The
 * constructor allocates each table once. Each Add method creates one object, stores its pointer in
 * the next free slot and returns it. Clear destroys every stored object but keeps the tables for
 * reuse. A table that could not be allocated keeps capacity 0, so every Add of that kind returns
 * null.
 */
#include "foundation/file/BCDrawRegistry.h"

#include <cstring>
#include <new>

BCDrawRegistry::BCDrawRegistry()
{
    m_blocks = new (std::nothrow) BCDrawBlock*[BC_DRAW_REGISTRY_CAP];
    m_block_cap = m_blocks ? BC_DRAW_REGISTRY_CAP : 0;
    m_styles = new (std::nothrow) BCDrawStyle*[BC_DRAW_REGISTRY_CAP];
    m_style_cap = m_styles ? BC_DRAW_REGISTRY_CAP : 0;
    m_records = new (std::nothrow) void*[BC_DRAW_REGISTRY_CAP];
    m_record_cap = m_records ? BC_DRAW_REGISTRY_CAP : 0;
}

BCDrawRegistry::~BCDrawRegistry()
{
    // Clear must run while the tables still exist, since it reads the stored pointers to delete
    // them.
    Clear();
    delete[] m_blocks;
    delete[] m_styles;
    delete[] m_records;
    m_blocks = nullptr;
    m_styles = nullptr;
    m_records = nullptr;
    m_block_cap = m_style_cap = m_record_cap = 0;
}

void BCDrawRegistry::Clear()
{
    for (int i = 0; i < m_block_count; ++i)
        delete m_blocks[i];
    for (int i = 0; i < m_style_count; ++i)
        delete m_styles[i];
    // Records come from ::operator new in AddRecord, so they are released with the matching
    // ::operator delete, and no destructor runs.
    for (int i = 0; i < m_record_count; ++i)
        ::operator delete(m_records[i]);
    m_block_count = m_style_count = m_record_count = 0;
}

BCDrawBlock* BCDrawRegistry::AddBlock(const char* name)
{
    if (m_block_count >= m_block_cap)
        return nullptr;
    BCDrawBlock* block = new (std::nothrow) BCDrawBlock;
    if (!block)
        return nullptr;
    if (block->GetCapacity() == 0) {  // its object list could not be allocated
        delete block;
        return nullptr;
    }
    // Kind 2 marks a block made here, as against kind 1 for a block built on its own.
    block->m_kind = BC_DRAW_REGISTERED_BLOCK;
    block->SetName(name);
    m_blocks[m_block_count++] = block;
    return block;
}

BCDrawStyle* BCDrawRegistry::AddColorStyle(std::int32_t color, float size)
{
    if (m_style_count >= m_style_cap)
        return nullptr;
    BCDrawStyle* style = new (std::nothrow) BCDrawStyle;
    if (!style)
        return nullptr;
    style->m_color = color;
    style->m_size = size;
    m_styles[m_style_count++] = style;
    return style;
}

BCDrawStyle* BCDrawRegistry::AddStyle(float size) { return AddColorStyle(7, size); }

void* BCDrawRegistry::AddRecord(std::size_t bytes)
{
    if (m_record_count >= m_record_cap)
        return nullptr;
    // A request of 0 bytes still allocates 1 byte, so a distinct pointer is stored. The memset
    // then clears only the bytes requested, none for 0.
    void* record = ::operator new(bytes > 0 ? bytes : 1, std::nothrow);
    if (!record)
        return nullptr;
    std::memset(record, 0, bytes);
    m_records[m_record_count++] = record;
    return record;
}
