/*
 * Makes the control library loadable as a component library. Two static factories create the
 * control and its property page, and one shared module count tracks locks and live objects.
 * Registration writes the type library before both classes. The exported entry points only
 * forward: DllGetClassObject goes to PlotbadgeGetClassObject, DllCanUnloadNow to the module count,
 * and the register pair to PlotbadgeRegister (with the path from PlotbadgeLibraryPath) or
 * PlotbadgeUnregister.
 */
#include "control/PlotbadgeModule.h"

#include "control/CPlotbadgeCtrl.h"
#include "control/CPlotbadgePropPage.h"
#include "control/PlotbadgeTypeLib.h"

#include <climits>
#include <cstdlib>

#include <dlfcn.h>

namespace {

// Shared by both factories and handed to each new object, so live objects and server locks
// together decide DllCanUnloadNow.
KCModuleCount g_module;

// One factory per class; they live as long as the library.
template <class Object>
class Factory : public KCClassFactory {
public:
    // The factories are static objects, so reference counting does nothing, always reports 1, and
    // never deletes them.
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 1; }
    void* Query(const KCClassId&) override { return nullptr; }
    KCResult CreateInstance(KCDispatch** out) override
    {
        if (!out)
            return KC_E_POINTER;
        *out = new Object(&g_module);
        return KC_S_OK;
    }
    KCResult LockServer(bool lock) override
    {
        // An unlock never takes the count below zero, so an extra unlock is ignored.
        if (lock)
            ++g_module.locks;
        else if (g_module.locks > 0)
            --g_module.locks;
        return KC_S_OK;
    }
};

Factory<CPlotbadgeCtrl> g_ctrl_factory;
Factory<CPlotbadgePropPage> g_page_factory;

KCTypeLibRegistration TypeLib(const std::filesystem::path& library)
{
    KCTypeLibRegistration reg;
    reg.libid = PLOTBADGE_LIBID;
    reg.major = PLOTBADGE_LIB_MAJOR;
    reg.minor = PLOTBADGE_LIB_MINOR;
    reg.locale = PLOTBADGE_LIB_LOCALE;
    reg.description = PLOTBADGE_LIB_DESCRIPTION;
    reg.library = library;
    // Both the dispatch and the event interface descriptions go into the registered type library.
    reg.interfaces = {&PlotbadgeDispatchInfo(), &PlotbadgeEventInfo()};
    return reg;
}

}  // namespace

KCModuleCount& PlotbadgeModuleCount()
{
    return g_module;
}

std::filesystem::path PlotbadgeLibraryPath()
{
    Dl_info info{};
    // dladdr on a function of this library finds the file it was loaded from; failure gives an
    // empty path.
    if (!::dladdr(reinterpret_cast<void*>(&PlotbadgeLibraryPath), &info) || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    // A resolved absolute path is preferred; when realpath fails, the loader's file name is
    // returned as it is.
    if (::realpath(info.dli_fname, resolved))
        return resolved;
    return info.dli_fname;
}

KCResult PlotbadgeRegister(const std::filesystem::path& library)
{
    // The type library goes first, and if it fails no class is written. Only the control's entry
    // names the type library, the misc status and toolbox bitmap 1.
    if (!KCRegisterTypeLib(TypeLib(library)))
        return KC_SELFREG_E_TYPELIB;
    KCClassRegistration ctrl;
    ctrl.clsid = PLOTBADGE_CLSID_CTRL;
    ctrl.progid = PLOTBADGE_PROGID_CTRL;
    ctrl.type_name = PLOTBADGE_TYPENAME_CTRL;
    ctrl.library = library;
    ctrl.control = true;
    ctrl.misc_status = PLOTBADGE_MISC_STATUS;
    ctrl.typelib = PLOTBADGE_LIBID;
    ctrl.toolbox_bitmap = 1;
    if (!KCRegisterClass(ctrl))
        return KC_SELFREG_E_CLASS;
    KCClassRegistration page;
    page.clsid = PLOTBADGE_CLSID_PROPPAGE;
    page.progid = PLOTBADGE_PROGID_PROPPAGE;
    page.type_name = PLOTBADGE_TYPENAME_PROPPAGE;
    page.library = library;
    if (!KCRegisterClass(page))
        return KC_SELFREG_E_CLASS;
    return KC_S_OK;
}

KCResult PlotbadgeUnregister()
{
    // Unregistering the type library uses only its identity fields, so an empty path is passed.
    if (!KCUnregisterTypeLib(TypeLib({})))
        return KC_SELFREG_E_TYPELIB;
    // The page is unregistered only if the control succeeded, because || stops at the first
    // failure.
    if (!KCUnregisterClass(PLOTBADGE_CLSID_CTRL, PLOTBADGE_PROGID_CTRL) ||
        !KCUnregisterClass(PLOTBADGE_CLSID_PROPPAGE, PLOTBADGE_PROGID_PROPPAGE))
        return KC_SELFREG_E_CLASS;
    return KC_S_OK;
}

KCResult PlotbadgeGetClassObject(const KCClassId* clsid, KCClassFactory** factory)
{
    if (!factory)
        return KC_E_POINTER;
    *factory = nullptr;
    if (!clsid)
        return KC_E_POINTER;
    if (*clsid == PLOTBADGE_CLSID_CTRL)
        *factory = &g_ctrl_factory;
    else if (*clsid == PLOTBADGE_CLSID_PROPPAGE)
        *factory = &g_page_factory;
    else
        return KC_E_CLASS_REFUSED;
    return KC_S_OK;
}

// The library's entry points.
#define PLOTBADGE_EXPORT extern "C" __attribute__((visibility("default")))

PLOTBADGE_EXPORT KCResult DllGetClassObject(const KCClassId* clsid, KCClassFactory** factory)
{
    return PlotbadgeGetClassObject(clsid, factory);
}

PLOTBADGE_EXPORT KCResult DllCanUnloadNow()
{
    return g_module.CanUnload() ? KC_S_OK : KC_S_FALSE;
}

PLOTBADGE_EXPORT KCResult DllRegisterServer()
{
    return PlotbadgeRegister(PlotbadgeLibraryPath());
}

PLOTBADGE_EXPORT KCResult DllUnregisterServer()
{
    return PlotbadgeUnregister();
}
