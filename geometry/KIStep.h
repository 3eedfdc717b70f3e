#pragma once
// The geometry of single steps of a stair with winding or rectangular steps, read from the
// stair's step outlines: the closed plan outline of a step, its two side edges as separate
// paths, and the plan lines of the step mounts (flat bars under the tread along each side
// edge).
//
// The step outlines hold four paths: the first side (the inner side, which holds the turn
// corners and their rounding) and the second side (the outer side, on which the flight route
// starts), each once with one point per front edge (point n: the front edge of step n) and
// once with one point per rear edge (point n + 1: the rear edge of step n). The front and rear
// path of one side share their elements.
//
// Mount lines are built in twelve work lines: 0-1, 2-3 and 4-5 the two lines of the first,
// second and third mount piece; 6 the step front (first-side edge start to second-side edge
// start), 7 the step rear, 8 and 9 the front and rear limit of the mounts, 10 and 11 the
// bisectors of the edge's corners. A request's results stay in lines 0 to 5 until the next.

#include <memory>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "geometry/KIObject.h"
#include "model/ProfileRecord.h"

class ACConstr;
class ACRectStair;
class ACShapes;
class ACStair;

inline constexpr int KISTEP_WORK_LINES = 12;

class KIStep : public KIObject {
public:
    KIStep() = default;
    // A copy takes the bound references and values, never the work lines of the source.
    KIStep(const KIStep& other);
    KIStep& operator=(const KIStep& other);
    ~KIStep() override = default;

    // Binds to a stair; 1, or 0 (traced) without one.
    int Create(const ACStair* stair);
    int CreateRect(const ACRectStair* stair);

    // The closed outline of step n (second-side front point, first-side front point, along the
    // first side to the rear point, across the rear edge and back along the second side), its
    // tread height and the index of its rear-edge element. 1, or 0 with the outputs untouched
    // when unbound or n is out of range.
    int GetStepOutline(int n, BCArcLine& out, double& height, int& rear_edge) const;
    // The two side edges of step n, each from its front point to its rear point; the arc flag
    // is 1 when the first-side edge runs on arcs. 1, or 0 ("CalcIStep 0") when unbound or n is
    // out of range.
    int CalcIStep(BCArcLine& second, BCArcLine& first, int n, double& height, int& arc) const;

    // Step mount along the first-side edge (A) or the second-side edge (B) of one step, from
    // the edges CalcIStep gives: the number of pieces (1 to 3), 0 for an edge of another shape,
    // -1 when the work lines cannot be made.
    int CalcMountLinesA(const BCArcLine& second, int n, const BCArcLine& first);
    int CalcMountLinesB(const BCArcLine& first, int n, const BCArcLine& second);
    // Shifts the pieces sideways by the distance (side 0: mounts along the first side, 1: the
    // second) between their end caps; returns the count.
    int MoveParallelMountLines(int n, int count, int side, double distance);
    // Cuts the outer ends of the mount square to the bars; returns the count.
    int CutMountLinesSquare(int n, int count);

    // The work lines, null before the first mount request.
    const BCLine* WorkLines() const { return m_work.get(); }

    int m_use_step_mount = 0;
    const ProfileRecord* m_mount_profile = nullptr;
    std::unique_ptr<BCLine[]> m_work;
    const BCArcLine* m_first_front = nullptr;
    const BCArcLine* m_first_rear = nullptr;
    const BCArcLine* m_second_front = nullptr;
    const BCArcLine* m_second_rear = nullptr;
    int m_end_step1 = -1;  // rectangular steps: last step of walking line 1 and 2, -1 none
    int m_end_step2 = -1;
    int m_valid = 0;
    int m_dir = 1;
    int m_nflights = 0;
    int m_nsteps = 0;
    double m_step_d = 0.0;
    double m_dstep_beam = 0.0;  // sideways shift of the step mounts
    const ACStair* m_stair = nullptr;
    const ACRectStair* m_rect_stair = nullptr;

private:
    int CalcMountLines(const BCArcLine& first, const BCArcLine& second, int side);
    // Rear point n + 1 of a rear path (the last step's is the closing record after the list).
    static const BCArcLinePoint* RearPoint(const BCArcLine& rear, int n);
    void CopyValues(const KIStep& other);
    void Bind(const ACShapes& shapes, const ACConstr& constr, int dir, double step_d);
};
