/*
 * Tests the project data dialog against a record that holds two blocks of text slots, one for the
 * project and one for the client. The tests cover what the dialog shows on opening, that
 * confirming without changes keeps both blocks byte for byte, how typing stops at each edit's
 * input limit, how much OK copies back, and what Return does. Records are built through Slot,
 * which picks a field from the record's field tables, and through Filled. kShown pairs each edit
 * with the block and slot it shows, and it must follow the order of DlgPrjData::Fields.
 */
#include "dialogs/stair/DlgPrjData.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <cstring>

#include "tests/dialogs/stair/PlainDialogs.h"

namespace {

using kctest::RunModal;
using kctest::SendFocus;

class ProjectData : public plaintest::PlainDialogs {};

// The slot of a block, as the record's field tables give it.
ACProjectData::Field Slot(ACProjectData& data, int block, int slot)
{
    // Block 1 reads the project table, and any other block number reads the client table. The
    // returned field still writes into the record, which Filled and the copy-limit test rely on.
    ACProjectData::Field table[ACProjectData::FIELD_COUNT];
    if (block == 1)
        data.GetFieldTable1(table);
    else
        data.GetFieldTable2(table);
    return table[slot];
}

// A record with a text in every slot of both blocks (also those the dialog does not show):
// "P<slot>" and "C<slot>", remarks over two lines.
DlgPrjDataRecord Filled()
{
    DlgPrjDataRecord r;
    // Every slot gets a text built from its prefix and index: slot 3 holds "P3" in the project
    // block and "C3" in the client block. Slot 14 of each block is then replaced by the remarks.
    for (int slot = 0; slot < ACProjectData::FIELD_COUNT; ++slot) {
        const std::u16string n = KCFromUtf8(std::to_string(slot));
        ACProjectData::SetField(Slot(r.m_project_data, 1, slot), u"P" + n);
        ACProjectData::SetField(Slot(r.m_project_data, 2, slot), u"C" + n);
    }
    // The record stores remarks with CR LF line breaks, while the edit shows a single LF, as
    // kShown expects. The client remarks' double break becomes "\n\n".
    ACProjectData::SetField(Slot(r.m_project_data, 1, 14), u"Treppe mit Podest\r\nMontage im März");
    ACProjectData::SetField(Slot(r.m_project_data, 2, 14), u"Zufahrt über Hof\r\n\r\nSchlüssel beim Nachbarn");
    return r;
}

// The edits of the project block, then of the client block, with the slot each shows.
struct Shown {
    // Block 1 is the project block and block 2 the client block. The text is what the edit shows
    // for the record from Filled.
    int edit, block, slot;
    std::u16string text;
};
// Slots 0, 2, 4, 7 and 11 to 13 of the project block and slots 0, 4, 7, 12 and 13 of the client
// block have no edit here. Those slots are checked only by the byte comparison after OK.
const Shown kShown[] = {
    {1170, 1, 1, u"P1"},   {1172, 1, 3, u"P3"},   {1173, 1, 5, u"P5"},   {1174, 1, 6, u"P6"},
    {1171, 1, 8, u"P8"},   {1175, 1, 9, u"P9"},   {1176, 1, 10, u"P10"},
    {1186, 1, 14, u"Treppe mit Podest\nMontage im März"},
    {1177, 2, 1, u"C1"},   {1178, 2, 2, u"C2"},   {1179, 2, 3, u"C3"},   {1180, 2, 5, u"C5"},
    {1181, 2, 6, u"C6"},   {1182, 2, 8, u"C8"},   {1183, 2, 9, u"C9"},   {1184, 2, 10, u"C10"},
    {1185, 2, 11, u"C11"}, {1187, 2, 14, u"Zufahrt über Hof\n\nSchlüssel beim Nachbarn"},
};

TEST_F(ProjectData, OpensWithItsTextsAndTheRecordsFields)
{
    DlgPrjData d(Filled());
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle().utf8_string(), "Projektdaten");
    const std::pair<int, const char*> texts[] = {
        {1439, "Projekt"},    {1435, "Bezeichnung"}, {1444, "Projekt Nr."}, {1436, "Strasse"},
        {1445, "Erstelldatum"}, {1437, "PLZ/Ort"},   {1446, "Bearbeiter"},  {1451, "Sonstiges"},
        {1438, "Bauherr"},    {1440, "Name"},        {1447, "Tel."},        {1441, "Vorname"},
        {1448, "Tel."},       {1442, "Strasse"},     {1449, "Fax"},         {1443, "PLZ/Ort"},
        {1450, "E-Mail"},     {1452, "Sonstiges"},   {1121, "Hilfe"},       {KC_IDCANCEL, "Abbrechen"},
        {KC_IDOK, "OK"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(KCToUtf8(d.GetItemText(id)), text) << id;
    // The 18 entries must cover every field of the dialog, so that the order check below compares
    // whole tables.
    ASSERT_EQ(std::size(kShown), std::size_t(DlgPrjData::FIELD_COUNT));
    for (const Shown& s : kShown)
        EXPECT_EQ(KCToUtf8(d.GetItemText(s.edit)), KCToUtf8(s.text)) << s.edit;
    // the table of the dialog is in the same order
    for (std::size_t i = 0; i < std::size(kShown); ++i) {
        EXPECT_EQ(DlgPrjData::Fields()[i].edit, kShown[i].edit);
        EXPECT_EQ(DlgPrjData::Fields()[i].slot, kShown[i].slot);
    }
    d.PressButton(DlgPrjData::ID_HELP);
    // A single press of Help must request topic 91 exactly once.
    EXPECT_EQ(help.topics, std::vector<int>{91});
}

TEST_F(ProjectData, ConfirmedUnchangedTheRecordStaysByteForByte)
{
    DlgPrjDataRecord in = Filled();
    // a creation date longer than can be typed, as an older project may hold it
    ACProjectData::SetField(Slot(in.m_project_data, 1, 9), u"2024-01-31 Rev. 1234");
    DlgPrjData d(in);
    const int result = RunModal(d, [&] {
        EXPECT_EQ(KCToUtf8(d.GetItemText(1175)), "2024-01-31 Rev. 1234") << "shown whole";
        d.PressButton(KC_IDOK);
    });
    ASSERT_EQ(result, KC_IDOK);
    // The comparison covers whole blocks, so it also catches changes to slots the dialog does not
    // show and to bytes after the terminators.
    EXPECT_EQ(std::memcmp(d.m_project_data.ProjectBytes(), in.m_project_data.ProjectBytes(),
                          ACProjectData::PROJECT_BLOCK_BYTES), 0);
    EXPECT_EQ(std::memcmp(d.m_project_data.OwnerBytes(), in.m_project_data.OwnerBytes(),
                          ACProjectData::OWNER_BLOCK_BYTES), 0);
}

// Typing at the end of a field: what goes beyond its input limit is not taken.
TEST_F(ProjectData, TypingStopsAtTheInputLimit)
{
    // This character is a surrogate pair, which takes two UTF-16 units against a limit.
    const std::u16string smiley = u"\U0001F600";
    struct Case {
        const char* name;
        int edit;
        std::u16string stored;
        std::u16string typed;
        std::u16string shown;
    };
    // The limits traced here are 15 units for the creation date, 31 for the e-mail, 15 for the
    // postcode and 47 for the name. For the e-mail, 30 'm' plus a pair would make 32 units, so the
    // pair is dropped whole, while 29 plus 2 makes 31 and fits. A stored date already over the
    // limit accepts no further character.
    const Case cases[] = {
        {"CreationDate", 1175, u"", u"2025-03-14 Version 7", u"2025-03-14 Vers"},
        {"CreationDateFull", 1175, u"2025-03-14 Vers", u"x", u"2025-03-14 Vers"},
        {"LongStoredDateTakesNoMore", 1175, u"2024-01-31 Rev. 1234", u"5", u"2024-01-31 Rev. 1234"},
        {"EMail", 1185, u"", std::u16string(40, u'm'), std::u16string(31, u'm')},
        {"EMailPairWholeOrNot", 1185, u"", std::u16string(30, u'm') + smiley, std::u16string(30, u'm')},
        {"EMailPairFits", 1185, u"", std::u16string(29, u'm') + smiley, std::u16string(29, u'm') + smiley},
        {"Postcode", 1173, u"", u"D-01234567890123456", u"D-0123456789012"},
        {"Name", 1177, u"", std::u16string(60, u'n'), std::u16string(47, u'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgPrjDataRecord r;
        const DlgPrjData::FieldRow* row = nullptr;
        // The edit's row in the dialog's own table gives the block and slot to preload. The
        // assertion stops the case if the edit is missing from that table.
        for (const auto& f : DlgPrjData::Fields())
            if (f.edit == c.edit)
                row = &f;
        ASSERT_NE(row, nullptr);
        ACProjectData::SetField(Slot(r.m_project_data, row->block, row->slot), c.stored);
        DlgPrjData d(r);
        kctest::ShowDialog(d);
        auto* edit = static_cast<wxTextCtrl*>(d.GetItem(c.edit));
        // The edit is focused and the caret moved to the end, so the typed text is appended to the
        // stored text. Settle lets queued events run before the result is read.
        SendFocus(edit, wxEVT_SET_FOCUS);
        edit->SetInsertionPointEnd();
        edit->WriteText(wxString::FromUTF8(KCToUtf8(c.typed)));
        kctest::Settle(20);
        EXPECT_EQ(KCToUtf8(d.GetItemText(c.edit)), KCToUtf8(c.shown));
    }
}

TEST_F(ProjectData, RemarksCountALineBreakAsTwoAgainstTheLimit)
{
    DlgPrjData d;
    kctest::ShowDialog(d);
    auto* edit = static_cast<wxTextCtrl*>(d.GetItem(1186));
    SendFocus(edit, wxEVT_SET_FOCUS);
    wxString lines;
    for (int i = 0; i < 200; ++i)
        lines += "ab\n";
    edit->WriteText(lines);
    kctest::Settle(20);
    // 127 lines of four record characters (508), then "ab"; the next break would make 512
    std::u16string expect;
    for (int i = 0; i < 127; ++i)
        expect += u"ab\n";
    expect += u"ab";
    EXPECT_EQ(d.GetItemText(1186), expect);
    // a typed character in the middle is refused as well once the limit is reached
    edit->SetInsertionPoint(0);
    // "x" brings the count to 511 and is accepted. "y" would make 512 and is refused, which shows
    // the remarks hold at most 511 record characters.
    edit->WriteText("x");
    kctest::Settle(20);
    edit->WriteText("y");
    kctest::Settle(20);
    EXPECT_EQ(d.GetItemText(1186), u"x" + expect);
    // deleting is always possible
    edit->Remove(0, 4);
    kctest::Settle(20);
    EXPECT_EQ(d.GetItemText(1186).size(), expect.size() - 3);
    EXPECT_EQ(RunModal(d, [&] { d.PressButton(KC_IDOK); }), KC_IDOK);
    const ACProjectData::Field remarks = Slot(d.m_project_data, 1, 14);
    // The length scan is bounded by 512, so it cannot run past the slot.
    const std::u16string stored(remarks.text, KCTextLength(remarks.text, 512));
    EXPECT_EQ(stored.size(), 508u - 4u + 2u);
    EXPECT_EQ(stored.substr(0, 6), u"ab\r\nab");
}

TEST_F(ProjectData, OkCopiesBackAtMostTheCopyLimit)
{
    const std::u16string smiley = u"\U0001F600";
    struct Case {
        const char* name;
        int edit, block, slot, capacity, copy;
        std::u16string entered;  // set by the program, beyond the input limit
        std::u16string stored;
    };
    const Case cases[] = {
        {"EMail", 1185, 2, 11, 64, 63, std::u16string(70, u'e'), std::u16string(63, u'e')},
        {"EMailKeepsAPairWhole", 1185, 2, 11, 64, 63, std::u16string(62, u'e') + smiley + u"f",
         std::u16string(62, u'e')},
        {"CreationDate", 1175, 1, 9, 32, 31, std::u16string(40, u'7'), std::u16string(31, u'7')},
        {"ShorterIsPadded", 1175, 1, 9, 32, 31, u"1.2.25", u"1.2.25"},
        {"ProjectNumber", 1171, 1, 8, 32, 31, std::u16string(33, u'9'), std::u16string(31, u'9')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgPrjDataRecord r;
        ACProjectData::Field before = Slot(r.m_project_data, c.block, c.slot);
        // Filling the whole capacity with '#' marks untouched units. After OK, units from the
        // stored length up to the copy limit must be terminators, and units from the copy limit to
        // the capacity must still be '#'.
        std::fill(before.text, before.text + c.capacity, u'#');  // marks what OK leaves alone
        DlgPrjData d(r);
        const int result = RunModal(d, [&] {
            // Setting the text from code bypasses the typing limit, so only the copy limit applies
            // on OK.
            d.SetItemText(c.edit, c.entered);
            d.PressButton(KC_IDOK);
        });
        ASSERT_EQ(result, KC_IDOK);
        const ACProjectData::Field after = Slot(d.m_project_data, c.block, c.slot);
        EXPECT_EQ(std::u16string(after.text, c.stored.size()), c.stored);
        for (int i = static_cast<int>(c.stored.size()); i < c.copy; ++i)
            EXPECT_EQ(after.text[i], u'\0') << "padded with terminators: " << i;
        for (int i = c.copy; i < c.capacity; ++i)
            EXPECT_EQ(after.text[i], u'#') << "beyond the copy limit: " << i;
    }
}

TEST_F(ProjectData, ReturnInARemarksFieldStartsANewLine)
{
    DlgPrjData d;
    kctest::ShowDialog(d);
    for (int remarks : {1186, 1187}) {
        d.FocusItem(remarks, false);
        SendFocus(d.GetItem(remarks), wxEVT_SET_FOCUS);
        kctest::PressKey(d, WXK_RETURN);
        // In either remarks field, Return neither closes the dialog nor sets a result.
        EXPECT_FALSE(d.IsClosing()) << remarks;
        EXPECT_EQ(d.GetResult(), 0);
    }
    d.FocusItem(1170);
    SendFocus(d.GetItem(1170), wxEVT_SET_FOCUS);
    kctest::PressKey(d, WXK_RETURN);
    EXPECT_EQ(d.GetResult(), KC_IDOK) << "elsewhere Return presses OK";
}

TEST_F(ProjectData, OnTheScreen)
{
    DlgPrjDataRecord r;
    const std::pair<int, std::u16string> texts[] = {
        {1, u"Wohnhaus Berger, Treppe EG–OG"}, {3, u"Lindenstraße 12"}, {5, u"79098"},
        {6, u"Freiburg im Breisgau"}, {8, u"2025-0147"}, {9, u"14.03.2025"}, {10, u"M. Schäfer"},
        {14, u"Viertelgewendelt, Wangen seitlich\r\nGeländer beidseitig"},
    };
    for (const auto& [slot, text] : texts)
        ACProjectData::SetField(Slot(r.m_project_data, 1, slot), text);
    ACProjectData::SetField(Slot(r.m_project_data, 2, 1), u"Berger");
    ACProjectData::SetField(Slot(r.m_project_data, 2, 2), u"Jörg");
    ACProjectData::SetField(Slot(r.m_project_data, 2, 11), u"j.berger@example.de");
    DlgPrjData d(r);
    kctest::ShowDialog(d);
    // The kept shot uses a realistic record. The list names the labels and buttons of the dialog.
    KeepShot(d, "dlgprjdata",
             {1439, 1435, 1444, 1436, 1445, 1437, 1446, 1451, 1438, 1440, 1447, 1441, 1448, 1442, 1449, 1443, 1450,
              1452, 1121, KC_IDCANCEL, KC_IDOK});
}

}  // namespace
