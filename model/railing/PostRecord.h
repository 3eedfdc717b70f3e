#pragma once
// One post of a railing side part. The record is a file format: 64 bytes, stored raw in
// project files.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr std::int32_t POST_RECORD_WORD = 0x40600;  // record word of a made post

// Flags of a post (second word); the low bits carry the flight index of the side part.
inline constexpr std::int32_t POST_FLAG_CORNER = 0x400;     // corner post, kept by UpdateCornerPosts
inline constexpr std::int32_t POST_FLAG_NO_BODY = 0x800;    // a position without a post body
inline constexpr std::int32_t POST_FLAG_SELECTED = 0x1000;

struct PostRecord {
    std::int32_t m_word = 0;
    std::int32_t m_flags = 0;
    std::int32_t m_reserved8 = 0;
    std::int32_t m_reserved12 = 0;
    double m_x = 0.0;          // plan point on the side line (the post axis lies sideways of it)
    double m_y = 0.0;
    double m_z = 0.0;          // height of the foot point
    double m_station = 0.0;    // along the side line
    double m_length_below = 0.0;  // post length below the foot point
    double m_reserved56 = 0.0;
};

static_assert(sizeof(PostRecord) == 64);
static_assert(std::is_standard_layout_v<PostRecord> && std::is_trivially_copyable_v<PostRecord>);
static_assert(offsetof(PostRecord, m_flags) == 4 && offsetof(PostRecord, m_x) == 16 &&
              offsetof(PostRecord, m_y) == 24 && offsetof(PostRecord, m_z) == 32 &&
              offsetof(PostRecord, m_station) == 40 && offsetof(PostRecord, m_length_below) == 48 &&
              offsetof(PostRecord, m_reserved56) == 56);

// Of two posts at one station the one that stays: the corner post where one of them is, else
// the earlier one. 0: `a`, 1: `b`.
inline int KeptOfTwoPosts(const PostRecord& a, const PostRecord& b)
{
    return (b.m_flags & POST_FLAG_CORNER) && !(a.m_flags & POST_FLAG_CORNER) ? 1 : 0;
}

// Posts in station order that came to stand at one station (a post range that shrank clamps
// every post beyond it onto its end) are one post, as KeptOfTwoPosts chooses: a side never
// holds two posts at one station. `max`: the side's post capacity. Returns the posts removed.
template <class SidePart>
int MergePostsAtOneStation(SidePart& sp, int max)
{
    int merged = 0;
    for (int i = 1; i < std::min(sp.m_nposts, max);) {
        const PostRecord& a = sp.m_posts[i - 1];
        const PostRecord& b = sp.m_posts[i];
        if (b.m_station != a.m_station) {
            ++i;
            continue;
        }
        sp.RemovePost(KeptOfTwoPosts(a, b) ? i - 1 : i);
        ++merged;
    }
    return merged;
}
