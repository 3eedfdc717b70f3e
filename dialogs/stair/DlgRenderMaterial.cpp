/*
 * Shows the render material dialog and keeps its choice in m_material and its plain colour in
 * m_color. OnInitDialog checks the stored choice, fills the ten texture samples and the colour
 * preview, and binds the samples, the colour picture and the glass area to Choose. Choose updates
 * the field and the radio group together, so either can be read afterwards. Picking a colour sends
 * m_color through ChooseColour and redraws the preview. OnOK reads the radio group once more and
 * ends with KC_IDOK, the only result after which DlgRunOnRecord copies the values back.
 */
#include "dialogs/stair/DlgRenderMaterial.h"

#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/image.h>

#include "foundation/gl3d/BCOGLTextureImage.h"
#include "platform/ui/KCControlHost.h"

namespace {

using D = DlgRenderMaterial;

// Labels indexed by choice; OnInitDialog writes them over the radio captions in RADIO_IDS order.
const char16_t* const kTexts[KC_MATERIAL_CHOICES] = {
    u"Buche hell",   u"Buche dunkel",   u"Eiche",        u"Stein hell", u"Stein mittel", u"Stein dunkel",
    u"Stahl verzinkt", u"Stahl rostig", u"Edelstahl",    u"Ziegel",     u"Farbe",        u"Glas",
};

// 422 × 227 dialog units; the radio buttons in their group's order.
const KCDlgItem kRows[] = {
    {1506, KCDlgKind::StaticPicture, u"", 7, 7, 60, 37},
    {1507, KCDlgKind::StaticPicture, u"", 7, 70, 60, 37},
    {1508, KCDlgKind::StaticPicture, u"", 94, 7, 60, 37},
    {1509, KCDlgKind::StaticPicture, u"", 94, 70, 60, 37},
    {1510, KCDlgKind::StaticPicture, u"", 181, 7, 60, 37},
    {1511, KCDlgKind::StaticPicture, u"", 181, 70, 60, 37},
    {1512, KCDlgKind::StaticPicture, u"", 268, 7, 60, 37},
    {1513, KCDlgKind::StaticPicture, u"", 268, 70, 60, 37},
    {1514, KCDlgKind::StaticPicture, u"", 355, 7, 60, 37},
    {1013, KCDlgKind::StaticPicture, u"", 355, 70, 60, 37},
    {D::ID_COLOUR_PICTURE, KCDlgKind::Picture, u"", 9, 134, 57, 37},
    {D::ID_GLASS_AREA, KCDlgKind::Label, u"", 355, 133, 59, 38, KC_DS_NOTIFY},
    {1515, KCDlgKind::Radio, u"Buche hell", 7, 49, 80, 10, KC_DS_GROUP | KC_DS_AUTO},
    {1334, KCDlgKind::Radio, u"Buche dunkel", 7, 112, 80, 10, KC_DS_AUTO},
    {1338, KCDlgKind::Radio, u"Eiche", 94, 49, 80, 10, KC_DS_AUTO},
    {1339, KCDlgKind::Radio, u"Stein hell", 94, 112, 80, 10, KC_DS_AUTO},
    {1340, KCDlgKind::Radio, u"Stein mittel", 181, 49, 80, 10, KC_DS_AUTO},
    {1502, KCDlgKind::Radio, u"Stein dunkel", 181, 112, 80, 10, KC_DS_AUTO},
    {1503, KCDlgKind::Radio, u"Stahl verzinkt", 268, 49, 80, 10, KC_DS_AUTO},
    {1504, KCDlgKind::Radio, u"Stahl rostig", 268, 112, 80, 10, KC_DS_AUTO},
    {1505, KCDlgKind::Radio, u"Edelstahl", 355, 49, 62, 10, KC_DS_AUTO},
    {1530, KCDlgKind::Radio, u"Ziegel", 352, 112, 65, 10, KC_DS_AUTO},
    {D::ID_COLOUR_RADIO, KCDlgKind::Radio, u"Farbe", 7, 176, 60, 10, KC_DS_AUTO},
    {D::ID_GLASS_RADIO, KCDlgKind::Radio, u"Glas", 355, 175, 60, 10, KC_DS_AUTO},
    {D::ID_CHOOSE_COLOUR, KCDlgKind::Button, u"<<< Farbe wählen", 72, 153, 97, 18},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 7, 200, 87, 20},
    {KC_IDOK, KCDlgKind::Button, u"OK", 167, 200, 87, 20, KC_DS_DEFAULT},
    {D::ID_HELP, KCDlgKind::Button, u"Hilfe", 328, 200, 87, 20},
};

