/*
 * Edits the project and client data held in m_project_data as fixed-size char16_t slots. Fields()
 * maps each edit to a block, a slot and two limits. OnInitDialog copies each slot into its edit,
 * turning "\r\n" into "\n" for the remarks fields. After each change, LimitTyping runs so that a
 * field never grows past its input limit in record characters. OnOK writes each text back into its
 * slot, cut to the smaller of copy limit and capacity and padded with zeros. m_shown holds the
 * last accepted text of each field, which LimitTyping compares against.
 */
#include "dialogs/stair/DlgPrjData.h"

#include "foundation/core/KCText.h"

#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The control ids stay in this file; only ID_HELP is referred to through the class.
enum : int {
    ID_PROJECT_GROUP = 1439, ID_DESIGNATION_LABEL = 1435, ID_DESIGNATION = 1170, ID_NUMBER_LABEL = 1444,
    ID_NUMBER = 1171, ID_STREET_LABEL = 1436, ID_STREET = 1172, ID_DATE_LABEL = 1445, ID_DATE = 1175,
    ID_TOWN_LABEL = 1437, ID_POSTCODE = 1173, ID_TOWN = 1174, ID_CHARGE_LABEL = 1446, ID_CHARGE = 1176,
    ID_REMARKS_LABEL = 1451, ID_REMARKS = 1186,
    ID_CLIENT_GROUP = 1438, ID_NAME_LABEL = 1440, ID_NAME = 1177, ID_PHONE_LABEL = 1447, ID_PHONE = 1182,
    ID_FIRST_NAME_LABEL = 1441, ID_FIRST_NAME = 1178, ID_PHONE2_LABEL = 1448, ID_PHONE2 = 1183,
    ID_CLIENT_STREET_LABEL = 1442, ID_CLIENT_STREET = 1179, ID_FAX_LABEL = 1449, ID_FAX = 1184,
    ID_CLIENT_TOWN_LABEL = 1443, ID_CLIENT_POSTCODE = 1180, ID_CLIENT_TOWN = 1181, ID_MAIL_LABEL = 1450,
    ID_MAIL = 1185, ID_CLIENT_REMARKS_LABEL = 1452, ID_CLIENT_REMARKS = 1187,
};

