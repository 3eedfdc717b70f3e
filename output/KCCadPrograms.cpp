/*
 * Finds the installed CAD programs and hands a stair's DXF export to them. MegaCAD is found
 * through megapfad.ini, and TENADO, AutoCAD and AutoCAD LT through the machine area of the key
 * store. Each finder stores its path in a slot of CadProgramPaths and makes that program's "inout"
 * folder. KCHandOver and KCReturnFiles call the finders again, so they read slots filled by that
 * same call. They then write the DXF through the given writer callback; KCHandOver starts the
 * program on the file, and KCReturnFiles writes one file per export group plus an info file. The
 * not-found notices share static state across every call.
 */
#include "output/KCCadPrograms.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "output/DxfWriter.h"
#include "output/KCExportGroups.h"
#include "platform/KCKeyStore.h"
#include "platform/KCProcess.h"
#include "platform/KCSafeSave.h"

namespace fs = std::filesystem;

namespace {

// A registry value is read into 255 bytes: a longer one does not fit and counts as missing.
constexpr std::size_t kValueCap = 254;
// megapfad.ini: at most this much is read.
constexpr std::size_t kIniCap = 5120;
// A path in the info file: Windows-1252, at most 255 bytes.
constexpr std::size_t kInfoPathCap = 255;

constexpr std::u16string_view kReturnFailed = u"Die Rückgabe ist fehlgeschlagen; das Programm bleibt geöffnet.";

// A text value of the machine area; false when missing, of another type or too long.
bool MachineText(std::u16string_view key, std::u16string_view name, std::u16string& out)
{
    KCKeyValue v;
    // The value must be text of at most kValueCap characters, so a 255-character value counts as
    // missing, just like an absent one.
    if (!KCKeyRead(KCKeyArea::Machine, key, name, v) || v.type != KCValueType::Text || v.text.size() > kValueCap)
        return false;
    out = v.text;
    return true;
}

bool MachineKey(std::u16string_view key)
{
    // Only the key's existence is asked here; none of its values need to be present.
    return KCKeyExists(KCKeyArea::Machine, key);
}

// What a finder looked for, said once per run and finder in the output pane.
void SayNotFound(const char16_t* program, const std::u16string& what)
{
    // These statics span every call and thread, and the set is keyed by program name alone. A
    // later miss of the same program with a different `what` therefore prints nothing.
    static std::mutex mutex;
    static std::set<std::u16string> said;
    std::lock_guard<std::mutex> guard(mutex);
    if (!said.insert(program).second)
        return;
    OutputMessage(u"%s nicht gefunden (gesucht: %s)", program, what);
}

// The program's "inout" folder (an existing one is no error).
void MakeInOut(const KCCadSettings& settings, const char* name)
{
    // Without a data folder nothing is made. Errors of create_directories land in ec and are
    // ignored.
    if (settings.m_data_folder.empty())
        return;
    std::error_code ec;
    fs::create_directories(settings.m_data_folder / "inout" / name, ec);
}

fs::path PathOf(const std::u16string& text)
{
    fs::path p;
    KCPathFromUtf16(text, p);
    return p;
}

// The AutoCAD folder by the "curver" chain under `root`.
bool ByVersion(const std::u16string& root, std::u16string_view location, std::u16string& folder)
{
    std::u16string c1, c2;
    // Two hops of "curver": root\curver gives c1, then root\c1\curver gives c2. With c1 = "A" and
    // c2 = "B", the folder is read from root\A\B.
    if (!MachineText(root, u"curver", c1) || !MachineText(root + u"\\" + c1, u"curver", c2))
        return false;
    return MachineText(root + u"\\" + c1 + u"\\" + c2, location, folder);
}

// The AutoCAD folder by the last sub-key of the key and the last of that.
bool ByLastSubKeys(const std::u16string& root, std::u16string_view location, std::u16string& folder)
{
    // One snapshot of the machine area serves the whole walk. "Last" means the back of the list
    // SubKeys returns, so it depends on that order.
    const KCKeyTree tree = KCKeySnapshot(KCKeyArea::Machine);
    const std::vector<std::u16string> s1 = tree.SubKeys(root);
    if (s1.empty())
        return false;
    const std::u16string k1 = root + u"\\" + s1.back();
    const std::vector<std::u16string> s2 = tree.SubKeys(k1);
    if (s2.empty())
        return false;
    const KCKeyValue* v = tree.Find(k1 + u"\\" + s2.back(), location);
    if (!v || v->type != KCValueType::Text || v->text.size() > kValueCap)
        return false;
    folder = v->text;
    return true;
}

// One of the TENADO stages: the first key of the numbers that exists decides. 1 found, 0 no key,
// -1 a key without "installpath".
int TenadoStage(int from, int to, const char* zeichner, std::u16string& program)
{
    // Counts down from `from`, so the highest existing number decides. A key without "installpath"
    // ends the search with -1 instead of trying lower numbers.
    for (int n = from; n >= to; --n) {
        const std::u16string number = KCFromUtf8(std::to_string(n));
        std::u16string key;
        std::u16string name;
        // Only whether zeichner is null matters; its text is never read.
        if (zeichner) {
            key = u"software\\technobox\\tenadozeichner" + number + u"\\path";
            name = u"tenadozeichner";
        } else {
            key = u"software\\technobox\\tenadometall" + number + u"\\products\\tenadometall" + number;
            name = u"tenadometall";
        }
        if (!MachineKey(key))
            continue;
        std::u16string install;
        if (!MachineText(key, u"installpath", install))
            return -1;
        // The parts are joined without a separator: installpath, then the name, then the number,
        // then ".exe". With tenadometall and 2005, the file part is "tenadometall2005.exe".
        program = install + name + number + u".exe";
        return 1;
    }
    return 0;
}

// Strict Windows-1252 of a path for the info file: false when a character has no byte there or
// the path is longer than the receiver reads.
bool InfoPath(const fs::path& path, std::string& out)
{
    const std::u16string wide = KCPathToUtf16(path);
    out = KCToCp1252(wide);
    // A round trip through Windows-1252 catches characters that have no byte there, because they
    // come back different. The length limit applies to the converted bytes.
    return KCFromCp1252(out) == wide && out.size() <= kInfoPathCap;
}

int ReturnFailed(const std::u16string& why)
{
    // Logs the reason and tells the user, then returns -1, so callers can write `return
    // ReturnFailed(...)`.
    OutputErrorMessage(u"Rückgabe: %s", why);
    KCNotifyUser(kReturnFailed);
    return -1;
}

}  // namespace

