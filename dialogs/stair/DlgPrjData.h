#pragma once
// The project data dialog: the project and client texts of the stair (designation, addresses,
// numbers, remarks), edited in a copy of its ACProjectData (the record's m_project_data,
// commands/DlgPrjDataRecord.h). The opener copies the stair's record in and, after KC_IDOK,
// back.
//
// Each of the 18 fields stands for one slot of the record's two blocks. A field takes at most
// its input limit of typed characters, but shows a longer stored text whole. OK copies each
// field back with at most its copy limit of characters and fills the rest of that span with
// terminators; the slots the dialog does not show, and the characters of a slot beyond the copy
// limit, stay as they were. Remarks keep their line breaks: "\r\n" in the record, "\n" in the
// field, a break counting as two characters against the limits.

#include "commands/DlgPrjDataRecord.h"
#include "dialogs/railing/DlgParamBase.h"

#include <array>
#include <string>

class DlgPrjData : public DlgParamBase, public DlgPrjDataRecord {
public:
    enum : int { IDD = 413, ID_HELP = 1121, HELP_CONTEXT = 91 };

    // One field: its edit, the record's block (1 project, 2 client) and slot, how many
    // characters can be typed and how many are copied back.
    struct FieldRow {
        int edit;
        int block;
        int slot;
        int input_limit;
        int copy_limit;
        bool multiline;
    };
    static constexpr int FIELD_COUNT = 18;
    static const std::array<FieldRow, FIELD_COUNT>& Fields();

    explicit DlgPrjData(const DlgPrjDataRecord& record = {});

    const DlgPrjDataRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    ACProjectData::Field RecordField(const FieldRow& row);
    // Undoes what typing put beyond a field's input limit (keeping what fits).
    void LimitTyping(std::size_t index);

    std::array<std::u16string, FIELD_COUNT> m_shown;  // each field's text after the last change
};
