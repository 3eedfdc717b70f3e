#pragma once
// The part-list files of the parts model: fixed-column text for steel-construction and
// metal-working programs, export kinds 202 (Komet, ".dat") and 203 (metall S, ".sms"); every
// other kind (201 as well) writes what 202 writes.
//
// Kind 203 begins with the line "# Exportinformationen für Metall S" and an empty line. Then one
// line per member in id order, steps (usage 21) left out, each 113 characters wide and ended by
// CR LF, texts in Windows-1252:
//   0-6 position (right), 7-11 count (right), 12-33 designation (left, 22 characters),
//   34-47 material (left, 14 characters), then right in seven columns each with "%.2f": length,
//   weight, 0, the section's size b, start cut angle, end cut angle, start cut turn, end cut
//   turn, and in 104-110 the plate's size a (0 for any other cross section); 111-112 blank.
//
// A number never loses a digit before its point: one too wide for its seven columns is written
// with one decimal, then with none. The export fails (-1, a message naming the member, no file
// written) when a position is wider than 7 characters, a count than 5, a number than 7 without
// decimals, or a number is not finite. A member whose cross section or material id lies outside
// its list is left out with a trace.
//
// Files are written through the safe save: a failed write leaves the previous file as it was.

#include <string>

class IDExportMetaData;

inline constexpr int PARTLIST_KIND_DSTV = 201;
inline constexpr int PARTLIST_KIND_KOMET = 202;
inline constexpr int PARTLIST_KIND_METALL_S = 203;
inline constexpr int PARTLIST_LINE_WIDTH = 113;

// Writes the model as the part list file at path: 0, or -1 (the path is empty or does not
// convert, a field overflows, or a write failed; the previous file is then unchanged). handle
// holds the file's descriptor while it is written and -1 afterwards.
int WritePartListFile(int& handle, const char16_t* path, const IDExportMetaData& model, int kind);

// The same into a text: 0, or -1 with out empty.
int WritePartListText(const IDExportMetaData& model, int kind, std::string& out);
