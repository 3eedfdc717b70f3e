// A small component library for the component layer's tests: one class with a dispatch
// interface that covers every argument type, and events.

#include "platform/KCComponent.h"

#include <dlfcn.h>

namespace {

// Passed to every TestObject's base and changed by Factory::LockServer; DllCanUnloadNow answers
// from its CanUnload.
KCModuleCount g_module;

constexpr KCClassId kClass = KCMakeClassId("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
constexpr KCClassId kIid = KCMakeClassId("{11111111-2222-3333-4444-555555555555}");
constexpr KCClassId kEvents = KCMakeClassId("{11111111-2222-3333-4444-666666666666}");

constexpr KCParamInfo kSetParams[] = {{"index", KCVarType::Short}, {"value", KCVarType::Long}};
constexpr KCParamInfo kAllParams[] = {{"s", KCVarType::Short},  {"l", KCVarType::Long},
                                      {"d", KCVarType::Double}, {"b", KCVarType::Bool},
                                      {"t", KCVarType::Text},   {"a", KCVarType::ShortArray}};
constexpr KCParamInfo kValueParam[] = {{"value", KCVarType::Long}};
// Id 5 appears twice, once as property get and once as put, and DoInvoke tells the two apart by
// kind. Each parameter list fixes the positions that DoInvoke reads from args.
constexpr KCMemberInfo kMembers[] = {
    {1, "Set", KCInvokeKind::Method, KCVarType::Bool, kSetParams},
    {2, "Get", KCInvokeKind::Method, KCVarType::Long, {}},
    {3, "All", KCInvokeKind::Method, KCVarType::Double, kAllParams},
    {4, "Ping", KCInvokeKind::Method, KCVarType::Empty, {}},
    {5, "Value", KCInvokeKind::PropertyGet, KCVarType::Long, {}},
    {5, "Value", KCInvokeKind::PropertyPut, KCVarType::Empty, kValueParam},
};
constexpr KCParamInfo kPingedParams[] = {{"count", KCVarType::Long}};
// The event id -700 is the id that Ping passes to Fire.
constexpr KCMemberInfo kEventMembers[] = {{-700, "Pinged", KCInvokeKind::Method, KCVarType::Empty, kPingedParams}};
constexpr KCInterfaceInfo kInfo{kIid, "_DTest", "test interface", kMembers};
constexpr KCInterfaceInfo kEventInfo{kEvents, "_DTestEvents", "test events", kEventMembers};

class TestObject : public KCDispatchObject {
public:
    TestObject() : KCDispatchObject(&g_module) {}
    const KCInterfaceInfo& DispatchInfo() const override { return kInfo; }
    const KCInterfaceInfo* EventInfo() const override { return &kEventInfo; }

protected:
    KCResult DoInvoke(int id, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant& result) override
    {
        switch (id) {
        case 1:
            // Set stores index plus value, so Set(2, 40) makes Get and the Value property return
            // 42.
            m_value = args[1].integer + args[0].integer;
            result = KCVariant::Bool(true);
            break;
        case 2:
            result = KCVariant::Long(m_value);
            break;
        case 3: {
            // Adds s, l, d, the Bool's integer field, the text's length and every element of the
            // short array. For example, 1, 2, 0.5, an integer of 0, "abc" and {4, 5} give 15.5.
            double sum = args[0].integer + args[1].integer + args[2].real + args[3].integer + double(args[4].text.size());
            for (std::size_t i = 0; i < args[5].length; ++i)
                sum += args[5].shorts[i];
            result = KCVariant::Double(sum);
            break;
        }
        case 4: {
            // The count rises before firing, so the first Pinged event carries count 1.
            ++m_pings;
            const KCVariant a[] = {KCVariant::Long(m_pings)};
            Fire(-700, a);
            break;
        }
        case 5:
            if (kind == KCInvokeKind::PropertyGet)
                result = KCVariant::Long(m_value);
            else
                m_value = args[0].integer;
            break;
        default:
            // An unknown id returns KC_E_MEMBER_NOT_FOUND; every handled id falls through to
            // KC_S_OK.
            return KC_E_MEMBER_NOT_FOUND;
        }
        return KC_S_OK;
    }

private:
    std::int32_t m_value = 0;
    std::int32_t m_pings = 0;
};

class Factory : public KCClassFactory {
public:
    // The factory is a static object, so AddRef and Release always return 1 and Query offers no
    // interface.
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 1; }
    void* Query(const KCClassId&) override { return nullptr; }
    KCResult CreateInstance(KCDispatch** out) override
    {
        *out = new TestObject;
        return KC_S_OK;
    }
    KCResult LockServer(bool lock) override
    {
        // Changes the lock count held in g_module up or down.
        lock ? ++g_module.locks : --g_module.locks;
        return KC_S_OK;
    }
};
Factory g_factory;

std::filesystem::path Self()
{
    // dladdr maps the address of g_factory, which lives in this library, to the file it was loaded
    // from. With no file name the result is an empty path.
    Dl_info info{};
    ::dladdr(reinterpret_cast<void*>(&g_factory), &info);
    return info.dli_fname ? std::filesystem::path(info.dli_fname) : std::filesystem::path();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) KCResult DllGetClassObject(const KCClassId* clsid,
                                                                              KCClassFactory** factory)
{
    *factory = nullptr;
    // Only kClass is served. A null or other id returns KC_E_CLASS_REFUSED with *factory already
    // cleared.
    if (!clsid || *clsid != kClass)
        return KC_E_CLASS_REFUSED;
    *factory = &g_factory;
    return KC_S_OK;
}

extern "C" __attribute__((visibility("default"))) KCResult DllCanUnloadNow()
{
    return g_module.CanUnload() ? KC_S_OK : KC_S_FALSE;
}

extern "C" __attribute__((visibility("default"))) KCResult DllRegisterServer()
{
    // Registers kClass under its program id together with this library's own path from Self().
    KCClassRegistration reg;
    reg.clsid = kClass;
    reg.progid = u"KCTEST.Module.1";
    reg.type_name = u"Test Module";
    reg.library = Self();
    return KCRegisterClass(reg) ? KC_S_OK : KC_SELFREG_E_CLASS;
}

extern "C" __attribute__((visibility("default"))) KCResult DllUnregisterServer()
{
    // Uses the same class id and program id as DllRegisterServer.
    return KCUnregisterClass(kClass, u"KCTEST.Module.1") ? KC_S_OK : KC_SELFREG_E_CLASS;
}
