/*
 * Keeps the list of printer backends and the built-in PDF-file printer, and answers the print
 * code's questions through them. Every lookup by name asks the added backends in order, then the
 * PDF backend. The kPapers table is the single source of paper sizes, short names and standard
 * media names for the PDF backend and the paper lookups. KCDevMode is written to and read from a
 * little-endian byte record with a tag, a version and the driver extra. GetPrinterDevModeAndNames
 * and GetPaperNames fill their outputs only after every step has succeeded.
 */
#include "foundation/draw2d/KCPrinter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>
#include <unistd.h>

#include "foundation/draw2d/KCPdfPrintDC.h"
#include "platform/KCSafeSave.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"

namespace {

// One row of kPapers: id, short name, portrait width and height in millimetres, and standard media
// name.
struct PaperSize {
    int id;
    const char16_t* name;
    double width;
    double height;
    const char* pwg;
};

// The printers' own codes up to A2; from KC_PAPER_A1 on the program's own numbers.
constexpr PaperSize kPapers[] = {
    {KC_PAPER_A4, u"A4", 210.0, 297.0, "iso_a4_210x297mm"},
    {KC_PAPER_A3, u"A3", 297.0, 420.0, "iso_a3_297x420mm"},
    {KC_PAPER_A5, u"A5", 148.0, 210.0, "iso_a5_148x210mm"},
    {KC_PAPER_LETTER, u"Letter", 215.9, 279.4, "na_letter_8.5x11in"},
    {KC_PAPER_LEGAL, u"Legal", 215.9, 355.6, "na_legal_8.5x14in"},
    {KC_PAPER_A2, u"A2", 420.0, 594.0, "iso_a2_420x594mm"},
    {KC_PAPER_A1, u"A1", 594.0, 841.0, "iso_a1_594x841mm"},
    {KC_PAPER_A0, u"A0", 841.0, 1189.0, "iso_a0_841x1189mm"},
};

// Linear search: the first row with the id wins, and null comes back when no row has it.
const PaperSize* FindPaper(int id)
{
    for (const PaperSize& p : kPapers)
        if (p.id == id)
            return &p;
    return nullptr;
}

// Device context of the PDF-file printer: the document is saved whole into the output file
// when it is complete.
class PdfPrintDC : public KCPdfPrintDC {
public:
    // Default margins are used, so the printable area is the whole sheet and both offsets are 0.
    PdfPrintDC(const KCDevMode& mode, std::string output) : KCPdfPrintDC(mode), m_output(std::move(output)) {}

protected:
    int Deliver(const std::vector<unsigned char>& pdf) override
    {
        // An empty path delivers nothing.
        if (m_output.empty())
            return 0;
        int error = 0;
        const std::filesystem::path target(m_output);
        // On failure, error holds the cause, which KCSaveErrorText turns into the user's line.
        if (!KCSafeSaveBytes(target, pdf.data(), pdf.size(), &error)) {
            // told in the error list: a protected page is not replaced, a full disk keeps the old one
            OutputErrorMessage(u"%s", KCFromUtf8(KCSaveErrorText(target, error)));
            return 0;
        }
        return 1;
    }

private:
    std::string m_output;
};

class PdfPrinterBackend : public KCPrinterBackend {
public:
    // This backend serves exactly one printer, KC_PDF_PRINTER_NAME.
    void EnumPrinters(std::vector<std::u16string>& names) const override { names.emplace_back(KC_PDF_PRINTER_NAME); }
    int HasPrinter(std::u16string_view name) const override { return name == KC_PDF_PRINTER_NAME ? 1 : 0; }
    std::u16string GetDriverName() const override { return KC_PDF_PRINTER_NAME; }
    int GetDefaultDevMode(std::u16string_view name, KCDevMode& mode) const override
    {
        if (!HasPrinter(name))
            return 0;
        // The PDF printer's defaults are KCDevMode's own: A4, portrait, one copy, 300 dpi and no
        // driver extra.
        mode = KCDevMode();
        return 1;
    }
    // The port is ignored. All eight table papers are offered in table order, so names and ids
    // line up index for index.
    int GetPaperNames(std::u16string_view device, std::u16string_view, std::vector<std::u16string>& names) const override
    {
        if (!HasPrinter(device))
            return -1;
        names.clear();
        for (const PaperSize& p : kPapers)
            names.emplace_back(p.name);
        return static_cast<int>(names.size());
    }
    int GetPaperIds(std::u16string_view device, std::u16string_view, std::vector<std::uint16_t>& ids) const override
    {
        if (!HasPrinter(device))
            return -1;
        ids.clear();
        for (const PaperSize& p : kPapers)
            ids.push_back(static_cast<std::uint16_t>(p.id));
        return static_cast<int>(ids.size());
    }
    std::unique_ptr<KCPrintDC> CreateDC(std::u16string_view name, const KCDevMode* mode,
                                        const std::string& output) const override
    {
        if (!HasPrinter(name) || output.empty())
            return nullptr;
        // Null settings fall back to the defaults. A surface Cairo could not create makes CreateDC
        // return null rather than a context that cannot draw.
        auto dc = std::make_unique<PdfPrintDC>(mode ? *mode : KCDevMode(), output);
        if (!dc->Ok())
            return nullptr;
        return dc;
    }
};

std::vector<KCPrinterBackend*>& Backends()
{
    // A function-local static is built on first use, so registration from other static
    // initialisers finds it ready.
    static std::vector<KCPrinterBackend*> list;
    return list;
}

const PdfPrinterBackend& PdfBackend()
{
    // The PDF backend is never put in Backends(), so KCRemovePrinterBackend cannot remove it.
    static PdfPrinterBackend pdf;
    return pdf;
}

// The printer name when it is given and short enough, else an empty view.
std::u16string_view CheckedName(const char16_t* name)
{
    if (!name)
        return {};
    // The count is bounded at one past the maximum, and a result above the maximum is taken as too
    // long. Such names and empty ones give an empty view, which KCFindPrinterBackend rejects.
    const std::size_t n = KCTextLength(name, KC_PRINTER_NAME_MAX + 1);
    if (n == 0 || n > KC_PRINTER_NAME_MAX)
        return {};
    return std::u16string_view(name, n);
}

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v)
{
    // Little-endian: 0x0102 becomes the bytes 02 01.
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}