KCCadSettings KCCadSettingsOfMachine()
{
    KCCadSettings s;
    s.m_windows_dir = KCGetProfileString(u"Settings", u"WindowsDir", u"");
    s.m_install_dir = KCGetProfileString(u"Settings", u"InstallDir", u"");
    const fs::path app_data = [] {
        // Only absolute paths are accepted. XDG_DATA_HOME comes first, then HOME/.local/share;
        // without either, app data stays empty.
        if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
            return fs::path(x);
        if (const char* h = std::getenv("HOME"); h && *h == '/')
            return fs::path(h) / ".local" / "share";
        return fs::path();
    }();
    s.m_app_data = app_data;
    // An empty app data folder leaves the data folder empty too. MakeInOut then makes nothing, and
    // KCHandOver's relative transfer path is refused.
    if (!app_data.empty())
        s.m_data_folder = app_data / "kalvorn";
    return s;
}

fs::path KCTenadoReturnFolder(const fs::path& app_data)
{
    return app_data / "Technobox" / "Tenado Metall nach Kalvorn" / "output";
}

int FindMegaCad(CadProgramPaths& paths, const KCCadSettings& settings)
{
    const std::u16string ini = settings.m_windows_dir.empty() ? u"megapfad.ini (WindowsDir leer)"
                                                             : KCPathToUtf16(PathOf(settings.m_windows_dir) / "megapfad.ini");
    if (settings.m_windows_dir.empty()) {
        SayNotFound(u"MegaCAD", ini);
        return -1;
    }
    std::string text;
    // A missing or unreadable file leaves text empty, which falls through to the not-found branch
    // below.
    const int fd = ::open(KCToUtf8(ini).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        text.resize(kIniCap);
        std::size_t got = 0;
        while (got < kIniCap) {
            // Reads until kIniCap bytes or end of file. An interrupted read is retried, and any
            // other error ends the loop with what was read so far.
            const ssize_t r = ::read(fd, text.data() + got, kIniCap - got);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += static_cast<std::size_t>(r);
        }
        text.resize(got);
        ::close(fd);
    }
    // the quoted program file from the second byte on
    const std::size_t close = text.size() > 1 ? text.find('"', 1) : std::string::npos;
    // Fewer than two bytes, or no second quote after the first byte, means no program path.
    if (close == std::string::npos) {
        SayNotFound(u"MegaCAD", ini);
        return -1;
    }
    // From `"C:\MC\mega.exe" x`, the program is C:\MC\mega.exe and the exchange folder becomes
    // C:\MC\kalvornkop.
    const std::string program = text.substr(1, close - 1);
    paths.m_paths[CAD_MEGACAD_PROGRAM] = KCFromCp1252(program);
    // Cleared first, so a program path without a separator leaves no exchange folder from an
    // earlier call.
    paths.m_paths[CAD_MEGACAD_EXCHANGE].clear();
    const std::size_t sep = program.find_last_of("\\/");
    if (sep != std::string::npos)
        paths.m_paths[CAD_MEGACAD_EXCHANGE] = KCFromCp1252(program.substr(0, sep + 1) + "kalvornkop");
    MakeInOut(settings, "megacad");
    return 0;
}

