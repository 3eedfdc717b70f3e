#pragma once
// Type descriptions of dispatch interfaces: each member's dispatch id, name, kind, parameters
// and result. A component carries the descriptions of its interfaces built in; calls are
// checked against them before they reach the component.

#include "platform/KCClassId.h"
#include "platform/KCVariant.h"

#include <cstdint>
#include <span>
#include <string_view>

using KCResult = std::int32_t;

// Status codes of the component layer (0 success, negative failure).
inline constexpr KCResult KC_S_OK = 0;
inline constexpr KCResult KC_S_FALSE = 1;
inline constexpr KCResult KC_E_FAIL = static_cast<KCResult>(0x80004005u);
inline constexpr KCResult KC_E_NOINTERFACE = static_cast<KCResult>(0x80004002u);
inline constexpr KCResult KC_E_POINTER = static_cast<KCResult>(0x80004003u);
inline constexpr KCResult KC_E_INVALIDARG = static_cast<KCResult>(0x80070057u);
inline constexpr KCResult KC_E_MEMBER_NOT_FOUND = static_cast<KCResult>(0x80020003u);
inline constexpr KCResult KC_E_TYPE_MISMATCH = static_cast<KCResult>(0x80020005u);
inline constexpr KCResult KC_E_BAD_PARAM_COUNT = static_cast<KCResult>(0x8002000Eu);
inline constexpr KCResult KC_E_CLASS_NOT_REGISTERED = static_cast<KCResult>(0x80040154u);
inline constexpr KCResult KC_E_CLASS_REFUSED = static_cast<KCResult>(0x80040111u);
inline constexpr KCResult KC_E_NOT_LOADABLE = static_cast<KCResult>(0x8007007Eu);
inline constexpr KCResult KC_E_NO_ENTRY = static_cast<KCResult>(0x8007007Fu);
inline constexpr KCResult KC_E_READ_FAULT = static_cast<KCResult>(0x8003001Eu);
inline constexpr KCResult KC_SELFREG_E_TYPELIB = static_cast<KCResult>(0x80040200u);
inline constexpr KCResult KC_SELFREG_E_CLASS = static_cast<KCResult>(0x80040201u);

inline constexpr bool KCSucceeded(KCResult r) { return r >= 0; }

enum class KCInvokeKind { Method = 1, PropertyGet = 2, PropertyPut = 4 };

struct KCParamInfo {
    const char* name;
    KCVarType type;
};

struct KCMemberInfo {
    int id;
    const char* name;
    KCInvokeKind kind;
    KCVarType result;  // Empty for none
    std::span<const KCParamInfo> params;
};

struct KCInterfaceInfo {
    KCClassId iid;
    const char* name;
    const char* doc;
    std::span<const KCMemberInfo> members;
};

// The member with this id and kind, or null.
const KCMemberInfo* KCFindMember(const KCInterfaceInfo& info, int id, KCInvokeKind kind);

// The dispatch id of a member name (compared without regard to ASCII case); false when none.
bool KCFindIdOfName(const KCInterfaceInfo& info, std::string_view name, int& id);

// Checks a call against the description: KC_E_MEMBER_NOT_FOUND for an unknown id or kind,
// KC_E_BAD_PARAM_COUNT for a wrong number of arguments, KC_E_TYPE_MISMATCH when an argument's
// type differs from its parameter's (the index of the first such argument goes to `bad_arg`).
KCResult KCCheckCall(const KCInterfaceInfo& info, int id, KCInvokeKind kind, std::span<const KCVariant> args,
                     int* bad_arg = nullptr);