std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint8_t kDevModeTag[4] = {'K', 'C', 'D', 'M'};
// The header is 4 tag bytes, a 2-byte version, four 2-byte fields and a 4-byte extra length, 18
// bytes in all. The fields sit at offsets 6, 8, 10 and 12, and the length at 14.
constexpr std::size_t kDevModeHead = 4 + 2 + 4 * 2 + 4;
// The driver extra is capped at 65536 bytes both when written and when read.
constexpr std::size_t kDevModeExtraMax = 65536;

}  // namespace

std::vector<std::uint8_t> KCDevMode::Serialize() const
{
    std::vector<std::uint8_t> b(kDevModeTag, kDevModeTag + 4);
    Put16(b, 1);  // record version
    Put16(b, static_cast<std::uint16_t>(m_paper_id));
    Put16(b, static_cast<std::uint16_t>(m_orientation));
    Put16(b, static_cast<std::uint16_t>(m_copies));
    Put16(b, static_cast<std::uint16_t>(m_resolution));
    // Longer extras are cut to 65536 bytes. The length is stored as two 16-bit halves, so 65536 is
    // written as 0 and then 1.
    const std::size_t extra = std::min(m_driver_extra.size(), kDevModeExtraMax);
    Put16(b, static_cast<std::uint16_t>(extra & 0xFFFF));
    Put16(b, static_cast<std::uint16_t>(extra >> 16));
    b.insert(b.end(), m_driver_extra.begin(), m_driver_extra.begin() + static_cast<std::ptrdiff_t>(extra));
    return b;
}

int KCDevMode::Deserialize(const std::uint8_t* data, std::size_t size)
{
    // The tag and record version 1 must match before any length is trusted.
    if (!data || size < kDevModeHead || std::memcmp(data, kDevModeTag, 4) != 0 || Get16(data + 4) != 1)
        return 0;
    const std::size_t extra = Get16(data + 14) | (std::size_t(Get16(data + 16)) << 16);
    // The size must be exact: with 3 extra bytes only a 21-byte record is accepted. Trailing or
    // missing bytes fail before any field is changed.
    if (extra > kDevModeExtraMax || size != kDevModeHead + extra)
        return 0;
    // Fields are read as 16 bits and cast back to int16, so negative values round-trip.
    m_paper_id = static_cast<std::int16_t>(Get16(data + 6));
    m_orientation = static_cast<std::int16_t>(Get16(data + 8));
    m_copies = static_cast<std::int16_t>(Get16(data + 10));
    m_resolution = static_cast<std::int16_t>(Get16(data + 12));
    m_driver_extra.assign(data + kDevModeHead, data + kDevModeHead + extra);
    return 1;
}