int FindTenado(CadProgramPaths& paths, const KCCadSettings& settings)
{
    (void)settings;
    std::u16string program;
    bool found = false;
    const struct {
        int from, to;
        const char* zeichner;
    } stages[] = {{2012, 2000, "z"}, {2012, 2000, nullptr}, {20, 12, nullptr}};
    for (const auto& stage : stages) {
        const int r = TenadoStage(stage.from, stage.to, stage.zeichner, program);
        if (r < 0) {
            SayNotFound(u"TENADO", u"installpath unter software\\technobox");
            return -1;
        }
        found = found || r > 0;
    }
    if (!found) {
        SayNotFound(u"TENADO", u"software\\technobox\\tenadozeichner…, tenadometall…");
        return -1;
    }
    paths.m_paths[CAD_TENADO_PROGRAM] = program;
    MakeInOut(settings, "tenado");
    return 0;
}

namespace {

// The folder of an Autodesk program under `root`: by the "curver" chain, else by the key's own
// `location` value, else (when `by_subkeys`) by the last sub-keys; then its "inout" folder.
int FindAutodesk(CadProgramPaths& paths, const KCCadSettings& settings, const std::u16string& root,
                 std::u16string_view location, bool by_subkeys, int slot, const char* inout)
{
    std::u16string folder, c1;
    bool found = false;
    // If "curver" exists, only the version chain is tried, with no fallback to `location` or the
    // sub-keys when the chain fails.
    if (MachineKey(root)) {
        if (MachineText(root, u"curver", c1))
            found = ByVersion(root, location, folder);
        else if (MachineText(root, location, folder))
            found = true;
        else if (by_subkeys)
            found = ByLastSubKeys(root, location, folder);
    }
    if (!found)
        return -1;
    paths.m_paths[slot] = folder;
    MakeInOut(settings, inout);
    return 0;
}

}  // namespace

// Fails silently. GetAvailableCadPrograms and KCHandOver then try FindAutoCadByVersion, which
// reports the miss.
int FindAutoCad(CadProgramPaths& paths, const KCCadSettings& settings)
{
    return FindAutodesk(paths, settings, u"software\\autodesk\\autocad", u"acadlocation", true, CAD_AUTOCAD_FOLDER,
                        "autocad");
}

int FindAutoCadByVersion(CadProgramPaths& paths, const KCCadSettings& settings)
{
    // Only the "curver" chain is tried; the `location` value and sub-key fallbacks of FindAutoCad
    // are not used here.
    std::u16string folder;
    if (!ByVersion(u"software\\autodesk\\autocad", u"acadlocation", folder)) {
        SayNotFound(u"AutoCAD", u"software\\autodesk\\autocad (curver, acadlocation)");
        return -1;
    }
    paths.m_paths[CAD_AUTOCAD_FOLDER] = folder;
    MakeInOut(settings, "autocad");
    return 0;
}

int FindAutoCadLt(CadProgramPaths& paths, const KCCadSettings& settings)
{
    // AutoCAD LT has no sub-key fallback, and its location value is named "location".
    if (FindAutodesk(paths, settings, u"software\\autodesk\\autocad lt", u"location", false, CAD_AUTOCAD_LT_FOLDER,
                     "autocadLT") != 0) {
        SayNotFound(u"AutoCAD LT", u"software\\autodesk\\autocad lt (curver, location)");
        return -1;
    }
    return 0;
}

