// Small members the commands and their neighbours share: the warning about railing connections
// left open, and the description of the current stair.

#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"

void CKalvornDoc::WarnOpenConnections(int open_joints)
{
    if (open_joints != 0)
        KCNotifyUser(KC_TEXT_OPEN_CONNECTIONS, u"", KC_MB_OK);
}

const char16_t* CKalvornDoc::GetStairDescription() const
{
    if (IsActiveKind(KC_KIND_STAIR))
        return m_stair->m_sys_info;
    if (IsActiveKind(KC_KIND_RECT_STAIR))
        return m_rect_stair->m_sys_info;
    if (IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return m_spiral_stair->m_sys_info;
    return nullptr;
}
