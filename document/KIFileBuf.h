#pragma once
// Readers and writers of the project files (.kc6). A project file holds one stair of one kind
// with its railing, its project texts and the option words of the 3D view:
//
//   bytes 0..511   the header: 89, 77, 91, "KALVORN", format 5.0, an informative date text;
//   bytes 512..    the records of the ROOT structure (BCTreeFile), ROOT holding STAIR_OBJ,
//                  which holds the stair-level values, the stair's structures and last the
//                  railing structure.
//
// A reader object is made on the stack for one operation. A read fills a freshly constructed
// model and recalculates it; it stops at the first required record that is missing or holds
// an impossible value, leaves a label (at most 63 characters) in the object and returns 0; the
// caller then drops the model. Everything a read takes from the file is bounded and checked
// first: counts against their lists, spans against their parents, doubles for being finite.
// What a file carries for the 3D view (colours, materials, option words) is only collected by
// the readers; the load applies it after the whole read succeeded.
//
// Writers write into the tree's write buffer; the individual writes leave their failures to
// the container's error word, which each writer tests once at its end (a message through
// KCNotifyUser, then failure).

#include <cstdint>
#include <string_view>

#include "foundation/file/BCTreeFile.h"
#include "geometry/KIObject.h"

class ACBanister;
class ACBanisterSidePart;
class ACConstr;
class ACRectStair;
class ACSpiralBanister;
class ACSpiralBanisterSP;
class ACSpiralStair;
class ACStair;
class ACStrings;
class KIFBNode;

inline constexpr int KIFB_FORMAT_MAJOR = 5;
inline constexpr int KIFB_FORMAT_MINOR = 0;
inline constexpr int KIFB_LABEL_CAP = 64;      // 63 characters and a terminator
inline constexpr int KIFB_3D_VALUES = 20;      // colours, materials and option words of the 3D view

// Stair types in the file.
inline constexpr int KIFB_TYPE_STAIR = 100;          // ACStair, stair kind 1000
inline constexpr int KIFB_TYPE_RECT_STAIR = 200;     // ACRectStair, stair kind 2000
inline constexpr int KIFB_TYPE_SPIRAL_STAIR = 300;   // ACSpiralStair, stair kind 3000

// The 3D view's values a project carries: 20 part colours, 20 part materials and 20 ints
// (0 render mode, 1 display mask, 2 view word, 3..19 kept as the last file read held them).
// A reader sets the m_has_* flags of the arrays it found.
struct KIFile3DData {
    std::int32_t m_colors[KIFB_3D_VALUES] = {};
    std::int32_t m_materials[KIFB_3D_VALUES] = {};
    std::int32_t m_int_params[KIFB_3D_VALUES] = {};
    int m_has_colors = 0;
    int m_has_materials = 0;
    int m_has_int_params = 0;
};

// --- Header and tree ---

// Source of the local date written into the header text; false when there is none (then
// 00.00.0000 is written). Null installs the system's local date.
using KIFBDateSource = bool (*)(int& day, int& month, int& year);
void KIFBSetDateSource(KIFBDateSource source);

// Needs a write buffer of at least 512 bytes whose size is a multiple of 16 (else 0): zeroes
// it, writes the header, places the record area and opens ROOT. 1 done.
int KIFBWriteHeader(BCTreeFile& tree);
// After a file was loaded: 0 for a file shorter than 512 bytes, without buffer, or with other
// magic ints or product word; else the format version out, the record area placed, 1.
int KIFBCheckHeader(BCTreeFile& tree, int& major, int& minor);
// The ROOT structure found from the start of the record area checked whole before anything is
// read from it: every span at least 1 and inside its parent, a structure closed by an end
// record of its key, every array's record count matching its element count (ext >= 0). 1 when
// sound or when there is no ROOT (the stair-type lookup reports that), 0 otherwise.
int KIFBCheckTree(BCTreeFile& tree);
// The stair type (INT4 3000 in STAIR_OBJ in ROOT); -1 with "KIFBReadStairType 1" (no ROOT or
// STAIR_OBJ) or "KIFBReadStairType 2" (no type) in the output pane's error list.
int KIFBReadStairType(BCTreeFile& tree);
// The whole tree with the key names to the output pane's information list.
void KIFBDumpTree(BCTreeFile& tree);

