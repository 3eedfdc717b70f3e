/*
 * Holds the name and DXF colour index of each print and export layer, indexed by layer number, and
 * looks up a layer's colour with a fallback.
 */
#include "drawdata/IDLayers.h"

// Each entry's position is its layer number, so the order must follow the IDLayer values: entry 15
// is "steps_dim" and entry 31 is "0".
const IDLayerEntry g_id_layers[ID_LAYER_COUNT] = {
    {"DEFPOINTS", 7},
    {"floorplan_stair", 5},
    {"floorplan_beams", 7},
    {"floorplan_walls", 7},
    {"floorplan_walkingarea", 5},
    {"floorplan_banister", 7},
    {"floorplan_dim", 7},
    {"floorplan_posnr", 7},
    {"beams_contur", 5},
    {"beams_steps", 5},
    {"beams_dim", 7},
    {"beams_posnr", 7},
    {"partslist_contur", 5},
    {"partslist_text", 7},
    {"steps_contur", 5},
    {"steps_dim", 7},
    {"steps_posnr", 7},
    {"banister_handrail", 1},
    {"banister_upperbeam", 4},
    {"banister_lowerbeam", 4},
    {"banister_filling", 5},
    {"banister_posts", 3},
    {"banister_footbracket", 6},
    {"banister_stair", 9},
    {"banister_dim", 7},
    {"banister_posnr", 7},
    {"banisterparts_contur", 5},
    {"banisterparts_dim", 7},
    {"banisterparts_posnr", 7},
    {"banisterpartslist_contur", 7},
    {"banisterpartslist_text", 7},
    {"0", 7},
    {"banister_baseplate", 1},
    {"banister_bridge", 1},
};

std::int32_t IDLayerColour(std::int32_t layer)
{
    // Numbers outside 0 to 33, such as -1 or 34, never index the table and get colour 7.
    return layer >= 0 && layer < ID_LAYER_COUNT ? g_id_layers[layer].colour : 7;
}
