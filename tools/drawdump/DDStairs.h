#pragma once
// The stairs the drawing dump draws: the document's default stair of a kind and a layout (as
// a new project makes it), or the stair of a project file. The stair access of its kind is
// bound once the stair is there.

#include <memory>
#include <string>

#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"

class CKalvornDoc;
class KCDocShell;
class ACStair;
class ACRectStair;
class ACSpiralStair;

namespace drawdump {

// What a new project is made of.
struct StairChoice {
    int kind = 1000;       // 1000, 2000 or 3000
    int flights = 1;       // 1 to 3 (kinds 1000 and 2000)
    int wlines = 1;        // walking lines (kind 2000)
    int type = -1;         // construction type: 0 to 3 (kinds 1000, 2000), 3 or 4 (spiral); -1 the
                           // kind's default (0, or 4 for the spiral stair)
    int walls = 0;
    int dir = 1;           // +1 or -1
    int landing = 0;       // spiral stair: the top landing option
    int fill = -1;         // railing filling word of both sides (as the railing type dialog sets
                           // it); -1 keeps the default railing
};

class Stairs {
public:
    Stairs();
    ~Stairs();
    Stairs(const Stairs&) = delete;
    Stairs& operator=(const Stairs&) = delete;

    // The default stair of the chosen kind and layout: 1, or 0 with a message.
    int MakeDefault(const StairChoice& choice, std::string& error);
    // The stair of a project file (.kc6): 1, or 0 with a message.
    int Load(const std::string& path, std::string& error);

    int Kind() const { return m_kind; }
    ACStair* Stair() const;
    ACRectStair* RectStair() const;
    ACSpiralStair* SpiralStair() const;
    // Binds the access of the stair's kind again (after the stair was changed): 1 when valid.
    int Bind();
    // Gives both railing sides the filling word and recalculates the railing: 1 when it computes.
    int ApplyFill(int fill);

    std::unique_ptr<KIStairAccess> m_access;
    std::unique_ptr<KISpiralStairAccess> m_spiral_access;

private:
    int m_kind = 0;
    std::unique_ptr<KCDocShell> m_shell;
    std::unique_ptr<CKalvornDoc> m_doc;
    std::unique_ptr<ACStair> m_stair;
    std::unique_ptr<ACRectStair> m_rect_stair;
    std::unique_ptr<ACSpiralStair> m_spiral_stair;
};

}  // namespace drawdump
