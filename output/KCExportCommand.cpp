/*
 * Looks up the save dialog of the export kind in a fixed table, asks for the target path and
 * writes the chosen format: a DXF drawing through the stair or spiral entry point, a part list, or
 * an ISO 10303-21 file. When one DXF file per group is asked for, the dialog's own overwrite
 * question is replaced by one question covering all group files. The plain and spiral overrides
 * differ only in the DXF entry point they pass on. Hand-over and return go to KCCadPrograms with a
 * local CadProgramPaths when the caller passes none, and with settings from m_cad_settings or,
 * failing that, from the machine.
 */
#include "output/KCExportCommand.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "output/DxfWriter.h"
#include "output/KCExportGroups.h"
#include "output/PartListWriter.h"
#include "output/StepWriter.h"
#include "platform/KCProcess.h"
#include "platform/KCSafeSave.h"

namespace fs = std::filesystem;

namespace {

// One save dialog per export kind; preselected becomes the request's filter index, and the filter
// the user ends up with decides the DXF version in Export.
struct DialogRow {
    int kind;
    const char16_t* title;
    const char16_t* filter;
    const char16_t* ext;
    int preselected;
};

// Two filters for the same extension, so the general DXF export can tell from the returned filter
// index which of the two the user chose.
constexpr const char16_t* kF1 = u"DXF Basis, ohne Layer etc. (*.dxf)|*.dxf|DXF kompatibel ab AutoCAD 11 (*.dxf)|*.dxf||";
constexpr const char16_t* kF2 = u"DXF (*.dxf)|*.dxf||";
constexpr const char16_t* kSteelTitle = u"3D Export - DSTV Produktschnittstelle Stahlbau";

// Searched front to back by KCExportDialogOf; a kind missing here gets no dialog, and Export stops
// with a message. Both steel kinds share title and filter and differ only in the kind handed to
// the STEP writer.
constexpr DialogRow kDialogs[] = {
    {EXPORT_DXF_STANDARD, u"DXF Export - allgemein", kF1, u"dxf", 2},
    {EXPORT_DXF_TENADO, u"DXF Export - speziell für TENADO", kF2, u"dxf", 1},
    {EXPORT_DXF_MEGACAD, u"DXF Export - speziell für MegaCAD", kF2, u"dxf", 1},
    {EXPORT_PARTS_KOMET, u"Stücklisten Export - Qomet/Komet", u"DAT (*.dat)|*.dat||", u"dat", 1},
    {EXPORT_PARTS_METALLS, u"Stücklisten Export - Netsoft/metall S", u"SMS (*.sms)|*.sms||", u"sms", 1},
    {EXPORT_3D_PSS, kSteelTitle, u"STP (*.stp)|*.stp||", u"stp", 1},
    {EXPORT_3D_ADVANCE_STEEL, kSteelTitle, u"STP (*.stp)|*.stp||", u"stp", 1},
};

// The three DXF kinds need at least one group and go to the DXF writer; every other kind is a part
// list or a STEP file.
bool IsDxf(int kind)
{
    return kind == EXPORT_DXF_STANDARD || kind == EXPORT_DXF_TENADO || kind == EXPORT_DXF_MEGACAD;
}

// Always returns -1, so callers can return its result straight after the message.
int CannotWrite(const std::u16string& path)
{
    KCNotifyUser(KCFormatString(u"Die Datei %s konnte nicht geschrieben werden.", path));
    return -1;
}

// The group files "<folder>/<title>_<group>.<ext>" of the groups selected in `flags`, in the
// order they are written, beside the chosen path.
std::vector<std::u16string> GroupFiles(const fs::path& chosen, int flags)
{
    // For chosen "/p/Treppe.dxf" and flags 1|4 this gives "/p/Treppe_Grundriss.dxf" then
    // "/p/Treppe_Holme.dxf", in KC_EXPORT_GROUPS order; Export pairs the list with the same loop,
    // so both must keep that order.
    std::vector<std::u16string> out;
    const std::u16string stem = KCPathToUtf16(chosen.stem());
    const std::u16string ext = KCPathToUtf16(chosen.extension());
    for (const KCExportGroup& g : KC_EXPORT_GROUPS) {
        if (!(flags & g.bit))
            continue;
        fs::path file;
        KCPathFromUtf16(stem + u"_" + g.name + ext, file);
        out.push_back(KCPathToUtf16(chosen.parent_path() / file));
    }
    return out;
}

// Asks once before existing group files are replaced, naming each of them: true when none
// exists or the user said yes.
bool MayReplaceGroupFiles(const std::vector<std::u16string>& files)
{
    // A path that does not convert, or whose existence cannot be checked, counts as absent. Each
    // existing file is added with a leading newline; for a single file substr(1) drops that
    // newline before the question.
    std::u16string existing;
    int count = 0;
    for (const std::u16string& f : files) {
        fs::path p;
        std::error_code ec;
        if (!KCPathFromUtf16(f, p) || !fs::exists(p, ec))
            continue;
        existing += u"\n" + f;
        ++count;
    }
    if (count == 0)
        return true;
    if (count == 1)
        return KCNotifyUser(KCOverwriteQuestion(existing.substr(1)), u"", KC_MB_YESNO) == KC_IDYES;
    const std::u16string text =
        KCFormatString(u"Diese Dateien sind bereits vorhanden:%s\nMöchten Sie die Dateien ersetzen?", existing);
    return KCNotifyUser(text, u"", KC_MB_YESNO) == KC_IDYES;
}

}  // namespace

