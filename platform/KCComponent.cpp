/*
 * Implements the dispatch base object and the creation and registration of components. Creation
 * reads the library path from the class registrations, loads the library so it stays mapped, takes
 * DllGetClassObject and asks the returned factory for one object. Registration writes or removes
 * keys in the Classes area of the key store, each change inside one KCKeyUpdate callback.
 * KCDispatchObject keeps its reference count, the module's object count and its event handlers,
 * and Invoke checks each call against DispatchInfo before DoInvoke sees it.
 */
#include "platform/KCComponent.h"

#include "platform/KCKeyStore.h"
#include "platform/KCSafeSave.h"

#include <cstdio>

#include <dlfcn.h>

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Dispatch objects

bool KCGetIdOfName(KCDispatch& object, std::string_view name, int& id)
{
    // Member names are searched before event names, so a name found in both gives the member's id.
    if (KCFindIdOfName(object.DispatchInfo(), name, id))
        return true;
    const KCInterfaceInfo* events = object.EventInfo();
    return events && KCFindIdOfName(*events, name, id);
}

KCDispatchObject::KCDispatchObject(KCModuleCount* module) : m_module(module)
{
    // The module's object count rises for each living object, which is what
    // KCModuleCount::CanUnload reads; a null module is not counted.
    if (m_module)
        ++m_module->objects;
}

KCDispatchObject::~KCDispatchObject()
{
    if (m_module)
        --m_module->objects;
}

std::int32_t KCDispatchObject::AddRef()
{
    // m_refs starts at 1, so the creator holds the first reference without calling AddRef.
    return ++m_refs;
}

std::int32_t KCDispatchObject::Release()
{
    // The value from the atomic decrement decides, so only the one call reaching 0 deletes; after
    // that only the local is used.
    const std::int32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

void* KCDispatchObject::Query(const KCClassId& iid)
{
    // Only the dispatch interface is answered, with no reference added.
    return iid == KC_IID_DISPATCH ? static_cast<KCDispatch*>(this) : nullptr;
}

KCResult KCDispatchObject::Invoke(int id, KCInvokeKind kind, std::span<const KCVariant> args, KCVariant* result)
{
    // A call that does not fit the description returns before the result is touched.
    const KCResult check = KCCheckCall(DispatchInfo(), id, kind, args);
    if (!KCSucceeded(check))
        return check;
    KCVariant local;
    // With a null result a local takes DoInvoke's output, so DoInvoke always gets a reference.
    KCVariant& out = result ? *result : local;
    // Cleared first: a DoInvoke that sets nothing leaves an empty variant.
    out = KCVariant();
    return DoInvoke(id, kind, args, out);
}

KCResult KCDispatchObject::Subscribe(KCEventHandler handler, int* cookie)
{
    if (!handler)
        return KC_E_INVALIDARG;
    // Cookies start at 1 and only count up.
    const int c = m_next_cookie++;
    m_handlers.emplace_back(c, std::move(handler));
    if (cookie)
        *cookie = c;
    return KC_S_OK;
}

KCResult KCDispatchObject::Unsubscribe(int cookie)
{
    // Only the first handler with the cookie is removed; an unknown cookie gives KC_E_INVALIDARG.
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        if (it->first == cookie) {
            m_handlers.erase(it);
            return KC_S_OK;
        }
    }
    return KC_E_INVALIDARG;
}

void KCDispatchObject::Fire(int id, std::span<const KCVariant> args)
{
    // A handler may subscribe or unsubscribe: call a copy of the list, and keep the object alive.
    AddRef();
    const auto handlers = m_handlers;
    for (const auto& [cookie, handler] : handlers)
        handler(id, args);
    // This Release may be the last one if a handler released the object, so nothing after it
    // touches members.
    Release();
}

// ---------------------------------------------------------------------------------------------
// Creation

