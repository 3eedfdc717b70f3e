#pragma once
// The layers of the print and export drawings: every drawing object carries the number of its
// layer (BCDrawObject::m_attribute); the renderers take a layer's colour for styles of colour
// 256, the DXF writers its name.

#include <cstdint>

enum IDLayer : std::int32_t {
    ID_LAYER_DEFPOINTS = 0,
    ID_LAYER_FLOORPLAN_STAIR = 1,
    ID_LAYER_FLOORPLAN_BEAMS = 2,
    ID_LAYER_FLOORPLAN_WALLS = 3,
    ID_LAYER_FLOORPLAN_WALKINGAREA = 4,
    ID_LAYER_FLOORPLAN_BANISTER = 5,
    ID_LAYER_FLOORPLAN_DIM = 6,
    ID_LAYER_FLOORPLAN_POSNR = 7,
    ID_LAYER_STEPS_DIM = 15,
    ID_LAYER_PAGE = 31,  // "0": pages and the stair information strip
};

inline constexpr int ID_LAYER_COUNT = 34;

struct IDLayerEntry {
    const char* name;
    std::int32_t colour;  // DXF colour index
};

// Layers 0 to 33 by number.
extern const IDLayerEntry g_id_layers[ID_LAYER_COUNT];

// Colour index of a layer (7 for a number outside the table).
std::int32_t IDLayerColour(std::int32_t layer);