// Only a listed kind touches the request; the overwrite question is set here and may be switched
// off by Export afterwards.
bool KCExportDialogOf(int kind, KCFileDialogRequest& request)
{
    for (const DialogRow& row : kDialogs) {
        if (row.kind != kind)
            continue;
        request.m_save = true;
        request.m_title = row.title;
        request.m_filter = row.filter;
        request.m_default_ext = row.ext;
        request.m_filter_index = row.preselected;
        request.m_flags = KC_OFN_OVERWRITE_PROMPT;
        return true;
    }
    return false;
}

KCCadSettings KCExportCommand::CadSettings() const
{
    // Evaluated on each call, so settings changed between hand-overs are seen.
    return m_cad_settings ? m_cad_settings() : KCCadSettingsOfMachine();
}

// Returns 0 when the dialog is cancelled, -1 after a message, otherwise 0 or the mail result.
int KCExportCommand::Export(IDStairDataGeneral& data, bool spiral, int kind, int flags, int mail)
{
    KCFileDialogRequest request;
    if (!KCExportDialogOf(kind, request)) {
        KCNotifyUser(u"Bitte wählen Sie zuerst ein Exportformat.");
        return -1;
    }
    // a DXF drawing of no group would be empty (and the page 0 of another view at worst)
    if (IsDxf(kind) && !(flags & DXF_GROUP_BITS)) {
        KCNotifyUser(u"Für den Export ist keine Gruppe gewählt.");
        return -1;
    }
    // Without the callback the initial folder stays as the request left it.
    if (m_project_folder)
        request.m_initial_dir = m_project_folder();
    // One file per group: the chosen name itself is not written, the group files beside it are
    // (asked for below, all at once).
    const bool per_group = IsDxf(kind) && (flags & DXF_FILE_PER_GROUP) && !mail;
    // The chosen name itself is not written, so the dialog must not ask about it;
    // MayReplaceGroupFiles asks about the real targets instead. With mail set, per_group is false
    // and one file is written and mailed.
    if (per_group)
        request.m_flags &= ~KC_OFN_OVERWRITE_PROMPT;
    std::u16string chosen;
    int filter = 0;
    fs::path path;
    // Repeats until the user accepts a path or cancels; cancelling returns 0 with nothing written.
    for (;;) {
        if (!KCRunFileDialog(request, chosen, &filter))
            return 0;
        if (!KCPathFromUtf16(chosen, path))
            return CannotWrite(chosen);
        // "no" brings the chooser back, as the overwrite question of a single file does
        if (!per_group || MayReplaceGroupFiles(GroupFiles(path, flags)))
            break;
    }

    const KCDxfFileWriter dxf = spiral ? KCWriteSpiralDxf : KCWriteStairDxf;
    if (IsDxf(kind)) {
        // Only the general kind with filter index 1 gets version 0; for example, the TENADO and
        // MegaCAD kinds always use 1009.
        const int version = kind == EXPORT_DXF_STANDARD && filter == 1 ? 0 : 1009;
        const int extra = kind == EXPORT_DXF_MEGACAD ? DXF_MEGACAD_LAYERS : 0;
        if (per_group) {
            // "<folder>/<title>_<group>.<ext>" for each selected group; blocks are kept
            const std::vector<std::u16string> targets = GroupFiles(path, flags);
            // i walks targets in step with the group loop; both use the same bits in the same
            // order, so i stays within the list.
            std::size_t i = 0;
            for (const KCExportGroup& g : KC_EXPORT_GROUPS) {
                if (!(flags & g.bit))
                    continue;
                const std::u16string& target = targets[i++];
                // Each file gets only its own group bit plus the MegaCAD layer flag; the first
                // failure stops the loop, and files already written stay.
                if (dxf(data, g.bit | extra, version, target.c_str()) != 0)
                    return CannotWrite(target);
            }
            return 0;
        }
        // one file with the flags as stored: the standard layer names, blocks exploded by 0x80
        if (dxf(data, flags & ~DXF_FILE_PER_GROUP, version, chosen.c_str()) != 0)
            return CannotWrite(chosen);
    } else if (kind == EXPORT_PARTS_KOMET || kind == EXPORT_PARTS_METALLS) {
        int handle = -1;
        if (WritePartListFile(handle, chosen.c_str(), data.m_parts, kind) != 0)
            return CannotWrite(chosen);
    } else {
        // The STEP header's time comes from m_clock when set, otherwise from the current time.
        const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
        const StepHeader header =
            StepHeaderAt(m_project_title ? m_project_title() : std::u16string(), m_organisation, now);
        int handle = -1;
        if (WriteStepFile(chosen.c_str(), handle, data.m_parts, kind, header) != 0)
            return CannotWrite(chosen);
    }
    if (mail)
        return SendFileByMail(chosen);
    return 0;
}

