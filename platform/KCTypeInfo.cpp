/*
 * Looks up members in an interface description and checks a call against it before dispatch. Every
 * lookup is a linear scan over the member span. KCCheckCall finds the member through KCFindMember,
 * then compares the argument count and then each argument's type in order. KCFindIdOfName turns a
 * name into the id that callers then pass to the other two functions.
 */
#include "platform/KCTypeInfo.h"

const char* KCVarTypeName(KCVarType t)
{
    switch (t) {
    case KCVarType::Empty: return "empty";
    case KCVarType::Short: return "short";
    case KCVarType::Long: return "long";
    case KCVarType::Double: return "double";
    case KCVarType::Bool: return "BOOL";
    case KCVarType::Text: return "text";
    case KCVarType::ShortArray: return "short array";
    case KCVarType::LongArray: return "long array";
    case KCVarType::Font: return "font";
    }
    // Reached only for a value that is none of the enumerators, such as an integer cast to
    // KCVarType.
    return "?";
}

const KCMemberInfo* KCFindMember(const KCInterfaceInfo& info, int id, KCInvokeKind kind)
{
    // The first entry with both id and kind equal wins. One id may appear twice, once as
    // PropertyGet and once as PropertyPut.
    for (const KCMemberInfo& m : info.members)
        if (m.id == id && m.kind == kind)
            return &m;
    return nullptr;
}

bool KCFindIdOfName(const KCInterfaceInfo& info, std::string_view name, int& id)
{
    // Lowers only A–Z, so "Caption" matches "CAPTION", while bytes outside ASCII must be equal as
    // they stand.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (const KCMemberInfo& m : info.members) {
        const std::string_view n(m.name);
        if (n.size() != name.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < n.size() && same; ++i)
            same = lower(n[i]) == lower(name[i]);
        if (same) {
            id = m.id;
            return true;
        }
    }
    return false;
}

KCResult KCCheckCall(const KCInterfaceInfo& info, int id, KCInvokeKind kind, std::span<const KCVariant> args,
                     int* bad_arg)
{
    const KCMemberInfo* m = KCFindMember(info, id, kind);
    if (!m)
        return KC_E_MEMBER_NOT_FOUND;
    // Arity is checked before any type, so a call with too few arguments never sets `bad_arg`.
    if (args.size() != m->params.size())
        return KC_E_BAD_PARAM_COUNT;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Types must be identical, with no widening: a Short argument for a Long parameter fails
        // with its index in `bad_arg`.
        if (args[i].type != m->params[i].type) {
            if (bad_arg)
                *bad_arg = static_cast<int>(i);
            return KC_E_TYPE_MISMATCH;
        }
    }
    return KC_S_OK;
}
