#pragma once
#include <cstdint>

// Marker word of a live foundation object.
inline constexpr std::uint32_t BC_OBJECT_MARKER = 0xA1B23C4Du;

// Root of the foundation library's classes. The marker is set by the constructor and
// cleared by the destructor; nothing tests it.
class BCObject {
public:
    BCObject() noexcept : m_marker(BC_OBJECT_MARKER) {}
    BCObject(const BCObject&) noexcept : m_marker(BC_OBJECT_MARKER) {}
    BCObject& operator=(const BCObject&) noexcept { return *this; }
    virtual ~BCObject() { m_marker = 0; }

    std::uint32_t GetMarker() const noexcept { return m_marker; }

private:
    std::uint32_t m_marker;
};
