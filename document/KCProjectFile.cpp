/*
 * Turns project files into models and models into project files through a BCTreeFile. On load, a
 * file or a memory block fills the tree, KCReadProject checks header, versions and record tree and
 * reads the stored kind into a local KCLoadedProject, and only a successful read reaches Load,
 * which applies the 3D values before handing the model to the document. On save, KCWriteProject
 * builds header, the current kind's records and the closed root in memory, and KCSaveProject
 * checks the target before writing. Every step answers a KCProjectFileResult, which
 * KCProjectFileMessage turns into the user's text.
 */
#include "document/KCProjectFile.h"

#include <filesystem>
#include <new>

#include "document/CKalvornDoc.h"
#include "document/KIFileKeys.h"
#include "foundation/core/KCText.h"
#include "platform/KCSafeSave.h"

namespace {

// The label is copied into the result, so a view of a temporary may be passed.
KCProjectFileResult Result(KCProjectFileCase c, std::u16string_view label = {})
{
    KCProjectFileResult r;
    r.m_case = c;
    r.m_label = std::u16string(label);
    return r;
}

// The model is read into a local object and moved into `slot`, with `data` set, only after
// ReadStair succeeded, so a failed read leaves both as they were. The nothrow allocation turns a
// failed `new` into NoMemoryToRead instead of an exception.
template <class Model, class Buf>
KCProjectFileResult ReadKind(BCTreeFile& tree, std::unique_ptr<Model>& slot, KIFile3DData& data)
{
    std::unique_ptr<Model> model(new (std::nothrow) Model());
    if (!model)
        return Result(KCProjectFileCase::NoMemoryToRead);
    Buf buf;
    if (!buf.ReadStair(*model, tree))
        return Result(KCProjectFileCase::ReadFailed, buf.Label());
    slot = std::move(model);
    data = buf.m_3d;
    return Result(KCProjectFileCase::Done);
}

// What the application keeps of the 3D view for the file: its copies of colours and materials,
// the document's three option words and the further ints of the last file read.
KIFile3DData Gather3D(const CKalvornDoc& doc)
{
    KIFile3DData d;
    if (const KCDocShell* app = doc.App()) {
        for (int i = 0; i < KIFB_3D_VALUES; ++i) {
            d.m_colors[i] = app->m_ogl_color[i];
            d.m_materials[i] = app->m_ogl_material[i];
            d.m_int_params[i] = app->m_ogl_int_params[i];
        }
    }
    // The first three ints always come from the document, overwriting the application's copies, so
    // a file carries the document's current render mode, display mask and view word. Without an
    // application these three are still set, and the rest keep what a default-constructed
    // KIFile3DData holds.
    d.m_int_params[0] = static_cast<std::int32_t>(doc.m_3d.m_3d_render_mode);
    d.m_int_params[1] = static_cast<std::int32_t>(doc.m_3d.m_3d_display_mask);
    d.m_int_params[2] = static_cast<std::int32_t>(doc.m_3d.m_3d_view_word);
    return d;
}

// The 3D values a successful read found, in the order the file gives them.
void Apply3D(CKalvornDoc& doc, const KIFile3DData& d)
{
    KCDocShell* app = doc.App();
    if (!app)
        return;
    // Each table is taken only when the file had it. The application's copy always changes, and
    // the bound 3D view's own table changes with it, so an open 3D view holds the file's values at
    // once.
    if (d.m_has_colors)
        for (int i = 0; i < KIFB_3D_VALUES; ++i) {
            app->m_ogl_color[i] = d.m_colors[i];
            if (app->m_ogl_colors_live)
                app->m_ogl_colors_live[i] = d.m_colors[i];
        }
    if (d.m_has_materials)
        for (int i = 0; i < KIFB_3D_VALUES; ++i) {
            app->m_ogl_material[i] = d.m_materials[i];
            if (app->m_ogl_materials_live)
                app->m_ogl_materials_live[i] = d.m_materials[i];
        }
    if (d.m_has_int_params) {
        for (int i = 0; i < KIFB_3D_VALUES; ++i)
            app->m_ogl_int_params[i] = d.m_int_params[i];
        // Read back in the same order Gather3D stores them: index 0 render mode, 1 display flags,
        // 2 view mode.
        doc.Set3DRenderMode(static_cast<unsigned int>(d.m_int_params[0]));
        doc.Set3DDisplayFlags(static_cast<unsigned int>(d.m_int_params[1]));
        doc.Set3DViewMode(static_cast<unsigned int>(d.m_int_params[2]));
    }
}

}  // namespace

KCLoadedProject::KCLoadedProject() = default;
KCLoadedProject::~KCLoadedProject() = default;
KCLoadedProject::KCLoadedProject(KCLoadedProject&&) noexcept = default;
KCLoadedProject& KCLoadedProject::operator=(KCLoadedProject&&) noexcept = default;

