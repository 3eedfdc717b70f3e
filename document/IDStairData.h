#pragma once
// The drawing data of the print and export pages that the document holds, one set for stairs
// of kinds 1000 and 2000 and one for the spiral stair. For now they hold what the document
// itself touches: the flags of the six views built from the current model. The drawing data
// (drawdata/) gives them their blocks and builders.

inline constexpr int ID_STAIR_VIEWS = 6;

class IDStairDataGeneral {
public:
    virtual ~IDStairDataGeneral() = default;
    // The model changed: every view is built again before it is shown.
    void ClearViewsBuilt()
    {
        for (int& b : m_view_built)
            b = 0;
    }
    int m_view_built[ID_STAIR_VIEWS] = {};
};

class IDStairData : public IDStairDataGeneral {};
class IDSpiralStairData : public IDStairDataGeneral {};

// Railing drawing data: no data of their own.
class IDBanisterData {};
class IDSpiralBanisterData {};