// --- Origin, construction and stringers of kinds 1000 and 2000 ---

// Writers open their structure, write every key and close it; failures go to the error word.
int KIFBWriteOrigin(BCTreeFile& tree, double x0, double y0, double z0, double a0);
int KIFBWriteConstr(const ACConstr& constr, BCTreeFile& tree);
int KIFBWriteStrings(BCTreeFile& tree, const ACStrings& strings, int instance);
// Readers find their structure in STAIR_OBJ: 0 when everything required was read, -1 else.
int KIFBReadOrigin(const KIFBNode& obj, double& x0, double& y0, double& z0, double& a0);
int KIFBReadConstr(const KIFBNode& obj, ACConstr& constr);
int KIFBReadStrings(const KIFBNode& obj, int instance, ACStrings& strings);

// --- Railings ---

// 0 written; -1 after a failure (message "WriteBanister: m_bctf_error" or
// "WriteBanisterSidePart: m_bctf_error"). The spiral writers put the layout tag 2210 into the
// first int of every profile record of the railing before writing it.
int WriteBanister(const ACBanister& banister, BCTreeFile& tree);
int WriteBanisterSidePart(const ACBanisterSidePart& sp, BCTreeFile& tree, int instance);
int WriteBanister(ACSpiralBanister& banister, BCTreeFile& tree);
int WriteBanisterSidePart(ACSpiralBanisterSP& sp, BCTreeFile& tree, int instance);
// Full readers (railing of a project being opened): 0 read, non-zero failure; the failure
// KIFB_FILL_BEAMS_REFUSED is a side's fill-beam count above KIFB_MAX_FILL_BEAMS (the railing
// dialog offers 0..50; a negative count from a file is read and counts as none).
constexpr int KIFB_MAX_FILL_BEAMS = 50;
constexpr int KIFB_FILL_BEAMS_REFUSED = -2;
// The label a railing reader's failure refuses the project with: "BANSP_FILL_NBEAMS" for
// KIFB_FILL_BEAMS_REFUSED, "BANISTER" for every other.
const char16_t* KIFBRailingLabel(int result);
int KIFBReadBanister(const KIFBNode& obj, ACBanister& banister);
int KIFBReadSpiralBanister(const KIFBNode& obj, ACSpiralBanister& banister);
int KIFBReadBanisterSidePart(const KIFBNode& sp_node, ACBanisterSidePart& sp);
int KIFBReadSpiralSidePart(const KIFBNode& sp_node, ACSpiralBanisterSP& sp);
// Import subsets (the railing parameters taken from another project): 0 or non-zero.
int KIFBReadBanisterParameters(const KIFBNode& obj, ACBanister& banister);
int KIFBReadSidePartParameters(const KIFBNode& sp_node, ACBanisterSidePart& sp);
int KIFBReadSpiralBanisterParameters(const KIFBNode& obj, ACSpiralBanister& banister);
int KIFBReadSpiralSidePartParameters(const KIFBNode& sp_node, ACSpiralBanisterSP& sp);

