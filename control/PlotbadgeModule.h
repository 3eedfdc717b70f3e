#pragma once
// The control library as a component library: its class factories, its object and lock counts,
// and its registration. The library exports exactly the four entry points (DllGetClassObject,
// DllCanUnloadNow, DllRegisterServer, DllUnregisterServer); these functions do their work.

#include "platform/KCComponent.h"

#include <filesystem>

// The counts of live objects and server locks.
KCModuleCount& PlotbadgeModuleCount();

// Registers the type library, then the control and page classes, for the library at `library`:
// 0, KC_SELFREG_E_TYPELIB (nothing else written) or KC_SELFREG_E_CLASS.
KCResult PlotbadgeRegister(const std::filesystem::path& library);
KCResult PlotbadgeUnregister();
KCResult PlotbadgeGetClassObject(const KCClassId* clsid, KCClassFactory** factory);

// The path of the library this code is loaded from.
std::filesystem::path PlotbadgeLibraryPath();
