#pragma once
// The posts of a new railing: how far apart and how far inside the ends of a post range they
// stand, shared by the railings of all stair kinds.

#include <algorithm>
#include <cmath>

// Largest distance between two default posts, mm along the post line, and how far inside the
// ends of a post range the first and the last default post stand.
inline constexpr double RAILING_DEFAULT_POST_DISTANCE = 1200.0;
inline constexpr double RAILING_DEFAULT_POST_INSET = 120.0;
// Between the first and the last default post: a run longer than the first gets posts at both
// ends, a shorter one longer than the second one post in its middle, a shorter one none.
inline constexpr double DEFAULT_END_POSTS_RUN = 500.0;
inline constexpr double DEFAULT_ONE_POST_RUN = 200.0;

// Default posts from station a to station b, both ends included, evenly spaced and at most
// RAILING_DEFAULT_POST_DISTANCE apart; add(station) inserts one and returns nonzero when it
// did. At most `room` posts are tried: a range longer than they span at that distance (only a
// damaged project has one) gets them spread over it. The number added.
template <class AddPost>
int AddSpacedPosts(double a, double b, int room, AddPost add)
{
    const double wanted = std::ceil((b - a) / RAILING_DEFAULT_POST_DISTANCE - 1e-9);
    const int most = std::max(1, room - 1);
    const int fields = !(wanted > 1.0) ? 1 : wanted < most ? static_cast<int>(wanted) : most;
    int added = 0;
    for (int i = 0; i <= fields && i < room; ++i)
        added += add(a + (b - a) * i / fields) ? 1 : 0;
    return added;
}