namespace {

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

std::string Narrow(std::u16string_view s)
{
    // Used only for messages: the path conversion first, else ASCII with '?' for every other unit.
    fs::path p;
    if (KCPathFromUtf16(s, p))
        return p.string();
    std::string out;
    for (const char16_t c : s)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Loads a library that stays loaded; null with the loader's message on failure.
void* OpenLibrary(const fs::path& library, std::string& why)
{
    // A relative name is refused, so the loader's search paths never decide which library is
    // loaded.
    if (!library.is_absolute()) {
        why = "the path is not absolute";
        return nullptr;
    }
    // RTLD_NOW resolves every symbol at load so unresolved ones fail here; RTLD_NODELETE keeps the
    // library mapped after dlclose.
    void* h = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!h) {
        const char* e = ::dlerror();
        why = e ? e : "unknown loader error";
    }
    return h;
}

KCResult CallServerEntry(const fs::path& library, const char* entry, std::string* error)
{
    std::string why;
    void* h = OpenLibrary(library, why);
    if (!h) {
        SetError(error, "Die Bibliothek " + library.string() + " lässt sich nicht laden: " + why);
        return KC_E_NOT_LOADABLE;
    }
    const auto fn = reinterpret_cast<KCRegisterServerFn>(::dlsym(h, entry));
    if (!fn) {
        ::dlclose(h);
        SetError(error, "Die Bibliothek " + library.string() + " hat keinen Eintrag " + entry + ".");
        return KC_E_NO_ENTRY;
    }
    const KCResult r = fn();
    ::dlclose(h);
    return r;
}

}  // namespace

std::u16string KCClassKey(const KCClassId& clsid)
{
    return u"CLSID\\" + clsid.ToText16();
}

std::u16string KCTypeLibKey(const KCClassId& libid)
{
    return u"TypeLib\\" + libid.ToText16();
}

std::u16string KCInterfaceKey(const KCClassId& iid)
{
    return u"Interface\\" + iid.ToText16();
}

bool KCClassIdFromProgID(std::u16string_view progid, KCClassId& out)
{
    // An empty ProgID or one with a backslash is refused, as it would name a different key than
    // ProgID\CLSID.
    if (progid.empty() || progid.find(u'\\') != std::u16string_view::npos)
        return false;
    // Empty or malformed text, such as for a missing key, fails Parse.
    const std::u16string text = KCKeyGetText(KCKeyArea::Classes, std::u16string(progid) + u"\\CLSID", u"", u"");
    return KCClassId::Parse(std::u16string_view(text), out);
}

KCResult KCCreateInstance(const KCClassId& clsid, KCDispatch** out, std::string* error)
{
    // A null out gives KC_E_POINTER without a message; otherwise *out is null on every failure
    // below.
    if (!out)
        return KC_E_POINTER;
    *out = nullptr;
    const std::string id = clsid.ToString();
    const std::u16string path16 = KCKeyGetText(KCKeyArea::Classes, KCClassKey(clsid) + u"\\InprocServer32", u"", u"");
    if (path16.empty()) {
        SetError(error, "Die Klasse " + id + " ist nicht registriert.");
        return KC_E_CLASS_NOT_REGISTERED;
    }
    fs::path library;
    std::string why;
    void* h = nullptr;
    // A registered path that does not convert is reported like a library that fails to load.
    if (!KCPathFromUtf16(path16, library))
        why = "the registered path is no file name";
    else
        h = OpenLibrary(library, why);
    if (!h) {
        SetError(error, "Die Bibliothek " + Narrow(path16) + " der Klasse " + id + " lässt sich nicht laden: " + why);
        return KC_E_NOT_LOADABLE;
    }
    const auto get = reinterpret_cast<KCGetClassObjectFn>(::dlsym(h, "DllGetClassObject"));
    ::dlclose(h);  // the library stays loaded (RTLD_NODELETE)
    if (!get) {
        SetError(error, "Die Bibliothek " + library.string() + " der Klasse " + id + " hat keinen Eintrag DllGetClassObject.");
        return KC_E_NO_ENTRY;
    }
    KCClassFactory* factory = nullptr;
    // When get fails or answers no factory, the factory is not used and the call counts as
    // refused.
    KCResult r = get(&clsid, &factory);
    if (KCSucceeded(r) && factory) {
        r = factory->CreateInstance(out);
        factory->Release();
    } else {
        factory = nullptr;
    }
    // An object returned together with a failure code is released, so a failure never leaves a
    // pointer in *out.
    if (!KCSucceeded(r) || !*out) {
        if (*out)
            (*out)->Release();
        *out = nullptr;
        SetError(error, "Die Bibliothek " + library.string() + " erzeugt kein Objekt der Klasse " + id + ".");
        return KC_E_CLASS_REFUSED;
    }
    return KC_S_OK;
}