void KCAddPrinterBackend(KCPrinterBackend* backend)
{
    // Null and already listed backends are ignored, so adding a backend twice does not list its
    // printers twice.
    if (backend && std::find(Backends().begin(), Backends().end(), backend) == Backends().end())
        Backends().push_back(backend);
}

void KCRemovePrinterBackend(KCPrinterBackend* backend)
{
    auto& list = Backends();
    // Removes every occurrence; an unlisted or null pointer changes nothing.
    list.erase(std::remove(list.begin(), list.end(), backend), list.end());
}

const KCPrinterBackend* KCFindPrinterBackend(std::u16string_view name)
{
    // Empty names, including those CheckedName rejected, match no backend.
    if (name.empty())
        return nullptr;
    for (const KCPrinterBackend* b : Backends())
        if (b->HasPrinter(name))
            return b;
    // Added backends win over the PDF printer for the same name, in the order they were added.
    return PdfBackend().HasPrinter(name) ? &PdfBackend() : nullptr;
}

std::vector<std::u16string> KCEnumPrinters()
{
    std::vector<std::u16string> names;
    // Each backend appends to the shared list, so names stay grouped by backend and duplicates
    // across backends are kept.
    for (const KCPrinterBackend* b : Backends())
        b->EnumPrinters(names);
    PdfBackend().EnumPrinters(names);
    return names;
}

std::unique_ptr<KCPrintDC> KCCreatePrinterDC(const char16_t* name, const KCDevMode* mode, const char16_t* output)
{
    const std::u16string_view n = CheckedName(name);
    const KCPrinterBackend* b = KCFindPrinterBackend(n);
    if (!b)
        return nullptr;
    // A null output is passed as an empty string, which the PDF printer refuses.
    return b->CreateDC(n, mode, output ? KCToUtf8(output) : std::string());
}

int KCGetPaperSize(int paper_id, double* width_mm, double* height_mm)
{
    const PaperSize* p = FindPaper(paper_id);
    if (!p)
        return 0;
    if (width_mm)
        *width_mm = p->width;
    if (height_mm)
        *height_mm = p->height;
    return 1;
}

const char16_t* KCGetPaperName(int paper_id)
{
    const PaperSize* p = FindPaper(paper_id);
    return p ? p->name : nullptr;
}

const char* KCGetPaperPwgName(int paper_id)
{
    const PaperSize* p = FindPaper(paper_id);
    return p ? p->pwg : nullptr;
}

int KCPaperFromPwgName(std::string_view pwg)
{
    for (const PaperSize& p : kPapers)
        if (pwg == p.pwg)
            return p.id;
    return 0;
}

int KCPaperFromSize(double width_mm, double height_mm, double tolerance_mm)
{
    // The table holds portrait sizes, so the input is first turned to width ≤ height: 297 × 210
    // with tolerance 1 matches A4.
    if (width_mm > height_mm)
        std::swap(width_mm, height_mm);
    // The first row within tolerance in both dimensions wins; 0 is not an id in the table.
    for (const PaperSize& p : kPapers)
        if (std::fabs(p.width - width_mm) <= tolerance_mm && std::fabs(p.height - height_mm) <= tolerance_mm)
            return p.id;
    return 0;
}

int GetPrinterDevModeAndNames(const char16_t* printer, std::unique_ptr<KCDevMode>* dev_mode,
                              std::unique_ptr<KCDevNames>* dev_names)
{
    if (!dev_mode || !dev_names)
        return -1;
    const std::u16string_view name = CheckedName(printer);
    const KCPrinterBackend* b = KCFindPrinterBackend(name);
    if (!b)
        return -1;
    // Both results are built first and moved out together at the end, so the outputs stay
    // untouched on any failure.
    auto mode = std::make_unique<KCDevMode>();
    if (!b->GetDefaultDevMode(name, *mode))
        return -1;  // a printer without settings gives nothing to copy
    auto names = std::make_unique<KCDevNames>();
    names->m_device = std::u16string(name);
    // Port and driver names come from the backend; the PDF backend gives an empty port and
    // KC_PDF_PRINTER_NAME as its driver.
    names->m_output = b->GetPortName(name);
    names->m_driver = b->GetDriverName();
    *dev_mode = std::move(mode);
    *dev_names = std::move(names);
    return 0;
}