int KCExportCommand::SendFileByMail(const std::u16string& path)
{
    // the path whole and in UTF-8, as an argument of its own
    const int r = m_starter.StartAndWait({"xdg-email", "--utf8", "--attach", KCToUtf8(path)}, m_mail_wait_ms);
    // Any nonzero result of StartAndWait is reported as a missing mail program; the written file
    // is kept.
    if (r != 0) {
        KCNotifyUser(u"Es konnte kein passendes E-Mail Programm gefunden werden!");
        return -1;
    }
    return 0;
}

int KCExportCommand::ExportToFile(IDStairData& data, int export_kind, int export_flags, int mail, CadProgramPaths*)
{
    return Export(data, false, export_kind, export_flags, mail);
}

int KCExportCommand::ExportSpiralToFile(IDSpiralStairData& data, int export_kind, int export_flags, int mail,
                                        CadProgramPaths*)
{
    return Export(data, true, export_kind, export_flags, mail);
}

int KCExportCommand::HandOverToCadProgram(CadProgramPaths* paths, IDStairData& data, int item)
{
    // With no record from the caller, the finders fill this local one, which is discarded when the
    // call returns.
    CadProgramPaths own;
    return KCHandOver(paths ? *paths : own, CadSettings(), data, KCWriteStairDxf, m_starter, item);
}

int KCExportCommand::HandOverSpiralToCadProgram(CadProgramPaths* paths, IDSpiralStairData& data, int item)
{
    CadProgramPaths own;
    return KCHandOver(paths ? *paths : own, CadSettings(), data, KCWriteSpiralDxf, m_starter, item);
}

int KCExportCommand::ReturnToCadProgram(CadProgramPaths* paths, IDStairData& data, int item)
{
    CadProgramPaths own;
    // An unset callback gives an empty project path to the return.
    return KCReturnFiles(paths ? *paths : own, CadSettings(), data, KCWriteStairDxf,
                         m_imported_project ? m_imported_project() : std::u16string(), item);
}

int KCExportCommand::ReturnSpiralToCadProgram(CadProgramPaths* paths, IDSpiralStairData& data, int item)
{
    CadProgramPaths own;
    return KCReturnFiles(paths ? *paths : own, CadSettings(), data, KCWriteSpiralDxf,
                         m_imported_project ? m_imported_project() : std::u16string(), item);
}
