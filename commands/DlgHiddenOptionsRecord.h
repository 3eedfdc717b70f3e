#pragma once
// What the advanced setup dialog asks and answers: the application's switches (2D double
// buffering, mouse pad support, the 3D view tab for the next start, the dump of project files
// read, inches), the three per-mille dialog correction factors as one text ("%d,%d,%d" in the
// order DlgTxtMv, DlgTxtScl, DlgPbdMv), the program's version text and the current stair's
// system information text (none without a model).

#include <string>

#include "document/KCDocServices.h"

struct DlgHiddenOptionsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgHiddenOptions"; }

    // The correction text; the field takes at most this many characters.
    static constexpr int CORRECTION_TEXT_MAX = 31;
    std::u16string m_correction_text;
    int m_double_buffer = 1;
    int m_mouse_pad = 0;
    int m_use_3d_view = 1;
    int m_dump_file_info = 0;
    int m_use_inch = 0;
    std::u16string m_version_text;
    bool m_has_file_info = false;
    std::u16string m_file_info;
};

// "%d,%d,%d" of the three factors.
std::u16string KCFormatCorrectionText(int txt_mv, int txt_scl, int pbd_mv);

// Reads up to three whole numbers from a correction text: the first as text-to-integer reads it
// (leading white space and a sign), each further one at the next decimal digit after the digits
// of the one before. Each number found that lies in 501..1999 replaces its factor; a missing
// number or one outside leaves its factor as it is. Returns how many factors were replaced.
int KCReadCorrectionText(std::u16string_view text, int& txt_mv, int& txt_scl, int& pbd_mv);

// A version or system text as the dialog shows it: the keys of the stored form
// "DATE: %s, TIME: %s, SYSTEM: %d.%d (%s), VERSION: %s" in German ("Datum: …, Uhrzeit: …,
// System: …, Version: …") with the build date as the program writes dates ("Dec 16 2026" is
// shown "16.12.2026"), and the stored default "NOT SPECIFIED HERE" of a stair never saved
// as "nicht angegeben". The stored text itself stays as it is (project files carry it).
std::u16string KCShownSystemText(std::u16string_view stored);