// --- Reader and writer objects ---
//
// What a reader refuses, and what keeps each refusal out of every file a save of ours writes
// (the round trip of the user's commands in tests/commands plays this out):
//
//   refusal (case or label)                 | what the writer and the models hold to
//   ----------------------------------------+--------------------------------------------------
//   no header, format or version (NotProject,| the writer puts the fixed header, format 5,
//     Version4, WrongVersion)                |   minor 0, before any record
//   TREE (spans, record sizes, a cut file)  | BCTreeFile closes every structure it opens; a
//                                            |   save that cannot close the root writes nothing
//                                            |   and keeps the previous file
//   ROOT, STAIR, STAIR_TYPE, NO SPIRAL,      | every kind writes its root, stair object and
//     INFO n, ORIGIN n, DIM n, CONSTR n,     |   all of these records on every save, at the
//     STEPS n, FLLIM n, DWLINE n, WLINE*,    |   sizes its fixed model arrays have
//     PRJDATA n, STRINGS n ...: a required   |
//     record missing or of the wrong size    |
//   a count beyond its array (rises, step    | the models keep every count within its array
//     values, measured values, points of a   |   (setters clamp, adders refuse the one too
//     line, posts 128, control points 16)    |   many) and the writers clamp it once more
//   a double that is not finite              | recalculations give finite values; an edit whose
//                                            |   recalculation fails puts the backup back
//   DIM RC11, STEPS RC, CONSTR RC, RECALC n: | only a computed stair is shown and saved: every
//     the stair read does not compute        |   edit that fails is undone by its backup, and
//                                            |   the reading recomputes what the save held
//   BANISTER: posts going back in station    | posts are kept in station order: AddPost
//                                            |   inserts in order, placing clamps into the post
//                                            |   range (which keeps the order), a spread sorts
//   (read as one, told in the error list:    | MergePostsAtOneStation after every update,
//     two posts at one station)              |   corner-post rebuild and spread; a new railing
//                                            |   clears the posts of side parts without a flight
//   BANISTER: a spiral foot-bracket mode     | the modes are whole numbers set from lists
//     that is not a whole number             |
//   DIM 4, STEPS 14: a spiral stair's turn   | the dimension dialog takes 45..720 degrees (so
//     or its treads' sum above 64 x 180 +    |   a tread at most 720); the step dialogs give
//     270 degrees, a tread angle outside     |   a tread 0..180, the exit tread 1..270
//     0..720                                 |
//   BANSP_FILL_NBEAMS: a side's fill-beam    | the railing dialog takes 0..50 beams, the
//     count above 50                         |   writers write at most 50

class KIFileBuf : public KIObject {
public:
    // Result word and label, cleared at the start of every read and write.
    std::int32_t m_result = 0;
    char16_t m_label[KIFB_LABEL_CAP] = {};
    // What the last read found for the 3D view (not applied by the reader).
    KIFile3DData m_3d;

    std::u16string_view Label() const { return m_label; }

    // The railing alone from a project file of any kind after its header check: 1, or 0 with
    // "TREE" (the record tree is not sound), "ROOT", "STAIR", "NO BANISTER", "BANISTER" or
    // "BANSP_FILL_NBEAMS". Only
    // the importable values are set.
    int ReadBanisterOnly(ACBanister& banister, BCTreeFile& tree);
    int ReadBanisterOnly(ACSpiralBanister& banister, BCTreeFile& tree);

protected:
    void Start();
    int Fail(std::u16string_view label);
    // Steps shared by every kind. Reading: ROOT, STAIR_OBJ, the 3D values, project texts,
    // name, second text and railing count into the model; 1, or 0 with the label.
    template <class Stair>
    int ReadStairLevel(Stair& stair, BCTreeFile& tree, KIFBNode& obj);
    // Writing: opens STAIR_OBJ and writes the stair-level records (the model's second text
    // becomes the version text first); 1, or 0 when STAIR_OBJ cannot be opened.
    template <class Stair>
    int WriteStairLevel(Stair& stair, BCTreeFile& tree, int type, const KIFile3DData& data,
                        std::u16string_view version);
    // Closing: error word set -> "OnSaveDocument: m_bctf_error", 0; else STAIR_OBJ closed, 1.
    int FinishWrite(BCTreeFile& tree);
};

// Stairs with winding steps (type 100).
class KIFileBufKC4 : public KIFileBuf {
public:
    int WriteStair(ACStair& stair, BCTreeFile& tree, const KIFile3DData& data, std::u16string_view version);
    int ReadStair(ACStair& stair, BCTreeFile& tree);
};

// Stairs with rectangular steps (type 200).
class KIFileBufKC5 : public KIFileBuf {
public:
    int WriteStair(ACRectStair& stair, BCTreeFile& tree, const KIFile3DData& data, std::u16string_view version);
    int ReadStair(ACRectStair& stair, BCTreeFile& tree);
};

// Spiral stairs (type 300).
class KISpiralFileBuf : public KIFileBuf {
public:
    int WriteStair(ACSpiralStair& stair, BCTreeFile& tree, const KIFile3DData& data, std::u16string_view version);
    int ReadStair(ACSpiralStair& stair, BCTreeFile& tree);
};
