#pragma once
// The outside CAD programs: finding them on this machine, the direct hand-over of the stair as
// one DXF file, and the return of a project to the CAD program that sent it.
//
// On this system the programs are found as an administrator or installer registered them: the
// machine area of the key store (platform/KCKeyStore.h) holds the keys of their makers, and the
// setting "WindowsDir" names the folder of MegaCAD's "megapfad.ini" (empty: MegaCAD is not
// looked for). Each program found gets its "inout" folder under the user's data folder of this
// program, where its hand-over file is written. A finder that finds nothing says once per run
// in the output pane what it looked for.

#include <filesystem>
#include <string>

#include "document/KCPrintServices.h"

class KCProcessStarter;
class IDStairDataGeneral;

// Slots of CadProgramPaths.
inline constexpr int CAD_MEGACAD_PROGRAM = 0;
inline constexpr int CAD_MEGACAD_EXCHANGE = 1;  // the MegaCAD folder's "kalvornkop"
inline constexpr int CAD_TENADO_PROGRAM = 2;
inline constexpr int CAD_AUTOCAD_FOLDER = 3;
inline constexpr int CAD_AUTOCAD_LT_FOLDER = 4;

// Bits of the availability mask (bit 4 is never set).
inline constexpr int CAD_HAS_MEGACAD = 1;
inline constexpr int CAD_HAS_TENADO = 2;
inline constexpr int CAD_HAS_AUTOCAD = 8;
inline constexpr int CAD_HAS_AUTOCAD_LT = 16;

// Targets: the export tree's items.
inline constexpr int CAD_HANDOVER_MEGACAD = 651;
inline constexpr int CAD_HANDOVER_TENADO = 652;
inline constexpr int CAD_HANDOVER_AUTOCAD = 654;
inline constexpr int CAD_HANDOVER_AUTOCAD_LT = 655;
inline constexpr int CAD_RETURN_MEGACAD = 702;
inline constexpr int CAD_RETURN_TENADO = 703;

// What the finders, the hand-over and the return need to know of the installation.
struct KCCadSettings {
    std::u16string m_windows_dir;          // "WindowsDir": the folder of megapfad.ini
    std::u16string m_install_dir;          // "InstallDir": the picture the TENADO info file names
    std::filesystem::path m_data_folder;   // the user's data folder of the program ("inout" below it)
    std::filesystem::path m_app_data;      // the user's application data folder ($XDG_DATA_HOME)
};

// The settings of this machine: "WindowsDir" and "InstallDir" from the user's settings, the data
// folder $XDG_DATA_HOME/kalvorn and the application data folder $XDG_DATA_HOME (or
// ~/.local/share).
KCCadSettings KCCadSettingsOfMachine();

// The finders: 0 when found (the record's slots filled and the program's "inout" folder made),
// -1 when not.
int FindMegaCad(CadProgramPaths& paths, const KCCadSettings& settings);
int FindTenado(CadProgramPaths& paths, const KCCadSettings& settings);
int FindAutoCad(CadProgramPaths& paths, const KCCadSettings& settings);
int FindAutoCadByVersion(CadProgramPaths& paths, const KCCadSettings& settings);
int FindAutoCadLt(CadProgramPaths& paths, const KCCadSettings& settings);

// Runs every finder: the availability mask.
int GetAvailableCadPrograms(CadProgramPaths& paths, const KCCadSettings& settings);

// Writes one DXF file of the drawing data (the stair's or the spiral stair's entry point): 0 or -1.
using KCDxfFileWriter = int (*)(const IDStairDataGeneral& data, int flags, int version, const char16_t* path);
int KCWriteStairDxf(const IDStairDataGeneral& data, int flags, int version, const char16_t* path);
int KCWriteSpiralDxf(const IDStairDataGeneral& data, int flags, int version, const char16_t* path);

// The direct hand-over (651, 652, 654, 655): "transfer_komplett.dxf" (all groups of the drawing,
// version 1009, standard layer names) in the target's folder, then the program started with that
// path as its one argument. 0 when the target was not found (nothing written or started), 1
// when started, -1 after the message of a failed write or start.
int KCHandOver(CadProgramPaths& paths, const KCCadSettings& settings, const IDStairDataGeneral& data,
               KCDxfFileWriter write, KCProcessStarter& starter, int target);

// The return (702, 703): the five group files of a drawing that holds all five groups, and the
// info file, in the calling program's return folder; `project` is the imported project's path.
// 0 when all six files were written; -1 after the message (nothing more is written after a
// failure, earlier files stay).
int KCReturnFiles(CadProgramPaths& paths, const KCCadSettings& settings, const IDStairDataGeneral& data,
                  KCDxfFileWriter write, const std::u16string& project, int target);

// The return folder of TENADO under the application data folder.
std::filesystem::path KCTenadoReturnFolder(const std::filesystem::path& app_data);