// 439 × 257 dialog units.
const KCDlgItem kRows[] = {
    {ID_PROJECT_GROUP, KCDlgKind::GroupBox, u"Static", 7, 7, 353, 113},
    {ID_DESIGNATION_LABEL, KCDlgKind::Label, u"Static", 13, 18, 43, 10},
    {ID_DESIGNATION, KCDlgKind::Edit, u"", 58, 17, 171, 12},
    {ID_NUMBER_LABEL, KCDlgKind::Label, u"Static", 235, 19, 66, 10},
    {ID_NUMBER, KCDlgKind::Edit, u"", 302, 17, 52, 12},
    {ID_STREET_LABEL, KCDlgKind::Label, u"Static", 13, 33, 38, 10},
    {ID_STREET, KCDlgKind::Edit, u"", 58, 32, 171, 12},
    {ID_DATE_LABEL, KCDlgKind::Label, u"Static", 235, 33, 60, 10},
    {ID_DATE, KCDlgKind::Edit, u"", 302, 32, 52, 12},
    {ID_TOWN_LABEL, KCDlgKind::Label, u"Static", 13, 48, 40, 10},
    {ID_POSTCODE, KCDlgKind::Edit, u"", 58, 46, 33, 12},
    {ID_TOWN, KCDlgKind::Edit, u"", 100, 46, 129, 12},
    {ID_CHARGE_LABEL, KCDlgKind::Label, u"Static", 235, 48, 38, 10},
    {ID_CHARGE, KCDlgKind::Edit, u"", 274, 46, 81, 12},
    {ID_REMARKS_LABEL, KCDlgKind::Label, u"Static", 13, 62, 40, 10},
    {ID_REMARKS, KCDlgKind::Edit, u"", 58, 61, 297, 54, KC_DS_MULTILINE},
    {ID_CLIENT_GROUP, KCDlgKind::GroupBox, u"Static", 7, 123, 353, 127},
    {ID_NAME_LABEL, KCDlgKind::Label, u"Static", 13, 134, 41, 10},
    {ID_NAME, KCDlgKind::Edit, u"", 58, 133, 171, 12},
    {ID_PHONE_LABEL, KCDlgKind::Label, u"Static", 247, 135, 11, 10},
    {ID_PHONE, KCDlgKind::Edit, u"", 274, 133, 81, 12},
    {ID_FIRST_NAME_LABEL, KCDlgKind::Label, u"Static", 13, 150, 41, 10},
    {ID_FIRST_NAME, KCDlgKind::Edit, u"", 58, 148, 171, 12},
    {ID_PHONE2_LABEL, KCDlgKind::Label, u"Static", 247, 150, 11, 10},
    {ID_PHONE2, KCDlgKind::Edit, u"", 274, 148, 81, 12},
    {ID_CLIENT_STREET_LABEL, KCDlgKind::Label, u"Static", 13, 163, 38, 10},
    {ID_CLIENT_STREET, KCDlgKind::Edit, u"", 58, 162, 171, 12},
    {ID_FAX_LABEL, KCDlgKind::Label, u"Static", 247, 164, 22, 10},
    {ID_FAX, KCDlgKind::Edit, u"", 274, 162, 81, 12},
    {ID_CLIENT_TOWN_LABEL, KCDlgKind::Label, u"Static", 13, 179, 40, 10},
    {ID_CLIENT_POSTCODE, KCDlgKind::Edit, u"", 58, 177, 33, 12},
    {ID_CLIENT_TOWN, KCDlgKind::Edit, u"", 100, 177, 129, 12},
    {ID_MAIL_LABEL, KCDlgKind::Label, u"Static", 247, 179, 22, 10},
    {ID_MAIL, KCDlgKind::Edit, u"", 274, 177, 81, 12},
    {ID_CLIENT_REMARKS_LABEL, KCDlgKind::Label, u"Static", 13, 194, 40, 10},
    {ID_CLIENT_REMARKS, KCDlgKind::Edit, u"", 58, 192, 297, 54, KC_DS_MULTILINE},
    {DlgPrjData::ID_HELP, KCDlgKind::Button, u"Hilfe", 366, 11, 66, 17},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 366, 208, 66, 18},
    {KC_IDOK, KCDlgKind::Button, u"OK", 366, 233, 66, 17, KC_DS_DEFAULT},
};

// Pairs a label or group id with the German text that OnInitDialog sets on it.
struct LabelText {
    int id;
    const char16_t* text;
};

const LabelText kTexts[] = {
    {ID_PROJECT_GROUP, u"Projekt"},      {ID_DESIGNATION_LABEL, u"Bezeichnung"}, {ID_NUMBER_LABEL, u"Projekt Nr."},
    {ID_STREET_LABEL, u"Strasse"},       {ID_DATE_LABEL, u"Erstelldatum"},       {ID_TOWN_LABEL, u"PLZ/Ort"},
    {ID_CHARGE_LABEL, u"Bearbeiter"},    {ID_REMARKS_LABEL, u"Sonstiges"},       {ID_CLIENT_GROUP, u"Bauherr"},
    {ID_NAME_LABEL, u"Name"},            {ID_PHONE_LABEL, u"Tel."},              {ID_FIRST_NAME_LABEL, u"Vorname"},
    {ID_PHONE2_LABEL, u"Tel."},          {ID_CLIENT_STREET_LABEL, u"Strasse"},   {ID_FAX_LABEL, u"Fax"},
    {ID_CLIENT_TOWN_LABEL, u"PLZ/Ort"},  {ID_MAIL_LABEL, u"E-Mail"},             {ID_CLIENT_REMARKS_LABEL, u"Sonstiges"},
};