int GetAvailableCadPrograms(CadProgramPaths& paths, const KCCadSettings& settings)
{
    // Each finder also fills its path slots, may make an "inout" folder and may print a not-found
    // notice, so calling this has those effects too.
    int mask = 0;
    if (FindMegaCad(paths, settings) == 0)
        mask |= CAD_HAS_MEGACAD;
    if (FindTenado(paths, settings) == 0)
        mask |= CAD_HAS_TENADO;
    if (FindAutoCad(paths, settings) == 0 || FindAutoCadByVersion(paths, settings) == 0)
        mask |= CAD_HAS_AUTOCAD;
    if (FindAutoCadLt(paths, settings) == 0)
        mask |= CAD_HAS_AUTOCAD_LT;
    return mask;
}

int KCWriteStairDxf(const IDStairDataGeneral& data, int flags, int version, const char16_t* path)
{
    DxfWriter writer;
    // The static_cast is unchecked: the caller must pass data of the stair kind this writer reads.
    // A fresh writer per file starts with empty tables and counters.
    return writer.WriteStairFile(flags, static_cast<const IDStairData*>(&data), version, path);
}

int KCWriteSpiralDxf(const IDStairDataGeneral& data, int flags, int version, const char16_t* path)
{
    DxfWriter writer;
    return writer.WriteSpiralFile(flags, static_cast<const IDSpiralStairData*>(&data), version, path);
}

int KCHandOver(CadProgramPaths& paths, const KCCadSettings& settings, const IDStairDataGeneral& data,
               KCDxfFileWriter write, KCProcessStarter& starter, int target)
{
    fs::path file;
    std::u16string program;
    switch (target) {
    case CAD_HANDOVER_MEGACAD:
        // A MegaCAD handover also needs the exchange folder derived from the program path; without
        // it this returns 0, as for any program not found.
        if (FindMegaCad(paths, settings) != 0 || paths.m_paths[CAD_MEGACAD_EXCHANGE].empty())
            return 0;
        file = PathOf(paths.m_paths[CAD_MEGACAD_EXCHANGE]) / "transfer_komplett.dxf";
        program = paths.m_paths[CAD_MEGACAD_PROGRAM];
        break;
    case CAD_HANDOVER_TENADO:
        if (FindTenado(paths, settings) != 0)
            return 0;
        file = settings.m_data_folder / "inout" / "tenado" / "transfer_komplett.dxf";
        program = paths.m_paths[CAD_TENADO_PROGRAM];
        break;
    case CAD_HANDOVER_AUTOCAD:
        // Either AutoCAD finder is enough; both must fail for the handover to be skipped.
        if (FindAutoCad(paths, settings) != 0 && FindAutoCadByVersion(paths, settings) != 0)
            return 0;
        file = settings.m_data_folder / "inout" / "autocad" / "transfer_komplett.dxf";
        program = KCPathToUtf16(PathOf(paths.m_paths[CAD_AUTOCAD_FOLDER]) / "acad.exe");
        break;
    case CAD_HANDOVER_AUTOCAD_LT:
        if (FindAutoCadLt(paths, settings) != 0)
            return 0;
        file = settings.m_data_folder / "inout" / "autocadLT" / "transfer_komplett.dxf";
        program = KCPathToUtf16(PathOf(paths.m_paths[CAD_AUTOCAD_LT_FOLDER]) / "aclt.exe");
        break;
    default:
        return 0;
    }
    std::error_code ec;
    // Errors are ignored here; a folder that cannot be made shows up as a failed write below.
    fs::create_directories(file.parent_path(), ec);
    const std::u16string name = KCPathToUtf16(file);
    // the program starts only on a file that was written
    if (file.is_relative() || write(data, DXF_GROUP_BITS, 1009, name.c_str()) != 0) {
        KCNotifyUser(KCFormatString(u"Die Datei %s konnte nicht geschrieben werden.", name));
        return -1;
    }
    // The program receives the file path as its one argument. Returns 1 only after a successful
    // start.
    if (starter.Start({KCToUtf8(program), file.string()}) != 0) {
        KCNotifyUser(KCFormatString(u"Das Programm %s konnte nicht gestartet werden.", program));
        return -1;
    }
    return 1;
}

