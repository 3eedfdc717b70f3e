#pragma once
// The drawing command lists of the graphic info control: arrays of signed 16-bit words, each
// command an opcode followed by its operands; a 0 in opcode position ends a list.

#include <cstdint>

using PbdWord = std::int16_t;

enum PbdOpcode : int {
    PBD_END = 0,
    PBD_NOP = 1,
    PBD_SCALE = 16,
    PBD_SCALE_X = 17,
    PBD_SCALE_Y = 18,
    PBD_SIZES = 32,
    PBD_RECT_REGION = 128,
    PBD_PEN = 256,
    PBD_BRUSH = 320,
    PBD_CLIP = 360,
    PBD_UNCLIP = 361,
    PBD_TEXT = 512,
    PBD_OBJECT = 576,
    PBD_BEGIN_PATH = 640,
    PBD_CLOSE_FIGURE = 641,
    PBD_END_PATH = 642,
    PBD_REPLAY_PATH = 643,
    PBD_FILL_PATH = 648,
    PBD_STROKE_PATH = 649,
    PBD_STROKE_FILL_PATH = 650,
    PBD_MOVETO = 652,
    PBD_LINETO = 660,
    PBD_ARCTO = 670,
    PBD_BEZIERTO = 680,
    PBD_POLYLINE = 690,
    PBD_CIRCLE = 720,
    PBD_RECTANGLE = 721,
    PBD_ROUNDRECT = 722,
    PBD_POLYGON = 730,
    PBD_ARROW = 750,
    PBD_DOUBLE_ARROW = 751,
    PBD_CIRCLE_R = 760,
};

// Table and list sizes.
inline constexpr int PBD_COLORS = 32;
inline constexpr int PBD_PENS = 32;
inline constexpr int PBD_BRUSHES = 32;
inline constexpr int PBD_TEXTS = 64;
inline constexpr int PBD_OBJECTS = 128;
inline constexpr int PBD_OBJECT_WORDS = 1256;    // capacity of an object list
inline constexpr int PBD_OBJECT_MAX = 1254;      // command words an object holds at most
inline constexpr int PBD_DISPLAY_WORDS = 1512;   // capacity of the display list
inline constexpr int PBD_DISPLAY_MAX = 1510;     // command words the display list holds at most
inline constexpr int PBD_RECORD_WORDS = 256;     // capacity of the path record
inline constexpr int PBD_REGIONS = 32;
inline constexpr int PBD_REGION_POINTS = 32;
inline constexpr int PBD_MAX_POINTS = 128;       // points of one polyline or polygon
inline constexpr int PBD_MAX_DEPTH = 16;         // object commands nested at most

// Region options: the modifier keys a region demands (and, when not set, forbids).
inline constexpr std::int32_t PBD_REGION_SHIFT = 0x10;
inline constexpr std::int32_t PBD_REGION_CTRL = 0x20;

// Pen styles of the pen table, brush kinds and hatch styles of the brush table.
inline constexpr int PBD_PS_SOLID = 0;
inline constexpr int PBD_PS_DASH = 1;
inline constexpr int PBD_PS_DOT = 2;
inline constexpr int PBD_PS_DASHDOT = 3;
inline constexpr int PBD_PS_NULL = 5;
inline constexpr int PBD_PS_GEOMETRIC = 0x10000;         // geometric solid, round ends and joins
inline constexpr int PBD_PS_GEOMETRIC_MITER = 0x12000;   // geometric solid, mitred joins

inline constexpr int PBD_BRUSH_SOLID = 0;
inline constexpr int PBD_BRUSH_HOLLOW = 1;
inline constexpr int PBD_BRUSH_HATCHED = 2;

inline constexpr int PBD_HS_HORIZONTAL = 0;
inline constexpr int PBD_HS_VERTICAL = 1;
inline constexpr int PBD_HS_FDIAGONAL = 2;   // down to the right
inline constexpr int PBD_HS_BDIAGONAL = 3;   // up to the right
inline constexpr int PBD_HS_CROSS = 4;
inline constexpr int PBD_HS_DIAGCROSS = 5;
