#pragma once
// The rows of the railing table: every stair with winding or rectangular steps that a user
// reaches by the handrail distances, the turn angles, the width of the flights and the run
// direction, in the orders a user gives them. Each row names the stair as made and the edits in
// their order; Play gives them through an editor that answers the dialogs as a user would.

#include <string>
#include <vector>

#include "document/CKalvornDoc.h"

namespace railing_table {

// The stair types of the table: winding steps in one, two and three flights, rectangular steps
// in two and three.
struct Type {
    int kind, nf;
};
inline constexpr Type kTypes[] = {{KC_KIND_STAIR, 1}, {KC_KIND_STAIR, 2}, {KC_KIND_STAIR, 3},
                                   {KC_KIND_RECT_STAIR, 2}, {KC_KIND_RECT_STAIR, 3}};

// How a stair was made: to the right, to the right and then set to the left, to the left.
enum class Made { Right, RightThenLeft, Left };
inline constexpr Made kMades[] = {Made::Right, Made::RightThenLeft, Made::Left};

// The new-stair settings of a type, made as `made` says (set to the left afterwards by the run
// direction for Made::RightThenLeft): no stringer construction, as many winding lines as flights.
inline void SetNewStair(KCNewStairSettings& s, const Type& type, Made made)
{
    s.m_nflights1 = s.m_nflights2 = type.nf;
    s.m_nwlines2 = type.nf;
    s.m_constr_type1 = s.m_constr_type2 = 0;
    s.m_direction = made == Made::Left ? -1 : 1;
}

// The handrail dialog's two top fields: the distance from the stair edge and the offset from the
// post axis, both at one value, the edge distance alone, or the dialog not given. The first seven
// are the wide table (-300 .. 300); the six after them the distances builders set the handrail
// off the stair edge by (30, 60, 100 mm), both fields together and the edge distance alone.
struct Distances {
    const char* name;
    bool given;
    double edge, post;
};
inline constexpr Distances kDistances[] = {{"no distance", false, 0.0, 0.0},
                                           {"distances -300", true, -300.0, -300.0},
                                           {"distances -150", true, -150.0, -150.0},
                                           {"distances 0", true, 0.0, 0.0},
                                           {"distances 150", true, 150.0, 150.0},
                                           {"distances 300", true, 300.0, 300.0},
                                           {"edge distance 300", true, 300.0, 0.0},
                                           {"distances 30", true, 30.0, 30.0},
                                           {"edge distance 30", true, 30.0, 0.0},
                                           {"distances 60", true, 60.0, 60.0},
                                           {"edge distance 60", true, 60.0, 0.0},
                                           {"distances 100", true, 100.0, 100.0},
                                           {"edge distance 100", true, 100.0, 0.0}};

// A range of kDistances: the wide table (3,486 stairs) and the small distances (2,988 stairs).
struct DistanceSet {
    int first, end;
};
inline constexpr DistanceSet kWideDistances{0, 7};
inline constexpr DistanceSet kSmallDistances{7, 13};

enum class Order { DistanceThenPlan, PlanThenDistance, DistanceAlone, DistanceThenAngles, DistanceThenWidth };

struct Row {
    int kind, nf;
    Made made;
    int dist;
    Order order;
    double angle = 0.0;  // every turn angle (0: not set)
    double width = 0.0;  // the width of all flights (0: not set)

    std::string Name() const
    {
        static const char* made_names[] = {"made right", "made right, set left", "made left"};
        static const char* order_names[] = {"distance then plan", "plan then distance", "distance alone",
                                            "distance then angles", "distance then width"};
        std::string n = std::string(kind == KC_KIND_STAIR ? "winding" : "rectangular") + ", " + std::to_string(nf) +
                        " flights, " + made_names[static_cast<int>(made)] + ", " + kDistances[dist].name + ", " +
                        order_names[static_cast<int>(order)];
        if (angle > 0.0)
            n += ", angle " + std::to_string(static_cast<int>(angle));
        if (width > 0.0)
            n += ", width " + std::to_string(static_cast<int>(width));
        return n;
    }
};

inline std::vector<Row> Rows(int kind, int nf, Made made, DistanceSet set = kWideDistances)
{
    std::vector<Row> rows;
    const std::vector<double> angles = nf > 1 ? std::vector<double>{45.0, 60.0, 90.0, 120.0, 135.0}
                                              : std::vector<double>{0.0};
    const double widths[] = {800.0, 1000.0, 1200.0};
    for (int d = set.first; d < set.end; ++d) {
        for (Order o : {Order::DistanceThenPlan, Order::PlanThenDistance})
            for (double a : angles)
                for (double w : widths)
                    rows.push_back({kind, nf, made, d, o, a, w});
        rows.push_back({kind, nf, made, d, Order::DistanceAlone});
        if (nf > 1)
            for (double a : angles)
                rows.push_back({kind, nf, made, d, Order::DistanceThenAngles, a});
        for (double w : widths)
            rows.push_back({kind, nf, made, d, Order::DistanceThenWidth, 0.0, w});
    }
    return rows;
}

// The edits of a row, as the dialogs and the panes give them, through an editor with
//   void SetDistances(const Distances&)  the handrail dialog's two top fields, OK
//   void Measure(int code, double value) the plan measure dialog of `code`, OK
// (the turn angles are the measures 20, 21; the width of all flights is measure 7).
template <class Editor>
void SetAngles(Editor& e, int nf, double a)
{
    for (int k = 0; k + 1 < nf; ++k)
        e.Measure(20 + k, a);
}

template <class Editor>
void Play(Editor& e, const Row& r)
{
    const Distances& d = kDistances[r.dist];
    auto distances = [&] {
        if (d.given)
            e.SetDistances(d);
    };
    switch (r.order) {
    case Order::DistanceThenPlan:
        distances();
        SetAngles(e, r.nf, r.angle);
        e.Measure(7, r.width);
        break;
    case Order::PlanThenDistance:
        SetAngles(e, r.nf, r.angle);
        e.Measure(7, r.width);
        distances();
        break;
    case Order::DistanceAlone:
        distances();
        break;
    case Order::DistanceThenAngles:
        distances();
        SetAngles(e, r.nf, r.angle);
        break;
    case Order::DistanceThenWidth:
        distances();
        e.Measure(7, r.width);
        break;
    }
}

}  // namespace railing_table