int KCReturnFiles(CadProgramPaths& paths, const KCCadSettings& settings, const IDStairDataGeneral& data,
                  KCDxfFileWriter write, const std::u16string& project, int target)
{
    fs::path folder;
    int base_flags = 0;
    // Only TENADO and MegaCAD take return files; any other target returns -1 without a notice.
    const bool tenado = target == CAD_RETURN_TENADO;
    if (tenado) {
        if (settings.m_app_data.empty())
            return ReturnFailed(u"kein Ordner für Anwendungsdaten (XDG_DATA_HOME, HOME)");
        folder = KCTenadoReturnFolder(settings.m_app_data);
    } else if (target == CAD_RETURN_MEGACAD) {
        if (FindMegaCad(paths, settings) != 0 || paths.m_paths[CAD_MEGACAD_EXCHANGE].empty())
            return ReturnFailed(u"MegaCAD wurde nicht gefunden");
        folder = PathOf(paths.m_paths[CAD_MEGACAD_EXCHANGE]);
        // MegaCAD receives its own layer names through this flag, which is ORed into every group's
        // flags.
        base_flags = DXF_MEGACAD_LAYERS;
    } else {
        return -1;
    }
    // the project name: the imported file's name
    const fs::path imported = PathOf(project);
    // The file name keeps its extension: project "/p/Haus.dxf" gives name "Haus.dxf" and files
    // like "Haus.dxf_<group>.dxf".
    const std::u16string name = KCPathToUtf16(imported.filename());
    if (name.empty())
        return ReturnFailed(u"kein eingelesenes Projekt");

    // every path the info file names must reach the receiver as it is
    struct File {
        const KCExportGroup* group;
        fs::path path;
        std::string info_path;
    };
    std::vector<File> files;
    for (const KCExportGroup& g : KC_EXPORT_GROUPS) {
        File f{&g, folder / PathOf(name + u"_" + g.name + u".dxf"), {}};
        // Every path is checked before anything is written, so a path that cannot be converted
        // stops the call with no file written.
        if (!InfoPath(f.path, f.info_path))
            return ReturnFailed(KCFormatString(u"der Pfad %s lässt sich nicht in Windows-1252 übergeben",
                                               KCPathToUtf16(f.path)));
        files.push_back(std::move(f));
    }
    std::string picture;
    // TENADO gets a single picture path in its install folder, named for every file.
    if (tenado && !InfoPath(PathOf(settings.m_install_dir) / "database" / "dummy.emf", picture))
        return ReturnFailed(u"der Pfad des Installationsordners lässt sich nicht in Windows-1252 übergeben");

    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const File& f : files) {
        const std::u16string path = KCPathToUtf16(f.path);
        // Each file gets only its own group bit. A failure stops here, and files written before it
        // stay on disk.
        if (write(data, base_flags | f.group->bit, 1009, path.c_str()) != 0)
            return ReturnFailed(KCFormatString(u"die Datei %s konnte nicht geschrieben werden", path));
    }

    std::string info;
    const auto line = [&info](std::string_view text) {
        info.append(text);
        info.append("\r\n");
    };
    line("KALVORN KALVORN 6.0.4");
    line(KCToCp1252(tenado ? u"Exportinformationen für TENADO" : u"Exportinformationen für MegaCAD"));
    line("");
    line("[Dateien]");
    line("Anz=5");
    int i = 0;
    for (const File& f : files) {
        // Entries are numbered from 1 in the order of KC_EXPORT_GROUPS: BES_1, DXF_1 (and EMF_1
        // for TENADO), then BES_2, and so on.
        const std::string n = std::to_string(++i);
        line("BES_" + n + "=" + KCToCp1252(f.group->name));
        line("DXF_" + n + "=" + f.info_path);
        if (tenado)
            line("EMF_" + n + "=" + picture);
    }
    const fs::path info_file = folder / (tenado ? "tenado_dxf.inf" : "megacad_dxf.inf");
    // The info file is written last, through the safe save, only after every DXF succeeded.
    if (!KCSafeSaveBytes(info_file, info.data(), info.size()))
        return ReturnFailed(KCFormatString(u"die Datei %s konnte nicht geschrieben werden", KCPathToUtf16(info_file)));
    return 0;
}
