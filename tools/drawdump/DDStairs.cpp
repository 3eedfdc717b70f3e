/*
 * Holds one stair, either made by a new document from default settings or read from a project
 * file, and binds the access of its kind to it. A loaded stair is owned here, a default one
 * belongs to the document, and the accessors prefer the owned one. MakeDefault and Load both swap
 * in fresh accesses before releasing the old stairs, and both end with Bind.
 */
#include "tools/drawdump/DDStairs.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "document/CKalvornDoc.h"
#include "document/KCDocShell.h"
#include "document/KCProjectFile.h"
#include "foundation/core/KCText.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"

namespace drawdump {

namespace {

// A shell that refreshes nothing: the document only builds its default stair.
class QuietShell : public KCDocShell {
public:
    void RefreshTreePane() override {}
    void RefreshPropertiesPane() override {}
    void UpdateAllViews(int) override {}
    void ActivateDesignViews() override {}
    std::u16string GetVersionText() const override { return u""; }
};

}  // namespace

Stairs::Stairs() : m_access(std::make_unique<KIStairAccess>()), m_spiral_access(std::make_unique<KISpiralStairAccess>())
{
}

// Members are destroyed in reverse order of declaration, which would release the accesses last;
// resetting them here releases them before the stairs and the document they refer to.
Stairs::~Stairs()
{
    // The accesses refer to the stairs: unbound first.
    m_access.reset();
    m_spiral_access.reset();
}

ACStair* Stairs::Stair() const { return m_stair ? m_stair.get() : m_doc ? m_doc->m_stair.get() : nullptr; }

ACRectStair* Stairs::RectStair() const
{
    return m_rect_stair ? m_rect_stair.get() : m_doc ? m_doc->m_rect_stair.get() : nullptr;
}

ACSpiralStair* Stairs::SpiralStair() const
{
    return m_spiral_stair ? m_spiral_stair.get() : m_doc ? m_doc->m_spiral_stair.get() : nullptr;
}

int Stairs::ApplyFill(int fill)
{
    // A spiral stair is tried first whatever m_kind says; Recalc returning 0 counts as success.
    if (ACSpiralStair* s = SpiralStair()) {
        s->m_banister.m_fill[0] = s->m_banister.m_fill[1] = fill;
        return s->m_banister.Recalc(1) == 0;
    }
    ACBanister* b = Stair() ? &Stair()->m_banister : RectStair() ? &RectStair()->m_banister : nullptr;
    if (!b)
        return 0;
    b->m_fill[0] = b->m_fill[1] = fill;
    return b->Recalc(-1, -1) == 0;
}

int Stairs::Bind()
{
    switch (m_kind) {
    case KC_KIND_STAIR:
        // Create returns 0 on success, turned into 1 here; an unknown kind gives 0.
        return m_access->Create(Stair()) == 0 ? 1 : 0;
    case KC_KIND_RECT_STAIR:
        return m_access->CreateRect(RectStair()) == 0 ? 1 : 0;
    case KC_KIND_SPIRAL_STAIR:
        return m_spiral_access->Create(SpiralStair()) == 0 ? 1 : 0;
    default:
        return 0;
    }
}

int Stairs::MakeDefault(const StairChoice& choice, std::string& error)
{
    if (choice.kind != KC_KIND_STAIR && choice.kind != KC_KIND_RECT_STAIR && choice.kind != KC_KIND_SPIRAL_STAIR) {
        error = "no stair kind " + std::to_string(choice.kind) + " (1000, 2000 or 3000)";
        return 0;
    }
    auto shell = std::make_unique<QuietShell>();
    KCNewStairSettings& s = shell->m_new_stair;
    s.m_nflights1 = s.m_nflights2 = choice.flights;
    s.m_nwlines2 = choice.wlines;
    // A negative type gives 0 for the first two settings and 4 for the third; dir 0 counts as
    // positive.
    s.m_constr_type1 = s.m_constr_type2 = choice.type >= 0 ? choice.type : 0;
    s.m_constr_type3 = choice.type >= 0 ? choice.type : 4;
    s.m_walls1 = s.m_walls2 = s.m_walls3 = choice.walls;
    s.m_direction = choice.dir >= 0 ? 1 : -1;
    s.m_landings3 = choice.landing;
    shell->m_app_type = choice.kind;
    m_access = std::make_unique<KIStairAccess>();
    m_spiral_access = std::make_unique<KISpiralStairAccess>();
    m_stair.reset();
    m_rect_stair.reset();
    m_spiral_stair.reset();
    // The document keeps the shell's pointer, which moving the unique_ptr leaves valid; the old
    // document is destroyed here while its shell is still held.
    m_doc = std::make_unique<CKalvornDoc>(shell.get());
    m_shell = std::move(shell);
    m_kind = choice.kind;
    if (choice.fill >= 0 && !ApplyFill(choice.fill)) {
        error = "the railing with filling " + std::to_string(choice.fill) + " could not be computed";
        return 0;
    }
    if (!Bind()) {
        error = "the default stair could not be computed";
        return 0;
    }
    return 1;
}

int Stairs::Load(const std::string& path, std::string& error)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return 0;
    }
    // The file is read whole; this object changes only after the project parses, but a later Bind
    // failure keeps the new stairs.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    KCLoadedProject project;
    const KCProjectFileResult r = KCReadProjectFromMemory(bytes.data(), bytes.size(), project);
    if (!r.Ok()) {
        error = path + ": " + KCToUtf8(KCProjectFileMessage(r));
        return 0;
    }
    m_access = std::make_unique<KIStairAccess>();
    m_spiral_access = std::make_unique<KISpiralStairAccess>();
    // Dropping the document makes the accessors return the loaded stairs.
    m_doc.reset();
    m_kind = project.m_kind;
    m_stair = std::move(project.m_stair);
    m_rect_stair = std::move(project.m_rect_stair);
    m_spiral_stair = std::move(project.m_spiral_stair);
    if (!Bind()) {
        error = path + ": the stair access could not be bound";
        return 0;
    }
    return 1;
}

}  // namespace drawdump
