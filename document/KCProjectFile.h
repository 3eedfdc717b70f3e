#pragma once
// Saving and loading a project (.kc6): the entry points the application's new, open and save
// commands call. They work on the document and show nothing themselves: each returns what
// happened (a case and, for a reader failure, its label) and KCProjectFileMessage gives the
// German text the user is to see. Writers may show their own container messages first
// (through KCNotifyUser).
//
// Loading reads the whole file, checks header, format version and record tree, reads the stair
// of the stored kind into a new model and recalculates it. Only when all of that succeeded does
// it change the document: the 3D view's colours, materials and option words, then the stair
// (ReplaceStair: kind switched where needed, railing count 1, undo and redo off, the
// stair-replaced refresh). Any failure leaves model, backup, flags, 3D words and the
// application's 3D data exactly as they were, and refreshes nothing.
//
// Saving writes the current model of the application's kind (or, without one, an empty root)
// into a fresh buffer and then to the file beside the target, renamed over it only when
// complete: a failed save leaves the previous file as it was. A successful save clears the
// modified flag. Saving changes the model as the file format asks: the second text becomes the
// application's version text, the inner and outer flight limits of flights 2 and 3 take those
// of flight 1, the spiral stair's profile records take their layout tag.

#include <cstddef>
#include <memory>
#include <string>

#include "document/KIFileBuf.h"

class CKalvornDoc;
class ACStair;
class ACRectStair;
class ACSpiralStair;

enum class KCProjectFileCase : int {
    Done = 0,
    // Saving.
    NoMemoryToWrite,   // no write buffer
    CannotCreate,      // header or stair records could not be written
    CannotCloseRoot,   // the root structure could not be closed
    CannotWrite,       // the file could not be written
    // Loading.
    CannotOpen,        // no file, or an empty one
    NotProject,        // no project header, or a format other than 4 and 5
    Version4,          // a project of the older program
    WrongVersion,      // format 5 with a minor version other than 0
    BadStairType,      // no stair, or a stair type other than 100, 200, 300
    NoMemoryToRead,    // the model could not be made
    ReadFailed,        // the records of the stair are missing or impossible: see the label
    NoApplication,     // a document without application object takes no stair
};

struct KCProjectFileResult {
    KCProjectFileCase m_case = KCProjectFileCase::Done;
    std::u16string m_label;  // the reader's label for ReadFailed ("DIM 5", "TREE", "BANISTER" ...);
                             // for CannotWrite, when set, the text the user sees instead
                             // ("... ist schreibgeschützt.")
    bool Ok() const { return m_case == KCProjectFileCase::Done; }
};

// The text the user sees for a result (empty for Done).
std::u16string KCProjectFileMessage(const KCProjectFileResult& result);

// A stair read from a project file, not yet in any document.
struct KCLoadedProject {
    int m_kind = 0;  // KC_KIND_STAIR, KC_KIND_RECT_STAIR or KC_KIND_SPIRAL_STAIR
    std::unique_ptr<ACStair> m_stair;
    std::unique_ptr<ACRectStair> m_rect_stair;
    std::unique_ptr<ACSpiralStair> m_spiral_stair;
    KIFile3DData m_3d;
    KCLoadedProject();
    ~KCLoadedProject();
    KCLoadedProject(KCLoadedProject&&) noexcept;
    KCLoadedProject& operator=(KCLoadedProject&&) noexcept;
};

// The read of a loaded tree (after ReadFile or LoadFromMemory): header, versions, tree check,
// stair type, the kind's reader with its recalculation. `dump`: the tree is dumped after the
// header check.
KCProjectFileResult KCReadProject(BCTreeFile& tree, KCLoadedProject& out, bool dump = false);
KCProjectFileResult KCReadProjectFromMemory(const void* data, std::size_t size, KCLoadedProject& out);

// The document's commands.
KCProjectFileResult KCLoadProject(CKalvornDoc& doc, const char16_t* path);
KCProjectFileResult KCLoadProjectFromMemory(CKalvornDoc& doc, const void* data, std::size_t size);
// `buffer_size`: the write buffer (the program's is 256000 bytes; smaller ones serve tests).
KCProjectFileResult KCSaveProject(CKalvornDoc& doc, const char16_t* path, int buffer_size = BCTF_WRITE_BUFFER_SIZE);
// The tree of a save without writing it (the buffer of `buffer_size` bytes stays in `tree`,
// root closed): what KCSaveProject writes.
KCProjectFileResult KCWriteProject(CKalvornDoc& doc, BCTreeFile& tree, int buffer_size = BCTF_WRITE_BUFFER_SIZE);
