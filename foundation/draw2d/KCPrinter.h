#pragma once
// Printers as the print code sees them: a printer is a name served by a printer backend;
// its device mode is an opaque record the set-up dialog edits and the print code hands back;
// a print device context gives the page's device capabilities and a graphics per page.
//
// A PDF-file printer (KC_PDF_PRINTER_NAME) always exists; other backends (the desktop's real
// printers) are added by the user interface layer.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class KCGraphics;

// Name of the printer that writes PDF files.
inline constexpr char16_t KC_PDF_PRINTER_NAME[] = u"PDF-Datei";

// Printer names are accepted up to this many characters.
inline constexpr std::size_t KC_PRINTER_NAME_MAX = 511;

// Paper ids, numbered as the stored printer settings number them; from 256 on the program's own
// numbers for the large sheets that have no common code.
enum KCPaperId : int {
    KC_PAPER_LETTER = 1,
    KC_PAPER_LEGAL = 5,
    KC_PAPER_A3 = 8,
    KC_PAPER_A4 = 9,
    KC_PAPER_A5 = 11,
    KC_PAPER_A2 = 66,
    KC_PAPER_A1 = 256,
    KC_PAPER_A0 = 257,
};

// A printer's settings: the record the printer set-up dialog edits.
struct KCDevMode {
    std::int16_t m_paper_id = KC_PAPER_A4;
    std::int16_t m_orientation = 1;  // 1 portrait, 2 landscape
    std::int16_t m_copies = 1;
    std::int16_t m_resolution = 300;  // dots per inch
    std::vector<std::uint8_t> m_driver_extra;  // the backend's own part, kept as it is

    // A byte record that Deserialize reads back.
    std::vector<std::uint8_t> Serialize() const;
    // 1 and the fields set from data; 0 (nothing changed) for a record that is cut short,
    // of another kind or with a size out of bounds.
    int Deserialize(const std::uint8_t* data, std::size_t size);
};

// Driver, printer and port names of a printer.
struct KCDevNames {
    std::u16string m_driver;
    std::u16string m_device;
    std::u16string m_output;
    int m_default = 0;
};

// Device capabilities of a print device context.
enum KCDeviceCap : int {
    KC_HORZRES = 0,          // pixels of the printable area
    KC_VERTRES = 1,
    KC_PHYSICALWIDTH = 2,    // pixels of the whole sheet
    KC_PHYSICALHEIGHT = 3,
    KC_PHYSICALOFFSETX = 4,  // pixels from the sheet's edge to the printable area
    KC_PHYSICALOFFSETY = 5,
    KC_LOGPIXELSX = 6,       // pixels per inch
    KC_LOGPIXELSY = 7,
};

class KCPrintDC {
public:
    virtual ~KCPrintDC() = default;
    virtual int GetDeviceCaps(int index) const = 0;
    // Names the document (the print job) before its first page; 1 on success.
    virtual int StartDoc(std::u16string_view /*doc_name*/) { return 1; }
    // Starts a page; its graphics draws in device pixels (null on failure).
    virtual KCGraphics* StartPage() = 0;
    // Ends the page; 1 on success.
    virtual int EndPage() = 0;
    // Completes the document; 1 when it was written.
    virtual int EndDoc() = 0;
};

// A printer backend serves the printers of one kind.
class KCPrinterBackend {
public:
    virtual ~KCPrinterBackend() = default;
    virtual void EnumPrinters(std::vector<std::u16string>& names) const = 0;
    // 1 when this backend serves the printer.
    virtual int HasPrinter(std::u16string_view name) const = 0;
    // 1 and the printer's default settings; 0 when the printer has none.
    virtual int GetDefaultDevMode(std::u16string_view name, KCDevMode& mode) const = 0;
    virtual std::u16string GetPortName(std::u16string_view) const { return {}; }
    // The backend's name, kept as the printer's driver name (never empty, so that a printer
    // slot naming it is stored).
    virtual std::u16string GetDriverName() const { return u"Drucker"; }
    // Paper names (at most 63 characters each are kept) and paper ids the printer offers:
    // their number, or -1 when the printer cannot tell.
    virtual int GetPaperNames(std::u16string_view device, std::u16string_view port,
                              std::vector<std::u16string>& names) const = 0;
    virtual int GetPaperIds(std::u16string_view device, std::u16string_view port,
                            std::vector<std::uint16_t>& ids) const = 0;
    // A device context printing with the settings (null: the defaults) into output (a UTF-8
    // file path; printers that need none ignore it); null on failure.
    virtual std::unique_ptr<KCPrintDC> CreateDC(std::u16string_view name, const KCDevMode* mode,
                                                const std::string& output) const = 0;
};

// Backends added here are asked before the PDF-file printer; the caller keeps them alive.
void KCAddPrinterBackend(KCPrinterBackend* backend);
void KCRemovePrinterBackend(KCPrinterBackend* backend);
// The backend serving a printer, or null.
const KCPrinterBackend* KCFindPrinterBackend(std::u16string_view name);
// All printers, the PDF-file printer last.
std::vector<std::u16string> KCEnumPrinters();
// A device context for a printer (output: the file of a file printer); null on failure.
std::unique_ptr<KCPrintDC> KCCreatePrinterDC(const char16_t* name, const KCDevMode* mode, const char16_t* output);

// Size of a paper by id, in millimetres, portrait; 0 when the id is unknown.
int KCGetPaperSize(int paper_id, double* width_mm, double* height_mm);
// Short name ("A4") and standard media name ("iso_a4_210x297mm") of a paper id; null when the
// id is unknown.
const char16_t* KCGetPaperName(int paper_id);
const char* KCGetPaperPwgName(int paper_id);
// The paper id of a standard media name, or of a sheet size (either way round, within the
// tolerance); 0 when none fits.
int KCPaperFromPwgName(std::string_view pwg);
int KCPaperFromSize(double width_mm, double height_mm, double tolerance_mm);

// The page's sizes, read from a print device context.
struct PageMetrics {
    int m_horz_res = 0;         // printable area, pixels
    int m_vert_res = 0;
    int m_phys_width = 0;       // whole sheet, pixels
    int m_phys_height = 0;
    int m_phys_offset_x = 0;    // sheet edge to printable area, pixels
    int m_phys_offset_y = 0;
    int m_pixels_per_inch_x = 0;
    int m_pixels_per_inch_y = 0;
    double m_paper_width = 0;   // millimetres
    double m_paper_height = 0;
    double m_printable_width = 0;
    double m_printable_height = 0;
    double m_left_margin = 0;
    double m_bottom_margin = 0;
};

// A paper name as the set-up dialog lists it: 63 characters and a terminator.
using KCPaperName = std::array<char16_t, 64>;

// 0 and new settings and names of the printer, or -1 (missing out-parameter, unknown or
// over-long name, printer without settings); the outputs are untouched on failure.
int GetPrinterDevModeAndNames(const char16_t* printer, std::unique_ptr<KCDevMode>* dev_mode,
                              std::unique_ptr<KCDevNames>* dev_names);
// The printer's default settings, or null.
std::unique_ptr<KCDevMode> GetPrinterDevMode(const char16_t* printer);
// 0 when the page is usable, -1 otherwise.
int GetPageMetrics(PageMetrics* metrics, const KCPrintDC* dc);
// 0, the new name and id arrays and their common count; -1 with nothing changed.
int GetPaperNames(const char16_t* device, const char16_t* port, std::vector<KCPaperName>* names,
                  std::vector<std::uint16_t>* ids, int* count);
