// The document's construction, the models per stair kind, the kind switch and the replacement
// of the stair.

#include "document/CKalvornDoc.h"

#include <cstdlib>
#include <new>

#include "foundation/core/KCNotifier.h"
#include "model/ProfileRecord.h"

namespace {

// A new empty model; without memory for it the program cannot go on.
template <class Model>
std::unique_ptr<Model> NewModel()
{
    // Catches only a failed allocation; nothing can go on without the model, so the process ends
    // with exit code 1 after the message.
    try {
        return std::make_unique<Model>();
    } catch (const std::bad_alloc&) {
        try {
            // The message is shown inside its own try, because showing it while memory is short
            // may throw again; any exception is swallowed so that std::exit is always reached.
            KCNotifyUser(KC_TEXT_NO_MEMORY);
        } catch (...) {
        }
        std::exit(1);
    }
}

// The construction of a new stair of kind 1000 or 2000 from the application's type setting.
void PrepareConstruction(ACConstr& constr, int type)
{
    constr.m_type = type;
    // Only types 0 to 3 get their default profile; any other type keeps the profile the
    // construction already held.
    if (type >= 0 && type <= 3)
        SetDefaultConstrProfile(type, constr.m_profile, 0);
    if (type == 2)  // saddled stringers
        constr.m_dstep_btm = 150.0;
}

// Each HandBack copies one kind's choices into the application's new-stair settings, so that the
// next stair of that kind starts from them. m_direction is shared by all three kinds, so the last
// kind handed back sets it.
void HandBack(const ACStair& s, KCNewStairSettings& set)
{
    set.m_nflights1 = s.m_info.m_nflights;
    set.m_direction = s.m_info.m_direction;
    set.m_walls1 = s.m_info.m_use_walls;
    set.m_constr_type1 = s.m_constr.m_type;
}

void HandBack(const ACRectStair& s, KCNewStairSettings& set)
{
    set.m_nflights2 = s.m_info.m_nflights;
    set.m_direction = s.m_info.m_direction;
    set.m_nwlines2 = s.m_info.m_nwlines;
    set.m_walls2 = s.m_info.m_use_walls;
    set.m_constr_type2 = s.m_constr.m_type;
}

// The spiral stair hands back no flight count; its top landing option goes to m_landings3.
void HandBack(const ACSpiralStair& s, KCNewStairSettings& set)
{
    set.m_direction = s.m_info.m_direction;
    set.m_landings3 = s.m_dim.m_lndtop;
    set.m_walls3 = s.m_info.m_use_walls;
    set.m_constr_type3 = s.m_constr.m_type;
}

}  // namespace

CKalvornDoc::CKalvornDoc(KCDocShell* app) : m_app(app)
{
    // Both print contexts start alike: floor plan view, printer slot 0, scale 50, title block and
    // centred page on, colour off.
    for (PrintContext* pc : {static_cast<PrintContext*>(&m_kc_print_context),
                             static_cast<PrintContext*>(&m_spiral_print_context)}) {
        pc->m_view = PRINT_VIEW_FLOORPLAN;
        pc->m_printer_slot = 0;
        pc->m_scale = 50;
        pc->m_color = 0;
        pc->m_title_block = 1;
        pc->m_centered = 1;
        pc->m_flag5 = 0;
    }
    m_kc_print_context.ClearBinding();
    if (!m_app)
        return;
    m_app->m_document = this;
    // The sub-item is taken from the application's plan flags before SwitchKind builds the model
    // and refreshes the stair record.
    m_stair_ref.m_view_sub_item = m_app->m_plan_flags;
    // Only the three stair kinds build a model; any other application type leaves every slot
    // empty.
    switch (m_app->m_app_type) {
    case KC_KIND_STAIR:
    case KC_KIND_RECT_STAIR:
    case KC_KIND_SPIRAL_STAIR:
        SwitchKind(m_app->m_app_type);
        break;
    default:
        break;
    }
    m_meas_pick[0] = m_meas_pick[1] = 0;
    m_old_project.ClearRecord();
}