std::u16string KCProjectFileMessage(const KCProjectFileResult& r)
{
    switch (r.m_case) {
    case KCProjectFileCase::Done:
    case KCProjectFileCase::NoApplication:
        return {};
    case KCProjectFileCase::NoMemoryToWrite:
        return u"Das System besitzt zu wenig Arbeitsspreicher zum Schreiben der Projekt-Datei.";
    case KCProjectFileCase::CannotCreate:
        return u"Die Projekt-Datei konnte nicht angelegt werden.";
    case KCProjectFileCase::CannotCloseRoot:
        return u"OnSaveDocument 4";
    case KCProjectFileCase::CannotWrite:
        // the save's own reason (a protected file, a full disk) where it gave one
        if (!r.m_label.empty())
            return r.m_label;
        return u"Die Projekt-Datei konnte nicht geschrieben werden.";
    case KCProjectFileCase::CannotOpen:
        return u"Die Projekt-Datei konnte nicht geöffnet werden.";
    case KCProjectFileCase::NotProject:
        return u"Die Datei ist keine KALVORN Projekt-Datei.";
    case KCProjectFileCase::Version4:
        return u"Die Datei ist eine KALVORN 4 Projekt-Datei und kann von KALVORN 6 nicht gelesen werden.";
    case KCProjectFileCase::WrongVersion:
        return u"Falsche Versionsnummer";
    case KCProjectFileCase::BadStairType:
        return u"Die Datei ist keine gültige KALVORN 6 Projekt-Datei und kann nicht gelesen werden.";
    case KCProjectFileCase::NoMemoryToRead:
        return u"Das System besitzt zu wenig Arbeitsspreicher zum Lesen der Projekt-Datei.";
    // The reader's label goes into the text; a ReadFailed from the tree check reads "(Fehler-Id:
    // TREE)".
    case KCProjectFileCase::ReadFailed: {
        char16_t text[512];
        FormatText(text, 512, u"Fehler beim Lesen der Projekt-Datei (Fehler-Id: %s)", r.m_label);
        return text;
    }
    }
    // Reached only for a case value outside the enumerators.
    return {};
}

KCProjectFileResult KCReadProject(BCTreeFile& tree, KCLoadedProject& out, bool dump)
{
    if (!tree.GetBuffer() || tree.GetSize() <= 0)
        return Result(KCProjectFileCase::CannotOpen);
    int major = 0, minor = 0;
    if (!KIFBCheckHeader(tree, major, minor))
        return Result(KCProjectFileCase::NotProject);
    // A major of 4 is tested before the comparison with KIFB_FORMAT_MAJOR, so the older program's
    // files get their own message rather than NotProject.
    if (major == 4)
        return Result(KCProjectFileCase::Version4);
    if (major != KIFB_FORMAT_MAJOR)
        return Result(KCProjectFileCase::NotProject);
    if (minor != KIFB_FORMAT_MINOR)
        return Result(KCProjectFileCase::WrongVersion);
    // The dump comes before the tree check, so a damaged tree is dumped too.
    if (dump)
        KIFBDumpTree(tree);
    if (!KIFBCheckTree(tree))
        return Result(KCProjectFileCase::ReadFailed, u"TREE");
    // The stair is read into a local project and moved into `out` only on success, so a failed
    // read leaves `out` untouched.
    KCLoadedProject loaded;
    KCProjectFileResult r;
    switch (KIFBReadStairType(tree)) {
    case KIFB_TYPE_STAIR:
        loaded.m_kind = KC_KIND_STAIR;
        r = ReadKind<ACStair, KIFileBufKC4>(tree, loaded.m_stair, loaded.m_3d);
        break;
    case KIFB_TYPE_RECT_STAIR:
        loaded.m_kind = KC_KIND_RECT_STAIR;
        r = ReadKind<ACRectStair, KIFileBufKC5>(tree, loaded.m_rect_stair, loaded.m_3d);
        break;
    case KIFB_TYPE_SPIRAL_STAIR:
        loaded.m_kind = KC_KIND_SPIRAL_STAIR;
        r = ReadKind<ACSpiralStair, KISpiralFileBuf>(tree, loaded.m_spiral_stair, loaded.m_3d);
        break;
    // An unknown stair type returns before any model is made.
    default:
        return Result(KCProjectFileCase::BadStairType);
    }
    if (r.Ok())
        out = std::move(loaded);
    return r;
}

// Unlike KCLoadProjectFromMemory, this needs no document or application, and never dumps.
KCProjectFileResult KCReadProjectFromMemory(const void* data, std::size_t size, KCLoadedProject& out)
{
    BCTreeFile tree;
    const int rc = tree.LoadFromMemory(data, size);
    if (rc == BCTF_READ_TOO_SHORT)
        return Result(KCProjectFileCase::NotProject);
    if (rc != 0)
        return Result(KCProjectFileCase::CannotOpen);
    return KCReadProject(tree, out);
}

