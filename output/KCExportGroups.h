#pragma once
// The groups of the export drawing, in the order in which group files are written, with the
// name each group's file carries ("<title>_<name>.dxf").

struct KCExportGroup {
    int bit;
    const char16_t* name;
};

inline constexpr KCExportGroup KC_EXPORT_GROUPS[5] = {
    {1, u"Grundriss"}, {2, u"Stufen"}, {4, u"Holme"}, {8, u"Gelaenderseiten"}, {16, u"Gelaenderteile"},
};
