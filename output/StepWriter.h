#pragma once
// The ISO 10303-21 writer of the parts model: the steel-construction exchange file with the file
// schema "PSS_2000_04" (export kinds 301, and 304 with usage tags on the members).
//
// The file holds, after the header, every material, every cross section of kinds 2 to 6 (plates
// with their outline as VERTEX, POLYLINE and POLYLINE_LIST), every member (its cutouts and holes
// first, then the MEMBER) and every member location (MEMBER_LOCATION and the three VERTEX of its
// frame). Contours are not written. One statement a line, each line ended by CR LF, entity
// numbers from 1 in writing order without gaps; the writer stores them into the model
// (m_entity and m_list_entity of materials and cross sections, m_step_entity of members; -1
// where nothing was written).
//
// Texts: a wide text is cut at 31 characters and written in Windows-1252 (a character it lacks,
// or a control character, becomes '?'), with ' and \ doubled. Reals: six decimals, the same in
// every locale; a value that is not a finite number fails the export (-1, a message naming the
// record) and no file is written.
//
// What is left out, each with a trace in the error list:
//   - a member whose cross section or material id lies outside its list, and every location
//     that places it; the same for a location whose member id lies outside its list;
//   - a cutout or hole id outside its list (the feature only);
//   - the MEMBER of a cross section of a kind that is not exported (0, 1, 7, 8, 16): no number
//     is taken and m_step_entity stays -1, so its locations are left out too (its cutouts and
//     holes are still written);
//   - a plate outline without an element of length or radius: the plate is written as one
//     without an outline (LAENGEN_TYP).
// A vertex of a plate outline carries the sweep (degrees) of the written element that ends at
// it: for the first vertex, the last written element's.
//
// Location frames: a frame whose x or y axis (point minus origin) is shorter than 1e-6 mm, or
// whose two axes are parallel, cannot be oriented by a reader; it is written as the fallback
// frame origin, origin + (100, 0, 0), origin + (0, 0, 100) (x along the stair's x, y up, as the
// stringer frames lie), with a trace naming the location and its member.
//
// Files are written through the safe save: a failed write leaves the previous file as it was.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

class IDExportMetaData;

inline constexpr int STEP_KIND_PLAIN = 301;       // DSTV product interface for steel construction
inline constexpr int STEP_KIND_USAGE_TAGS = 304;  // the same with usage tags on the members

// What the FILE_NAME statement carries besides the program: the project's title, the local time
// at the start of writing (also the time stamp of every MEMBER_LOCATION) and the organisation
// (a setting of the installation, empty by default).
struct StepHeader {
    std::u16string m_title;
    std::u16string m_organisation;
    int m_year = 1970;
    int m_month = 1;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

// A header with the local time of the given moment.
StepHeader StepHeaderAt(std::u16string_view title, std::u16string_view organisation, std::time_t when);

// Writes the model as the file at path: 0, or -1 (the path is empty or does not convert, a value
// is not finite, or a write failed; the previous file is then unchanged). handle holds the
// file's descriptor while it is written and -1 afterwards.
int WriteStepFile(const char16_t* path, int& handle, IDExportMetaData& model, int kind, const StepHeader& header);

// The same into a text (what the file would hold): 0, or -1 with out empty.
int WriteStepText(IDExportMetaData& model, int kind, const StepHeader& header, std::string& out);

// Writes the text and CR LF to the descriptor: 1, or -1 when a write fails. The descriptor stays
// open (the safe save that owns it discards the unfinished file).
int WriteFileLine(std::string_view text, int handle);

// The usage tag of a member by its usage kind minus 1, into buf (at least 29 bytes, terminated):
// " # # #KC_USE_POSTS# " and the like, " # # #-# " for a usage without a tag or outside 1..27.
void GetUsageTag(int usage_index, char* buf);

// Makes the text of an export file (make answers 0, or -1 to fail) and saves it at path through
// the safe save: 0, or -1 (the path is empty or does not convert, make failed, or a write failed;
// the previous file is then unchanged). handle holds the file's descriptor while it is written
// and -1 afterwards.
int SaveExportText(const char16_t* path, int& handle, const std::function<int(std::string&)>& make);

// A wide text as the exchange files write it: cut at cap characters, in Windows-1252, with a
// character Windows-1252 lacks and a control character as '?'.
std::string ExportText(std::u16string_view text, std::size_t cap);
