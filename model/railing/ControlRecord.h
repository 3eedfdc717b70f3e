#pragma once
// One control point of a railing side part: a station and the height of the nosing line
// there, to which the handrail height and an extra height are added. The record is a file
// format: 64 bytes, stored raw in project files.

#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr std::int32_t CONTROL_RECORD_WORD = 0x40600;
inline constexpr std::int32_t CONTROL_FLAG_SELECTED = 0x1000;  // beside the flight index

struct ControlRecord {
    std::int32_t m_word = 0;
    std::int32_t m_flags = 0;
    std::int32_t m_reserved8 = 0;
    std::int32_t m_reserved12 = 0;
    double m_station = 0.0;
    double m_height = 0.0;   // nosing line at the station
    double m_extra_h = 0.0;  // added to the height
    double m_reserved40 = 0.0;
    double m_reserved48 = 0.0;
    double m_reserved56 = 0.0;
};

static_assert(sizeof(ControlRecord) == 64);
static_assert(std::is_standard_layout_v<ControlRecord> && std::is_trivially_copyable_v<ControlRecord>);
static_assert(offsetof(ControlRecord, m_flags) == 4 && offsetof(ControlRecord, m_station) == 16 &&
              offsetof(ControlRecord, m_height) == 24 && offsetof(ControlRecord, m_extra_h) == 32 &&
              offsetof(ControlRecord, m_reserved56) == 56);
