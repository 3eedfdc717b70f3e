#pragma once
// The component layer: objects served by shared libraries and found by class id or ProgID in
// the key store's class registrations, called by dispatch id with typed arguments, and
// reporting events to subscribed callbacks.
//
// A component library exports four C functions (and nothing else is needed of it):
//   KCResult DllGetClassObject(const KCClassId* clsid, KCClassFactory** factory);
//   KCResult DllCanUnloadNow();          // KC_S_OK when no object and no lock is left
//   KCResult DllRegisterServer();        // writes its class registrations into the key store
//   KCResult DllUnregisterServer();      // removes them
// Creation looks up CLSID\{id}\InprocServer32 in the class registrations, loads that library
// (it stays loaded: libraries built on GLib do not survive unloading) and asks its factory.

#include "platform/KCClassId.h"
#include "platform/KCTypeInfo.h"
#include "platform/KCVariant.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Base of every component interface. Reference counted; `Query` answers a pointer to another
// interface of the same object (valid as long as the object lives; no reference is added) or
// null.
class KCUnknown {
public:
    virtual std::int32_t AddRef() = 0;
    virtual std::int32_t Release() = 0;
    virtual void* Query(const KCClassId& iid) = 0;

protected:
    virtual ~KCUnknown() = default;
};

using KCEventHandler = std::function<void(int id, std::span<const KCVariant> args)>;

// A dispatch interface with its built-in type description. `Invoke` checks the call against
// the description (KCCheckCall) and fails without any change when it does not fit.
class KCDispatch : public KCUnknown {
public:
    virtual const KCInterfaceInfo& DispatchInfo() const = 0;
    // The description of the events, or null when the object fires none.
    virtual const KCInterfaceInfo* EventInfo() const = 0;
    virtual KCResult Invoke(int id, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant* result) = 0;
    // Events go to every subscribed handler in the order of subscription.
    virtual KCResult Subscribe(KCEventHandler handler, int* cookie) = 0;
    virtual KCResult Unsubscribe(int cookie) = 0;
};

class KCClassFactory : public KCUnknown {
public:
    virtual KCResult CreateInstance(KCDispatch** out) = 0;
    // A lock keeps the library from being unloaded while no object lives.
    virtual KCResult LockServer(bool lock) = 0;
};

// The dispatch id of a member or event name, from the object's descriptions.
bool KCGetIdOfName(KCDispatch& object, std::string_view name, int& id);

// Owning pointer of a component interface.
template <class T>
class KCPtr {
public:
    KCPtr() = default;
    // Takes over a reference the caller holds.
    explicit KCPtr(T* p) : m_p(p) {}
    KCPtr(const KCPtr& o) : m_p(o.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    KCPtr(KCPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    KCPtr& operator=(KCPtr o) noexcept
    {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~KCPtr()
    {
        if (m_p)
            m_p->Release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Where a creating call stores its reference (the pointer held before is released).
    T** Receive()
    {
        *this = KCPtr();
        return &m_p;
    }
    void Reset() { *this = KCPtr(); }

private:
    T* m_p = nullptr;
};

// Counts of one component library: objects alive and server locks.
struct KCModuleCount {
    std::atomic<int> objects{0};
    std::atomic<int> locks{0};
    bool CanUnload() const { return objects.load() == 0 && locks.load() == 0; }
};

// Base of dispatch objects: reference count, the module's object count, the checked Invoke and
// the event subscriptions. A derived class describes itself and carries out checked calls.
class KCDispatchObject : public KCDispatch {
public:
    explicit KCDispatchObject(KCModuleCount* module);
    KCDispatchObject(const KCDispatchObject&) = delete;
    KCDispatchObject& operator=(const KCDispatchObject&) = delete;

    std::int32_t AddRef() override;
    std::int32_t Release() override;
    void* Query(const KCClassId& iid) override;
    KCResult Invoke(int id, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant* result) final;
    KCResult Subscribe(KCEventHandler handler, int* cookie) override;
    KCResult Unsubscribe(int cookie) override;

protected:
    ~KCDispatchObject() override;
    // A call that fits the description; `result` is never null here.
    virtual KCResult DoInvoke(int id, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant& result) = 0;
    // Sends an event to the subscribers.
    void Fire(int id, std::span<const KCVariant> args);

private:
    std::atomic<std::int32_t> m_refs{1};
    KCModuleCount* m_module;
    std::vector<std::pair<int, KCEventHandler>> m_handlers;
    int m_next_cookie = 1;
};

// The interface id of KCDispatch (what Query answers with the object itself).
inline constexpr KCClassId KC_IID_DISPATCH = KCMakeClassId("{8F0C2B61-3D4A-4E57-9B1E-2C7A5D0E6F31}");

// Entry points of a component library.
extern "C" {
using KCGetClassObjectFn = KCResult (*)(const KCClassId* clsid, KCClassFactory** factory);
using KCCanUnloadNowFn = KCResult (*)();
using KCRegisterServerFn = KCResult (*)();
}

// Creates an object of a registered class. Failures, each with a message in `error` naming the
// class id or the library: KC_E_CLASS_NOT_REGISTERED (no registration or no library path),
// KC_E_NOT_LOADABLE (the library does not load), KC_E_NO_ENTRY (it has no DllGetClassObject),
// KC_E_CLASS_REFUSED (its factory does not serve the class or creates nothing).
KCResult KCCreateInstance(const KCClassId& clsid, KCDispatch** out, std::string* error = nullptr);
KCResult KCCreateInstanceByProgID(std::u16string_view progid, KCDispatch** out, std::string* error = nullptr);
// The class id a ProgID is registered for.
bool KCClassIdFromProgID(std::u16string_view progid, KCClassId& out);

// Loads a library by path and calls its DllRegisterServer / DllUnregisterServer; the result is
// the library's, or KC_E_NOT_LOADABLE / KC_E_NO_ENTRY with a message in `error`.
KCResult KCRegisterLibrary(const std::filesystem::path& library, std::string* error = nullptr);
KCResult KCUnregisterLibrary(const std::filesystem::path& library, std::string* error = nullptr);

// What a library writes for one of its classes.
struct KCClassRegistration {
    KCClassId clsid;
    std::u16string progid;
    std::u16string type_name;
    std::filesystem::path library;
    std::u16string threading = u"Apartment";
    bool control = false;       // a control: Control key, MiscStatus, TypeLib, Version, ToolboxBitmap32
    std::int32_t misc_status = 0;
    KCClassId typelib;
    std::u16string typelib_version = u"1.0";
    int toolbox_bitmap = 1;
};

// What a library writes for its type library.
struct KCTypeLibRegistration {
    KCClassId libid;
    int major = 1;
    int minor = 0;
    int locale = 0;
    std::u16string description;
    std::filesystem::path library;
    std::vector<const KCInterfaceInfo*> interfaces;
};

// Each is one change of the class registrations: 1 on success, 0 when it could not be saved.
int KCRegisterClass(const KCClassRegistration& reg);
int KCUnregisterClass(const KCClassId& clsid, std::u16string_view progid);
int KCRegisterTypeLib(const KCTypeLibRegistration& reg);
int KCUnregisterTypeLib(const KCTypeLibRegistration& reg);

// Key paths of the class registrations.
std::u16string KCClassKey(const KCClassId& clsid);    // CLSID\{id}
std::u16string KCTypeLibKey(const KCClassId& libid);  // TypeLib\{id}
std::u16string KCInterfaceKey(const KCClassId& iid);  // Interface\{id}