// The sample of texture choice `choice` at `size`: the material's texture image, scaled.
wxBitmap Sample(int choice, const wxSize& size)
{
    // Returns an empty bitmap when the choice is not one of the ten textures, the image cannot be
    // fetched, or either size is zero or negative.
    BCOGLTextureImage texture;
    if (choice < 0 || choice >= 10 || !BCOGLGetTextureImage(BC_OGL_TEXTURE_IDS[choice], texture) ||
        texture.m_width <= 0 || texture.m_height <= 0 || size.x <= 0 || size.y <= 0)
        return wxBitmap();
    // The new image holds three bytes per pixel with no padding, while source rows are m_stride
    // bytes apart.
    wxImage image(texture.m_width, texture.m_height);
    unsigned char* rgb = image.GetData();
    // Output row y reads source row height-1-y: with a height of 4, output row 0 reads source row
    // 3.
    for (int y = 0; y < texture.m_height; ++y) {
        // bottom row first, BGR
        const unsigned char* row =
            texture.m_pixels.data() + static_cast<std::size_t>(texture.m_height - 1 - y) * texture.m_stride;
        for (int x = 0; x < texture.m_width; ++x) {
            // Swapping bytes 0 and 2 turns the source's BGR order into the image's RGB order.
            unsigned char* out = rgb + (static_cast<std::size_t>(y) * texture.m_width + x) * 3;
            out[0] = row[x * 3 + 2];
            out[1] = row[x * 3 + 1];
            out[2] = row[x * 3 + 0];
        }
    }
    // Scaled to the control's client size, so the sample fills its picture.
    return wxBitmap(image.Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
}

}  // namespace

// The order must match the radio group in kRows, because SetRadioGroup and GetRadioGroup count
// buttons by this index: 1522 and 1519 are the colour and glass buttons at choices 10 and 11.
const int DlgRenderMaterial::RADIO_IDS[KC_MATERIAL_CHOICES] = {1515, 1334, 1338, 1339, 1340, 1502,
                                                                1503, 1504, 1505, 1530, 1522, 1519};
const int DlgRenderMaterial::SAMPLE_IDS[KC_MATERIAL_CHOICES] = {1506, 1507, 1508, 1509, 1510, 1511,
                                                                 1512, 1513, 1514, 1013, 1562, 1520};

DlgRenderMaterial::DlgRenderMaterial(const DlgRenderMaterialRecord& record)
    : KCDialog(u"Dialog", 422, 227, kRows), DlgRenderMaterialRecord(record)
{
    SetPictureClass(CPLOTBADGE_CLSID);
}

DlgRenderMaterial::~DlgRenderMaterial()
{
    // the wrapper only drops its control, which goes with its window
    m_preview.Attach(nullptr);
}

// Runs once the controls exist; it checks the stored choice before any click handler is bound.
bool DlgRenderMaterial::OnInitDialog()
{
    SetRadioGroup(ID_FIRST_RADIO, m_material);
    // m_preview is attached only when the colour picture has a host.
    if (KCControlHost* host = GetPictureHost(ID_COLOUR_PICTURE))
        m_preview.Attach(host->Control());
    m_preview.PBDColor(BACKGROUND_COLOUR, m_color);
    m_preview.PBDRefresh();
    // Only the value 1 hides the glass radio and its area; any other value leaves them shown.
    if (m_hide_glass == 1) {
        ShowItem(ID_GLASS_RADIO, false);
        ShowItem(ID_GLASS_AREA, false);
    }
    SetItemText(ID_CHOOSE_COLOUR, u"<<< Farbe wählen");
    for (int i = 0; i < KC_MATERIAL_CHOICES; ++i)
        SetItemText(RADIO_IDS[i], kTexts[i]);
    // Only the first ten choices have texture samples; choices 10 and 11 are reached through the
    // colour picture and the glass area below.
    for (int i = 0; i < 10; ++i) {
        const int id = SAMPLE_IDS[i];
        if (wxWindow* w = GetItem(id))
            SetItemBitmap(id, Sample(i, w->GetClientSize()));
        // i is captured by value, so each sample chooses its own index.
        BindClick(id, [this, i] { Choose(i); });
    }
    BindClick(ID_GLASS_AREA, [this] { Choose(KC_MATERIAL_GLASS); });
    BindPictureMouseUp(ID_COLOUR_PICTURE, [this](int, int, int, int) { Choose(KC_MATERIAL_COLOUR); });
    BindClick(ID_CHOOSE_COLOUR, [this] { OnChooseColour(); });
    return true;
}

// Keeps m_material and the checked radio button equal, so OnOK reads the same choice either way.
void DlgRenderMaterial::Choose(int choice)
{
    m_material = choice;
    SetRadioGroup(ID_FIRST_RADIO, m_material);
}

void DlgRenderMaterial::OnChooseColour()
{
    // Works on a copy, so cancelling the colour dialog leaves m_color and the preview as they
    // were.
    int colour = m_color;
    if (!ChooseColour(colour))
        return;
    m_color = colour;
    m_preview.PBDColor(BACKGROUND_COLOUR, m_color);
    m_preview.PBDRefresh();
    // Picking a colour also selects "Farbe", so the new colour is the one in use.
    Choose(KC_MATERIAL_COLOUR);
}

bool DlgRenderMaterial::ChooseColour(int& colour)
{
    wxColourData data;
    data.SetChooseFull(true);
    // Unpacks 0x00BBGGRR: 0x0000FF80 gives red 0x80, green 0xFF and blue 0.
    data.SetColour(wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour c = dialog.GetColourData().GetColour();
    // Packs the colour back in the same layout.
    colour = c.Red() | (c.Green() << 8) | (c.Blue() << 16);
    return true;
}

void DlgRenderMaterial::OnOK()
{
    // a group with no button checked keeps the choice it opened with
    if (const int choice = GetRadioGroup(ID_FIRST_RADIO); choice >= 0)
        m_material = choice;
    // KC_IDOK is the result after which DlgRunOnRecord copies the members back into the record.
    EndDialog(KC_IDOK);
}