// This is the UTF-16 leading surrogate range, checked so that a cut never separates a pair.
bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// This is the UTF-16 trailing surrogate range, checked when the common suffix is trimmed.
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Characters a field's text takes in the record (a line break of a remarks field is two).
std::size_t RecordLength(std::u16string_view text, bool multiline)
{
    // For example, "a\nb" costs 4 in a remarks field, because the record stores the break as
    // "\r\n". In a single-line field it costs 3.
    return text.size() + (multiline ? static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n')) : 0);
}

// Scans left to right and resumes after each match, so replaced text is never searched again. For
// example, "a\r\nb" with "\r\n" replaced by "\n" gives "a\nb".
std::u16string Replaced(std::u16string_view text, std::u16string_view from, std::u16string_view to)
{
    std::u16string out;
    std::size_t at = 0;
    for (std::size_t next; (next = text.find(from, at)) != std::u16string_view::npos; at = next + from.size()) {
        out.append(text.substr(at, next - at));
        out.append(to);
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

// The static table is built once, on the first call. Block 1 is the project and block 2 the
// client, and slot indexes that block's field table. Each row carries two limits: one for typing,
// counted in record characters, and one for the copy made in OnOK.
const std::array<DlgPrjData::FieldRow, DlgPrjData::FIELD_COUNT>& DlgPrjData::Fields()
{
    // The project block first, then the client block, each in slot order.
    static const std::array<FieldRow, FIELD_COUNT> rows = {{
        {ID_DESIGNATION, 1, 1, 47, 47, false},
        {ID_STREET, 1, 3, 47, 47, false},
        {ID_POSTCODE, 1, 5, 15, 15, false},
        {ID_TOWN, 1, 6, 47, 47, false},
        {ID_NUMBER, 1, 8, 31, 31, false},
        {ID_DATE, 1, 9, 15, 31, false},
        {ID_CHARGE, 1, 10, 47, 47, false},
        {ID_REMARKS, 1, 14, 511, 511, true},
        {ID_NAME, 2, 1, 47, 47, false},
        {ID_FIRST_NAME, 2, 2, 47, 47, false},
        {ID_CLIENT_STREET, 2, 3, 47, 47, false},
        {ID_CLIENT_POSTCODE, 2, 5, 15, 15, false},
        {ID_CLIENT_TOWN, 2, 6, 47, 47, false},
        {ID_PHONE, 2, 8, 31, 31, false},
        {ID_PHONE2, 2, 9, 31, 31, false},
        {ID_FAX, 2, 10, 31, 31, false},
        {ID_MAIL, 2, 11, 31, 63, false},
        {ID_CLIENT_REMARKS, 2, 14, 511, 511, true},
    }};
    // Index i of this array is also index i of m_shown and of the change handlers bound in the
    // constructor.
    return rows;
}

DlgPrjData::DlgPrjData(const DlgPrjDataRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"Projektdaten", 439, 257, kRows), DlgPrjDataRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The text of a field may not be changed while the field reports its change (a multi-line
    // field still holds positions into it): the limit is applied right after.
    for (std::size_t i = 0; i < FIELD_COUNT; ++i)
        BindChange(Fields()[i].edit, [this, i] { CallAfter([this, i] { LimitTyping(i); }); });
}

ACProjectData::Field DlgPrjData::RecordField(const FieldRow& row)
{
    // Copies the block's whole field table and returns the slot's entry. Its text pointer and
    // capacity are what OnInitDialog reads and OnOK writes through.
    ACProjectData::Field table[ACProjectData::FIELD_COUNT];
    if (row.block == 1)
        m_project_data.GetFieldTable1(table);
    else
        m_project_data.GetFieldTable2(table);
    // row.slot must be below ACProjectData::FIELD_COUNT; the rows in Fields() use slots 1 to 14.
    return table[row.slot];
}

bool DlgPrjData::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Projektdaten");
    for (const LabelText& t : kTexts)
        SetItemText(t.id, t.text);
    for (std::size_t i = 0; i < FIELD_COUNT; ++i) {
        const FieldRow& row = Fields()[i];
        const ACProjectData::Field field = RecordField(row);
        std::u16string text(field.text, KCTextLength(field.text, static_cast<std::size_t>(field.capacity)));
        // Remarks slots store "\r\n"; the edit is given "\n", and OnOK converts the breaks back.
        if (row.multiline)
            text = Replaced(text, u"\r\n", u"\n");
        // m_shown starts as the text just shown, so the first change is measured against it.
        m_shown[i] = text;
        SetItemText(row.edit, text);
    }
    return true;
}

void DlgPrjData::LimitTyping(std::size_t index)
{
    const FieldRow& row = Fields()[index];
    const std::size_t limit = static_cast<std::size_t>(row.input_limit);
    std::u16string& before = m_shown[index];
    const std::u16string now = GetItemText(row.edit);
    const std::size_t length = RecordLength(now, row.multiline);
    // The text is accepted as it is when it fits, or when it is no longer than the previous text
    // in record characters. So deleting from, or editing, a field that is already too long is
    // never blocked. For example, with limit 47, a change from 50 to 49 characters is accepted.
    if (length <= limit || length <= RecordLength(before, row.multiline)) {
        before = now;
        return;
    }
    // What the two texts share at both ends stayed; the middle of the new text was typed or
    // pasted, and only as much of it as fits is kept (a surrogate pair whole or not at all).
    std::size_t head = 0;
    // This finds the common prefix. Stepping back when it ends on a leading surrogate keeps a pair
    // from being split between the prefix and the inserted part.
    while (head < before.size() && head < now.size() && before[head] == now[head])
        ++head;
    if (head > 0 && IsHighSurrogate(now[head - 1]))
        --head;
    std::size_t tail = 0;
    // The suffix is bounded by what remains after the head in both texts, so prefix and suffix
    // never overlap.
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    // Stepping back when the suffix starts on a trailing surrogate keeps that pair whole inside
    // the inserted part.
    if (tail > 0 && IsLowSurrogate(now[now.size() - tail]))
        --tail;
    // For example, with before "abc" and now "abXbc", head is 2 and tail is 1. The inserted part
    // is then "Xb", between left "ab" and right "c".
    const std::u16string_view inserted = std::u16string_view(now).substr(head, now.size() - head - tail);
    std::u16string left = now.substr(0, head);
    const std::u16string right = now.substr(now.size() - tail);
    std::size_t used = RecordLength(left, row.multiline) + RecordLength(right, row.multiline);
    std::size_t taken = 0;
    // Inserted units are taken one by one while they fit: a surrogate pair is one step of two
    // units, and a line break costs 2 in a remarks field. For example, with limit 47, a left plus
    // right of 45 and an insertion of "xyz", x and y fit and z is dropped.
    while (taken < inserted.size()) {
        const bool pair = IsHighSurrogate(inserted[taken]) && taken + 1 < inserted.size() &&
                          IsLowSurrogate(inserted[taken + 1]);
        const std::size_t units = pair ? 2 : 1;
        const std::size_t cost = row.multiline && inserted[taken] == u'\n' ? 2 : units;
        if (used + cost > limit)
            break;
        used += cost;
        taken += units;
    }
    left.append(inserted.substr(0, taken));
    // The caret is counted in wxString characters of the kept left part, converted via UTF-8, so
    // that it lands just after the kept insertion even where wxString does not count in UTF-16
    // units.
    const long caret = static_cast<long>(wxString::FromUTF8(KCToUtf8(left)).length());
    // m_shown becomes the cut text, so the next change compares against what the field actually
    // shows.
    before = left + right;
    SetItemText(row.edit, before);
    // The caret is moved only when the item is a wxTextCtrl; otherwise only the text is set.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(GetItem(row.edit)))
        edit->SetInsertionPoint(caret);
}

void DlgPrjData::OnOK()
{
    for (const FieldRow& row : Fields()) {
        std::u16string text = GetItemText(row.edit);
        if (row.multiline)
            text = Replaced(text, u"\n", u"\r\n");
        const ACProjectData::Field field = RecordField(row);
        // The span is the smaller of the row's copy limit and the slot's capacity, and the text
        // fills at most that span.
        const std::size_t span = static_cast<std::size_t>(std::min(row.copy_limit, field.capacity));
        std::size_t take = std::min(text.size(), span);
        // A cut just after a leading surrogate drops that unit too, so the slot never ends in half
        // a pair. A text that fits whole is copied unchanged.
        if (take < text.size() && take > 0 && IsHighSurrogate(text[take - 1]))
            --take;
        std::copy_n(text.begin(), take, field.text);
        // Zeros fill the rest of the span after the text, which also ends the text when take is
        // below span. Units of the slot past the span are not touched.
        std::fill(field.text + take, field.text + span, u'\0');
    }
    EndDialog(KC_IDOK);
}
