#pragma once
// The tables a picture is drawn with, the interpreter's state that lives from one paint to the
// next, and the interpreter that runs a command list on a device.

#include "control/PBDCommands.h"
#include "control/PBDDevice.h"
#include "control/PBDRegions.h"

#include <cstdint>
#include <string>

struct PBDPenEntry {
    int style = PBD_PS_SOLID;
    int width = 1;
    int color = 0;  // colour index 0..31
};

struct PBDBrushEntry {
    int kind = PBD_BRUSH_SOLID;
    int hatch = PBD_HS_BDIAGONAL;
    int color = 0;
};

struct PBDTextEntry {
    std::string text;  // UTF-8
    std::int16_t size = 0;
    std::int16_t color = 1;
};

struct PBDTables {
    std::uint32_t colors[PBD_COLORS] = {};
    PBDPenEntry pens[PBD_PENS];
    PBDBrushEntry brushes[PBD_BRUSHES];
    PBDTextEntry texts[PBD_TEXTS];
    PbdWord objects[PBD_OBJECTS][PBD_OBJECT_WORDS] = {};
    // fonts[0] is the stock font (for texts of other size codes), fonts[1..3] those of the size
    // codes 1 to 3.
    PBDFontSpec fonts[4];

    PBDTables();
};

struct PBDPathRecord {
    PbdWord words[PBD_RECORD_WORDS] = {};
    int length = 0;
    bool recording = false;
    bool replaying = false;
};

struct PBDState {
    int x_num = 1;
    int x_den = 1;
    int y_num = 1;
    int y_den = 1;
    int arrow = 0;   // arrow size override in pixels, 0 off
    int radius = 0;  // circle radius override in pixels, 0 off
    PBDPathRecord record;

    // Scales 1/1, overrides off, record empty.
    void Reset();
};

// Device coordinates are kept within ±PBD_COORD_LIMIT: nested objects and large scales cannot
// overflow the arithmetic, and the devices get numbers they can draw.
inline constexpr int PBD_COORD_LIMIT = 1 << 22;

class PBDInterpreter {
public:
    PBDInterpreter(const PBDTables& tables, PBDState& state, PBDRegionTable& regions, PBDDevice& device);

    // Runs a list from its first word with origin (x0, y0); `capacity` is the list's size in
    // words (no word at or beyond it is read).
    void Run(int x0, int y0, const PbdWord* list, int capacity);

private:
    void RunList(int x0, int y0, const PbdWord* list, int capacity, int depth);

    const PBDTables& m_tables;
    PBDState& m_state;
    PBDRegionTable& m_regions;
    PBDDevice& m_device;
    PBDPoint m_points[PBD_MAX_POINTS + 1];
};
