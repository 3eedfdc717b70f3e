#pragma once
// What the document's print and export commands call of printing and export: the print
// contexts' own operations, the page printer and the export and hand-over writers. Printing and
// export implement them; the document reaches them through KCDocServices, and a missing one is
// skipped (the command then does nothing of it).

#include <string>
#include <string_view>

class CKalvornDoc;
class IDSpiralStairData;
class IDStairData;
class PrintContext;

// The operations of a print context (kinds 1000/2000 or spiral; the argument is the document's
// context of the kind in force).
class KCPrintContextOps {
public:
    virtual ~KCPrintContextOps() = default;
    // Takes the settings of the view shown again, binds the stair access (the binding words are
    // set when it could be bound) and rebuilds the view shown.
    virtual void Refresh(PrintContext& context) = 0;
    // Binds again if needed and rebuilds view `view`: 0, or -1 when the stair cannot be bound.
    virtual int UpdateView(PrintContext& context, int view) = 0;
    // Builds page kind `kind` (the view index - 1, 1..6; 0 builds nothing) and moves the view's
    // current page by `step`, clamped to its page count: the page count.
    virtual int BuildView(PrintContext& context, int kind, int step) = 0;
};

// Said of a page whose drawing runs past the paper's printable area or into the title block (the
// preview's line, and the question before such a page is printed).
inline constexpr const char16_t* KC_TEXT_DRAWING_TOO_LARGE =
    u"Die Zeichnung ist größer als das Blatt: kleineren Maßstab oder größeres Papier wählen.";

// Prints one page of the print view shown.
class KCPagePrinter {
public:
    virtual ~KCPagePrinter() = default;
    // Page `page` of `count` (from 1) under the job name (1..200 characters): 0 printed, -1 not
    // (the device failures show their own messages).
    virtual int PrintPage(std::u16string_view job_name, CKalvornDoc& doc, int page, int count) = 0;
    // Whether the drawing of the page shown runs past the paper of its printer slot (the
    // printable area or the title block); false when it cannot tell.
    virtual bool PageTooLarge(CKalvornDoc& doc)
    {
        (void)doc;
        return false;
    }
    // Whether the printer of the view shown can be reached; a printer that is gone says so
    // (its message) before anything is asked or printed.
    virtual bool PrinterReady(CKalvornDoc& doc)
    {
        (void)doc;
        return true;
    }
};

// The paths of the outside CAD programs, found by the writers' finders. The export commands
// make an empty one for each call and release it afterwards.
struct CadProgramPaths {
    static constexpr int PATH_COUNT = 7;
    std::u16string m_paths[PATH_COUNT];
};

// The export kinds' writers, the direct hand-over to an outside CAD program and the return to
// the CAD program a project came from. The document builds the export drawing from the current
// stair right before each call. They report their own failures and answer 0 when done (the
// hand-over: 0 when the program was not found, 1 when started), -1 when not; `paths` may be null.
class KCExportWriters {
public:
    virtual ~KCExportWriters() = default;
    // The export dialog and the writers of the export kind: `mail` 1 sends the files by e-mail.
    virtual int ExportToFile(IDStairData& data, int export_kind, int export_flags, int mail,
                             CadProgramPaths* paths) = 0;
    virtual int ExportSpiralToFile(IDSpiralStairData& data, int export_kind, int export_flags, int mail,
                                   CadProgramPaths* paths) = 0;
    // Hand-over items 651, 652, 654, 655.
    virtual int HandOverToCadProgram(CadProgramPaths* paths, IDStairData& data, int item) = 0;
    virtual int HandOverSpiralToCadProgram(CadProgramPaths* paths, IDSpiralStairData& data, int item) = 0;
    // Return items 702, 703.
    virtual int ReturnToCadProgram(CadProgramPaths* paths, IDStairData& data, int item) = 0;
    virtual int ReturnSpiralToCadProgram(CadProgramPaths* paths, IDSpiralStairData& data, int item) = 0;
};
