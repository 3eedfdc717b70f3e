#pragma once
// The part-list options dialog: how the part lists give the lengths of mitred members (over
// all, or without the second mitre) and the angles of their cuts (a straight cut as 0° or as
// 90°), each explained by a fixed picture. Its members are the record's
// (commands/DlgPartListParamsRecord.h, which also packs and unpacks the application's
// PrViewPLParams). Its help button has no action; the pictures have no hot regions.

#include "commands/DlgPartListParamsRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/pictures/ACSymbol.h"

class DlgPartListParams : public DlgParamBase, public DlgPartListParamsRecord {
public:
    enum : int {
        IDD = 418,
        ID_LENGTHS_LABEL = 1020, ID_ANGLES_LABEL = 1021,
        ID_LENGTHS_PICTURE = 1003, ID_ANGLES_PICTURE = 1006,
        ID_OVER_ALL = 1122, ID_WITHOUT_MITRE = 1123, ID_STRAIGHT_0 = 1124, ID_STRAIGHT_90 = 1221,
        ID_HELP = 1479,
    };
    // Both pictures: 184 × 40 pixels.
    static constexpr int PICTURE_WIDTH = 184;
    static constexpr int PICTURE_HEIGHT = 40;

    explicit DlgPartListParams(const DlgPartListParamsRecord& record = {});

    const DlgPartListParamsRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // The wrapper a picture is drawn through (the picture control of the dialog).
    virtual CPlotbadgectrl1& Picture(int id) { return Plotbadge(id); }

private:
    ACSymbol m_symbol_lengths;
    ACSymbol m_symbol_angles;
};

// The two fixed pictures, sent to a control that was set up with ACSymbol::InitProfileSymbol.
// The cut angles: the ten fan texts, then the drawing.
void DrawPartListAnglesPicture(CPlotbadgectrl1& ctrl);
// The lengths: two mitred members with their measures.
void DrawPartListLengthsPicture(CPlotbadgectrl1& ctrl);