CKalvornDoc::~CKalvornDoc()
{
    // Each delete hands its model's settings back first, so the application keeps the last values
    // of each kind. Empty slots are deleted too, which only resets undo and redo.
    DeleteStair();
    DeleteRectStair();
    DeleteSpiralStair();
    // The pointer is cleared only while it still points at this document, so a newer document
    // registered later is not cut off.
    if (m_app && m_app->m_document == this)
        m_app->m_document = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Models per kind

template <class Model, class Init>
void CKalvornDoc::CreateDefaultKind(std::unique_ptr<Model>& model, std::unique_ptr<Model>& backup, Init init)
{
    if (!m_app)
        return;
    // An existing model is kept as it is; only the backup slot is filled whenever it is empty.
    if (!model) {
        model = NewModel<Model>();
        model->m_nbanisters = 1;
        // A negative result only shows the program-error message; the model stays in its slot as
        // computed.
        if (init(*model, m_app->m_new_stair) < 0)
            KCNotifyUser(KC_TEXT_NO_DEFAULT_STAIR);
    }
    RefreshStairRef();
    if (!backup)
        backup = NewModel<Model>();
}

namespace {

// A new model of each kind as the settings describe it; `mode` the winding stair's calculation
// mode (1 from its dimensions, 0 measured).
int InitNewStair(ACStair& s, const KCNewStairSettings& set, int mode)
{
    PrepareConstruction(s.m_constr, set.m_constr_type1);
    return s.InitFromNewType(set.m_nflights1, set.m_direction, mode, set.m_walls1);
}

int InitNewRectStair(ACRectStair& s, const KCNewStairSettings& set)
{
    PrepareConstruction(s.m_constr, set.m_constr_type2);
    return s.InitFromNewType(set.m_nflights2, set.m_walls2, set.m_nwlines2, set.m_direction);
}

int InitNewSpiralStair(ACSpiralStair& s, const KCNewStairSettings& set)
{
    s.m_dim.m_lndtop = set.m_landings3;
    s.m_constr.m_type = set.m_constr_type3;
    // Stringers (3) or a self-supporting spindle (4); anything else becomes stringers.
    if (s.m_constr.m_type < 3 || s.m_constr.m_type > 4) {
        s.m_constr.m_type = 3;
        s.m_constr.m_subtype = 0;
    }
    // Only stringers get the default profile here; a self-supporting spindle (4) keeps its
    // profile.
    if (s.m_constr.m_type <= 3)
        SetDefaultConstrProfile(s.m_constr.m_type, s.m_constr.m_profile, 0);
    return s.SpiralInitFromNewType(set.m_direction, set.m_walls3);
}

}  // namespace

void CKalvornDoc::CreateDefaultStair()
{
    CreateDefaultKind(m_stair, m_stair_backup,
                      [](ACStair& s, const KCNewStairSettings& set) { return InitNewStair(s, set, 1); });
}

void CKalvornDoc::CreateDefaultRectStair() { CreateDefaultKind(m_rect_stair, m_rect_stair_backup, InitNewRectStair); }

void CKalvornDoc::CreateDefaultSpiralStair()
{
    CreateDefaultKind(m_spiral_stair, m_spiral_stair_backup, InitNewSpiralStair);
}

template <class Model, class Init>
void CKalvornDoc::RenewKind(std::unique_ptr<Model>& model, Init init)
{
    if (!m_app || !model)
        return;
    // The settings are copied, so the application's own settings are not changed; HandBack then
    // lays the current stair's direction, walls and construction type over the copy.
    KCNewStairSettings set = m_app->m_new_stair;
    HandBack(*model, set);
    std::unique_ptr<Model> fresh = NewModel<Model>();
    fresh->m_nbanisters = 1;
    // The result of the initialisation is ignored: a fresh model that cannot be computed still
    // replaces the old one.
    init(*fresh, set);
    model = std::move(fresh);
    StairChanged();
    RefreshStairRef();
}

void CKalvornDoc::RenewStair(int nflights, int measured, int nwlines)
{
    if (!m_app)
        return;
    switch (m_app->m_app_type) {
    case KC_KIND_STAIR:
        RenewKind(m_stair, [&](ACStair& s, KCNewStairSettings& set) {
            set.m_nflights1 = nflights;
            // A nonzero `measured` selects calculation mode 0; zero selects mode 1, the mode of a
            // default stair.
            return InitNewStair(s, set, measured ? 0 : 1);
        });
        break;
    case KC_KIND_RECT_STAIR:
        RenewKind(m_rect_stair, [&](ACRectStair& s, KCNewStairSettings& set) {
            set.m_nflights2 = nflights;
            set.m_nwlines2 = nwlines;
            return InitNewRectStair(s, set);
        });
        break;
    case KC_KIND_SPIRAL_STAIR:
        // The spiral stair takes none of the choices; nflights and nwlines are ignored for it.
        RenewKind(m_spiral_stair, InitNewSpiralStair);
        break;
    default:
        break;
    }
}

template <class Model>
void CKalvornDoc::DeleteKind(std::unique_ptr<Model>& model, std::unique_ptr<Model>& backup)
{
    // The settings are handed back before the reset, while the model still exists.
    if (model && m_app)
        HandBack(*model, m_app->m_new_stair);
    model.reset();
    backup.reset();
    // A stair built later may take the address of this one.
    StairChanged();
    // Redo as well: its backup is gone with the model.
    m_undo = m_redo = 0;
    RefreshStairRef();
}

void CKalvornDoc::DeleteStair() { DeleteKind(m_stair, m_stair_backup); }
void CKalvornDoc::DeleteRectStair() { DeleteKind(m_rect_stair, m_rect_stair_backup); }
void CKalvornDoc::DeleteSpiralStair() { DeleteKind(m_spiral_stair, m_spiral_stair_backup); }

void CKalvornDoc::HandBackSettings() const
{
    if (!m_app)
        return;
    // Normally only one slot is set; if several were, the last one handed back would decide the
    // shared direction.
    if (m_stair)
        HandBack(*m_stair, m_app->m_new_stair);
    if (m_rect_stair)
        HandBack(*m_rect_stair, m_app->m_new_stair);
    if (m_spiral_stair)
        HandBack(*m_spiral_stair, m_app->m_new_stair);
}

void CKalvornDoc::SetAppType(int kind)
{
    // The same kind does nothing, and an unknown kind is ignored, so SwitchKind only ever sees a
    // valid kind.
    if (!m_app || kind == m_app->m_app_type)
        return;
    if (kind == KC_KIND_STAIR || kind == KC_KIND_RECT_STAIR || kind == KC_KIND_SPIRAL_STAIR)
        SwitchKind(kind);
}

void CKalvornDoc::SwitchKind(int kind)
{
    m_app->m_app_type = kind;
    // The new kind is built before the other two are deleted. Switching from 1000 to 3000: the
    // spiral default is built, then DeleteStair hands back the winding stair's settings, and
    // DeleteRectStair on its empty slot only clears undo and redo.
    switch (kind) {
    case KC_KIND_STAIR:
        CreateDefaultStair();
        DeleteRectStair();
        DeleteSpiralStair();
        break;
    case KC_KIND_RECT_STAIR:
        CreateDefaultRectStair();
        DeleteStair();
        DeleteSpiralStair();
        break;
    default:
        CreateDefaultSpiralStair();
        DeleteStair();
        DeleteRectStair();
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Replacing the stair

template <class Model>
bool CKalvornDoc::Replace(std::unique_ptr<Model>& slot, std::unique_ptr<Model> stair, int kind)
{
    // The unique_ptr was taken by value, so on false the stair given is destroyed here.
    if (!m_app || !stair)
        return false;
    // The switch also fills the backup slot and deletes the other kinds; the default model it
    // builds is discarded at once by the move below.
    if (m_app->m_app_type != kind || !slot)
        SwitchKind(kind);
    slot = std::move(stair);
    // Whatever railing count the stair was read with, the document sets it to 1.
    slot->m_nbanisters = 1;
    FinishStairReplaced();
    return true;
}

bool CKalvornDoc::ReplaceStair(std::unique_ptr<ACStair> stair)
{
    return Replace(m_stair, std::move(stair), KC_KIND_STAIR);
}

bool CKalvornDoc::ReplaceStair(std::unique_ptr<ACRectStair> stair)
{
    return Replace(m_rect_stair, std::move(stair), KC_KIND_RECT_STAIR);
}

bool CKalvornDoc::ReplaceStair(std::unique_ptr<ACSpiralStair> stair)
{
    return Replace(m_spiral_stair, std::move(stair), KC_KIND_SPIRAL_STAIR);
}

void CKalvornDoc::FinishStairReplaced()
{
    // The backup belongs to the stair that was replaced: neither undo nor redo may bring it back.
    m_undo = m_redo = 0;
    RefreshStairRef();
    // View request 1 makes the views fit the new stair at their next paint.
    m_view_request = 1;
    RefreshStairReplaced();
}