KCResult KCCreateInstanceByProgID(std::u16string_view progid, KCDispatch** out, std::string* error)
{
    if (!out)
        return KC_E_POINTER;
    *out = nullptr;
    KCClassId clsid;
    if (!KCClassIdFromProgID(progid, clsid)) {
        SetError(error, "Die Klasse " + Narrow(progid) + " ist nicht registriert.");
        return KC_E_CLASS_NOT_REGISTERED;
    }
    return KCCreateInstance(clsid, out, error);
}

KCResult KCRegisterLibrary(const fs::path& library, std::string* error)
{
    return CallServerEntry(library, "DllRegisterServer", error);
}

KCResult KCUnregisterLibrary(const fs::path& library, std::string* error)
{
    return CallServerEntry(library, "DllUnregisterServer", error);
}

// ---------------------------------------------------------------------------------------------
// Registration

namespace {

std::u16string Decimal(long long v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

std::u16string VersionKey(const KCTypeLibRegistration& reg)
{
    // E.g. major 2, minor 5 give TypeLib\{id}\2.5.
    return KCTypeLibKey(reg.libid) + u"\\" + Decimal(reg.major) + u"." + Decimal(reg.minor);
}

// A removal that writes only when something was there: 1 when done (or nothing to do).
int RemoveKeys(const std::function<bool(KCKeyTree&)>& remove)
{
    bool called = false;
    bool changed = false;
    // The callback notes whether it ran and whether it deleted anything.
    const int r = KCKeyUpdate(KCKeyArea::Classes, [&](KCKeyTree& t) {
        called = true;
        changed = remove(t);
        return changed;
    });
    // When it ran and deleted nothing, 1 is answered whatever KCKeyUpdate returned; otherwise
    // KCKeyUpdate's result is passed on.
    return called && !changed ? 1 : r;
}

}  // namespace

int KCRegisterClass(const KCClassRegistration& reg)
{
    return KCKeyUpdate(KCKeyArea::Classes, [&](KCKeyTree& t) {
        const std::u16string key = KCClassKey(reg.clsid);
        const std::u16string path = KCPathToUtf16(reg.library);
        const std::u16string clsid = reg.clsid.ToText16();
        // The whole class key is cleared first, so keys of an earlier registration, such as the
        // Control keys of a former control, do not remain.
        t.DeleteTree(key);
        // Once ok is false the && skips every later SetValue and the callback returns false.
        bool ok = t.SetValue(key, u"", KCKeyValue::Text(reg.type_name));
        ok = ok && t.SetValue(key + u"\\InprocServer32", u"", KCKeyValue::Text(path));
        ok = ok && t.SetValue(key + u"\\InprocServer32", u"ThreadingModel", KCKeyValue::Text(reg.threading));
        if (!reg.progid.empty()) {
            ok = ok && t.SetValue(key + u"\\ProgID", u"", KCKeyValue::Text(reg.progid));
            // The ProgID key is rebuilt so it holds only this class's name and id.
            t.DeleteTree(reg.progid);
            ok = ok && t.SetValue(reg.progid, u"", KCKeyValue::Text(reg.type_name));
            ok = ok && t.SetValue(reg.progid + u"\\CLSID", u"", KCKeyValue::Text(clsid));
        }
        if (reg.control) {
            ok = ok && t.CreateKey(key + u"\\Control");
            ok = ok && t.SetValue(key + u"\\MiscStatus", u"", KCKeyValue::Text(u"0"));
            ok = ok && t.SetValue(key + u"\\MiscStatus\\1", u"", KCKeyValue::Text(Decimal(reg.misc_status)));
            ok = ok && t.SetValue(key + u"\\TypeLib", u"", KCKeyValue::Text(reg.typelib.ToText16()));
            ok = ok && t.SetValue(key + u"\\Version", u"", KCKeyValue::Text(reg.typelib_version));
            ok = ok && t.SetValue(key + u"\\ToolboxBitmap32", u"",
                                  KCKeyValue::Text(path + u", " + Decimal(reg.toolbox_bitmap)));
        }
        return ok;
    });
}

int KCUnregisterClass(const KCClassId& clsid, std::u16string_view progid)
{
    return RemoveKeys([&](KCKeyTree& t) {
        bool changed = t.DeleteTree(KCClassKey(clsid));
        if (!progid.empty())
            changed = t.DeleteTree(progid) || changed;
        return changed;
    });
}

int KCRegisterTypeLib(const KCTypeLibRegistration& reg)
{
    return KCKeyUpdate(KCKeyArea::Classes, [&](KCKeyTree& t) {
        const std::u16string key = VersionKey(reg);
        const std::u16string path = KCPathToUtf16(reg.library);
        const std::u16string libid = reg.libid.ToText16();
        char locale[16];
        // Locale as lower-case hex without padding: 0 gives "0", 1033 gives "409".
        std::snprintf(locale, sizeof locale, "%x", static_cast<unsigned>(reg.locale));
        const std::string loc(locale);
        t.DeleteTree(key);
        bool ok = t.SetValue(key, u"", KCKeyValue::Text(reg.description));
        ok = ok && t.SetValue(key + u"\\" + std::u16string(loc.begin(), loc.end()) + u"\\linux64", u"",
                              KCKeyValue::Text(path));
        ok = ok && t.SetValue(key + u"\\FLAGS", u"", KCKeyValue::Text(u"0"));
        ok = ok && t.SetValue(key + u"\\HELPDIR", u"", KCKeyValue::Text(KCPathToUtf16(reg.library.parent_path())));
        const std::u16string version = Decimal(reg.major) + u"." + Decimal(reg.minor);
        for (const KCInterfaceInfo* itf : reg.interfaces) {
            const std::u16string ikey = KCInterfaceKey(itf->iid);
            const std::string name(itf->name);
            // Each listed interface key is cleared and rewritten to point to this libid and
            // version.
            t.DeleteTree(ikey);
            ok = ok && t.SetValue(ikey, u"", KCKeyValue::Text(std::u16string(name.begin(), name.end())));
            ok = ok && t.SetValue(ikey + u"\\TypeLib", u"", KCKeyValue::Text(libid));
            ok = ok && t.SetValue(ikey + u"\\TypeLib", u"Version", KCKeyValue::Text(version));
        }
        return ok;
    });
}

int KCUnregisterTypeLib(const KCTypeLibRegistration& reg)
{
    return RemoveKeys([&](KCKeyTree& t) {
        bool changed = t.DeleteTree(VersionKey(reg));
        const std::u16string lib = KCTypeLibKey(reg.libid);
        // The libid key goes only when the version removal left it with no subkeys and no values,
        // so other versions stay registered.
        if (t.HasKey(lib) && t.SubKeys(lib).empty() && t.ValueNames(lib).empty())
            changed = t.DeleteTree(lib) || changed;
        for (const KCInterfaceInfo* itf : reg.interfaces)
            changed = t.DeleteTree(KCInterfaceKey(itf->iid)) || changed;
        return changed;
    });
}
