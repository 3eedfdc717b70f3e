#pragma once
// The export command of the export tab: a save dialog by the export kind, then the DXF drawing
// (one file, or one per selected group), the part list or the ISO 10303-21 file of the drawing
// data, and, when asked, the written file attached to a new e-mail (xdg-email). Also the direct
// hand-over to an outside CAD program and the return to the calling one (output/KCCadPrograms.h).
//
// The document builds the export drawing and the parts model from the current stair right
// before it calls here; this command writes what it is handed.
//
// Every failure is said: a file that cannot be written ("Die Datei %s konnte nicht geschrieben
// werden."), a DXF export without a group, a kind outside the table, a missing mail program.
// Only a written file is mailed.

#include <ctime>
#include <functional>
#include <string>

#include "document/KCPrintServices.h"
#include "foundation/core/KCFileDialog.h"
#include "output/KCCadPrograms.h"

class KCProcessStarter;
class IDStairDataGeneral;

// Export kinds.
inline constexpr int EXPORT_DXF_STANDARD = 100;
inline constexpr int EXPORT_DXF_TENADO = 101;
inline constexpr int EXPORT_DXF_MEGACAD = 102;
inline constexpr int EXPORT_PARTS_KOMET = 202;
inline constexpr int EXPORT_PARTS_METALLS = 203;
inline constexpr int EXPORT_3D_PSS = 301;
inline constexpr int EXPORT_3D_ADVANCE_STEEL = 304;

// The save dialog of an export kind: title, filter, default extension, preselected filter and
// the overwrite question. False for a kind outside the table (the request stays untouched).
bool KCExportDialogOf(int kind, KCFileDialogRequest& request);

class KCExportCommand : public KCExportWriters {
public:
    explicit KCExportCommand(KCProcessStarter& starter) : m_starter(starter) {}

    int ExportToFile(IDStairData& data, int export_kind, int export_flags, int mail, CadProgramPaths* paths) override;
    int ExportSpiralToFile(IDSpiralStairData& data, int export_kind, int export_flags, int mail,
                           CadProgramPaths* paths) override;
    int HandOverToCadProgram(CadProgramPaths* paths, IDStairData& data, int item) override;
    int HandOverSpiralToCadProgram(CadProgramPaths* paths, IDSpiralStairData& data, int item) override;
    int ReturnToCadProgram(CadProgramPaths* paths, IDStairData& data, int item) override;
    int ReturnSpiralToCadProgram(CadProgramPaths* paths, IDSpiralStairData& data, int item) override;

    // The written file at `path` attached to a new e-mail: 0, or -1 after the message that no
    // mail program could be found (the file stays).
    int SendFileByMail(const std::u16string& path);

    // The ISO 10303-21 header's project title and the imported project's path (the return's
    // project name); empty without them.
    std::function<std::u16string()> m_project_title;
    std::function<std::u16string()> m_imported_project;
    // The project's folder, where the save dialogs open (empty: the documents folder).
    std::function<std::u16string()> m_project_folder;
    // The setting "Organisation" (empty by default).
    std::u16string m_organisation;
    // Where the outside CAD programs are looked for; read from the machine when not set.
    std::function<KCCadSettings()> m_cad_settings;
    // How long xdg-email is given to refuse (it then counts as started).
    int m_mail_wait_ms = 3000;
    // The clock of the ISO 10303-21 header.
    std::function<std::time_t()> m_clock;

private:
    int Export(IDStairDataGeneral& data, bool spiral, int kind, int flags, int mail);
    KCCadSettings CadSettings() const;

    KCProcessStarter& m_starter;
};