namespace {

KCProjectFileResult Load(CKalvornDoc& doc, BCTreeFile& tree)
{
    // Checked before reading, so a document without application never even parses the file.
    if (!doc.App())
        return Result(KCProjectFileCase::NoApplication);
    KCLoadedProject loaded;
    KCProjectFileResult r = KCReadProject(tree, loaded, doc.App()->m_dump_file_info != 0);
    if (!r.Ok())
        return r;
    // Runs only after the whole read succeeded. The 3D values go in before the stair, so the
    // stair-replaced refresh sees them.
    Apply3D(doc, loaded.m_3d);
    switch (loaded.m_kind) {
    case KC_KIND_STAIR:
        doc.ReplaceStair(std::move(loaded.m_stair));
        break;
    case KC_KIND_RECT_STAIR:
        doc.ReplaceStair(std::move(loaded.m_rect_stair));
        break;
    // KCReadProject sets m_kind only to the three kinds, so this branch is the spiral stair.
    default:
        doc.ReplaceStair(std::move(loaded.m_spiral_stair));
        break;
    }
    return r;
}

}  // namespace

KCProjectFileResult KCLoadProject(CKalvornDoc& doc, const char16_t* path)
{
    BCTreeFile tree;
    // A readable file too short for the header is no project file, not a file that failed to open.
    const int rc = tree.ReadFile(path);
    if (rc == BCTF_READ_TOO_SHORT)
        return Result(KCProjectFileCase::NotProject);
    // A file that loads but leaves an empty tree also counts as CannotOpen.
    if (rc != 0 || tree.GetSize() <= 0)
        return Result(KCProjectFileCase::CannotOpen);
    return Load(doc, tree);
}

KCProjectFileResult KCLoadProjectFromMemory(CKalvornDoc& doc, const void* data, std::size_t size)
{
    BCTreeFile tree;
    const int rc = tree.LoadFromMemory(data, size);
    if (rc == BCTF_READ_TOO_SHORT)
        return Result(KCProjectFileCase::NotProject);
    if (rc != 0)
        return Result(KCProjectFileCase::CannotOpen);
    return Load(doc, tree);
}

KCProjectFileResult KCWriteProject(CKalvornDoc& doc, BCTreeFile& tree, int buffer_size)
{
    if (tree.CreateBuffer(buffer_size) != 0)
        return Result(KCProjectFileCase::NoMemoryToWrite);
    if (!KIFBWriteHeader(tree))
        return Result(KCProjectFileCase::CannotCreate);
    const KIFile3DData data = Gather3D(doc);
    // Without an application the version text is empty and the kind is 0, so no stair records are
    // written.
    const std::u16string version = doc.App() ? doc.App()->GetVersionText() : std::u16string();
    // Starts at 1 so a kind without a model, or an unknown kind, still gives a valid file.
    // Example: kind 2000 with m_rect_stair null yields header and closed root only, and Done.
    int written = 1;
    switch (doc.App() ? doc.App()->m_app_type : 0) {
    case KC_KIND_STAIR:
        if (doc.m_stair) {
            KIFileBufKC4 buf;
            written = buf.WriteStair(*doc.m_stair, tree, data, version);
        }
        break;
    case KC_KIND_RECT_STAIR:
        if (doc.m_rect_stair) {
            KIFileBufKC5 buf;
            written = buf.WriteStair(*doc.m_rect_stair, tree, data, version);
        }
        break;
    case KC_KIND_SPIRAL_STAIR:
        if (doc.m_spiral_stair) {
            KISpiralFileBuf buf;
            written = buf.WriteStair(*doc.m_spiral_stair, tree, data, version);
        }
        break;
    default:
        break;
    }
    if (!written)
        return Result(KCProjectFileCase::CannotCreate);
    // Closing the root completes the tree; a failure here has its own case.
    if (!tree.EndStruct(KF_ROOT, 0))
        return Result(KCProjectFileCase::CannotCloseRoot);
    return Result(KCProjectFileCase::Done);
}

KCProjectFileResult KCSaveProject(CKalvornDoc& doc, const char16_t* path, int buffer_size)
{
    BCTreeFile tree;
    // The whole tree is built in memory first, so a failed build never touches the file on disk.
    KCProjectFileResult r = KCWriteProject(doc, tree, buffer_size);
    if (!r.Ok())
        return r;
    // A write-protected project is the user's word: refused, as an editor refuses it; a folder,
    // a device, a FIFO or a socket is never replaced by a project.
    std::filesystem::path target;
    // A null path or one that cannot be converted skips this check and leaves the outcome to
    // WriteFile.
    if (path && KCPathFromUtf16(path, target)) {
        if (const int why = KCSaveRefusal(target)) {
            KCProjectFileResult refused = Result(KCProjectFileCase::CannotWrite);
            // KCSaveErrorText answers UTF-8, converted here; KCProjectFileMessage shows this label
            // in place of its generic text.
            refused.m_label = KCFromUtf8(KCSaveErrorText(target, why));
            return refused;
        }
    }
    if (!tree.WriteFile(path))
        return Result(KCProjectFileCase::CannotWrite);
    // Cleared only after the file is written, so any failure leaves the document marked as
    // modified.
    doc.SetModifiedFlag(0);
    return r;
}
