/*
 * Holds the fixed identifiers that registration, unregistration and class lookup compare against.
 * They cover the type library, the dispatch and event interfaces, the control and page classes,
 * and their prog ids and display names. The library version and misc status flags are here too,
 * along with the accessors for the interface descriptions.
 */
#pragma once
// The control library's identifiers and the built-in type descriptions of its interfaces.

#include "platform/KCTypeInfo.h"

// Each id is built at compile time from its text form. Changing one means unregistration and
// lookup no longer match entries written under the old one.
inline constexpr KCClassId PLOTBADGE_LIBID = KCMakeClassId("{6783D96B-014B-4107-9DA5-79A14832B1E9}");
inline constexpr KCClassId PLOTBADGE_IID_DISPATCH = KCMakeClassId("{A7D263B1-3186-46E7-BE42-655888036EDB}");
inline constexpr KCClassId PLOTBADGE_IID_EVENTS = KCMakeClassId("{ADBE5E21-99A9-44D7-AC04-5F45F36177C4}");
inline constexpr KCClassId PLOTBADGE_CLSID_CTRL = KCMakeClassId("{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}");
inline constexpr KCClassId PLOTBADGE_CLSID_PROPPAGE = KCMakeClassId("{36AEFB86-5978-4107-8D2B-EF6B37D4EFFE}");

// The names are char16_t strings, the form the class and type library registrations are filled
// with.
inline constexpr char16_t PLOTBADGE_PROGID_CTRL[] = u"PLOTBADGE.PlotbadgeCtrl.1";
inline constexpr char16_t PLOTBADGE_PROGID_PROPPAGE[] = u"PLOTBADGE.PlotbadgePropPage.1";
inline constexpr char16_t PLOTBADGE_TYPENAME_CTRL[] = u"Plotbadge Control";
inline constexpr char16_t PLOTBADGE_TYPENAME_PROPPAGE[] = u"Plotbadge Property Page";
inline constexpr char16_t PLOTBADGE_LIB_DESCRIPTION[] = u"Plotbadge ActiveX-Steuerelement-Modul";
// Major and minor version, like the locale, go into the type library registration.
inline constexpr int PLOTBADGE_LIB_MAJOR = 1;
inline constexpr int PLOTBADGE_LIB_MINOR = 0;
inline constexpr int PLOTBADGE_LIB_LOCALE = 0x409;
inline constexpr const char* PLOTBADGE_HELP_FILE = "Plotbadge.hlp";
// Activate when visible, set client site first, inside-out, cannot link inside, recompose on resize.
inline constexpr std::int32_t PLOTBADGE_MISC_STATUS = 0x20191;

const KCInterfaceInfo& PlotbadgeDispatchInfo();
const KCInterfaceInfo& PlotbadgeEventInfo();