std::unique_ptr<KCDevMode> GetPrinterDevMode(const char16_t* printer)
{
    const std::u16string_view name = CheckedName(printer);
    const KCPrinterBackend* b = KCFindPrinterBackend(name);
    if (!b) {
        // Only a given but unknown or rejected name is reported; a null printer fails silently. An
        // over-long name is shown as empty.
        if (printer)
            OutputErrorMessage(u"Drucker %s konnte nicht geöffnet werden.", std::u16string(name.empty() ? u"" : name));
        return nullptr;
    }
    auto mode = std::make_unique<KCDevMode>();
    if (!b->GetDefaultDevMode(name, *mode))
        return nullptr;
    return mode;
}

int GetPageMetrics(PageMetrics* m, const KCPrintDC* dc)
{
    if (!m || !dc)
        return -1;
    // All eight capabilities are written into m before the checks, so m is changed even when -1 is
    // returned.
    m->m_horz_res = dc->GetDeviceCaps(KC_HORZRES);
    m->m_vert_res = dc->GetDeviceCaps(KC_VERTRES);
    m->m_phys_width = dc->GetDeviceCaps(KC_PHYSICALWIDTH);
    m->m_phys_height = dc->GetDeviceCaps(KC_PHYSICALHEIGHT);
    m->m_phys_offset_x = dc->GetDeviceCaps(KC_PHYSICALOFFSETX);
    m->m_phys_offset_y = dc->GetDeviceCaps(KC_PHYSICALOFFSETY);
    m->m_pixels_per_inch_x = dc->GetDeviceCaps(KC_LOGPIXELSX);
    m->m_pixels_per_inch_y = dc->GetDeviceCaps(KC_LOGPIXELSY);
    // Pages under 100 pixels, negative offsets or resolutions under 10 dpi count as unusable.
    if (m->m_horz_res < 100 || m->m_vert_res < 100 || m->m_phys_width < 100 || m->m_phys_height < 100 ||
        m->m_phys_offset_x < 0 || m->m_phys_offset_y < 0 || m->m_pixels_per_inch_x < 10 || m->m_pixels_per_inch_y < 10)
        return -1;
    // Millimetres per pixel: at 300 dpi, 25.4/300 = 0.0847, so 2480 pixels are 210.0 mm.
    const double fx = 25.4 / m->m_pixels_per_inch_x;
    const double fy = 25.4 / m->m_pixels_per_inch_y;
    m->m_paper_width = m->m_phys_width * fx;
    m->m_paper_height = m->m_phys_height * fy;
    m->m_printable_width = m->m_horz_res * fx;
    m->m_printable_height = m->m_vert_res * fy;
    m->m_left_margin = m->m_phys_offset_x * fx;
    // The bottom margin is what remains below the printable area: sheet height less printable
    // height less the top offset. A negative value means the area overhangs the sheet, and the
    // page fails.
    m->m_bottom_margin = m->m_paper_height - m->m_printable_height - m->m_phys_offset_y * fy;
    return m->m_bottom_margin >= 0.0 ? 0 : -1;
}

int GetPaperNames(const char16_t* device, const char16_t* port, std::vector<KCPaperName>* names,
                  std::vector<std::uint16_t>* ids, int* count)
{
    const std::u16string_view name = CheckedName(device);
    const KCPrinterBackend* b = KCFindPrinterBackend(name);
    if (!b || !names || !ids || !count)
        return -1;
    // A null port is passed as an empty view.
    const std::u16string_view port_name = port ? std::u16string_view(port) : std::u16string_view();
    std::vector<std::u16string> got_names;
    const int a = b->GetPaperNames(name, port_name, got_names);
    // Having no paper names is a failure, while having no ids is accepted and gives a count of 0.
    if (a <= 0)
        return -1;
    std::vector<std::uint16_t> got_ids;
    const int n = b->GetPaperIds(name, port_name, got_ids);
    if (n < 0)
        return -1;
    // Each list is trimmed to the smaller of the count the backend returned and the vector's size.
    std::vector<KCPaperName> new_names(std::min<std::size_t>(static_cast<std::size_t>(a), got_names.size()));
    for (std::size_t i = 0; i < new_names.size(); ++i) {
        // Each array is zeroed first, so the slots past the copied text are zero.
        new_names[i].fill(0);
        KCCopyText(new_names[i].data(), new_names[i].size(), got_names[i]);
    }
    got_ids.resize(std::min<std::size_t>(static_cast<std::size_t>(n), got_ids.size()));
    *count = static_cast<int>(std::min(new_names.size(), got_ids.size()));
    *names = std::move(new_names);
    *ids = std::move(got_ids);
    return 0;
}
