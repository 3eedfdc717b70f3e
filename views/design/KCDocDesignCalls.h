#pragma once
// The design view's calls in the program: the document's editing commands and the models'
// selection and moves. A click goes to the document's dispatchers of the stair's kind (plan,
// stringer and railing views, and the railing items under a pick mode; for the spiral stair its
// own stair and railing dispatchers).

#include <functional>

#include "views/design/KCDesignCalls.h"

class CKalvornDoc;
class KCDocShell;

class KCDocDesignCalls : public KCDesignCalls {
public:
    explicit KCDocDesignCalls(KCDocShell& app) : m_app(app) {}

    void EditByHitCode(int code) override;
    void EditRectStairItem(int code) override;
    void EditSpiralStairItem(int code) override;
    void EditBanisterItem(int code, int flight, double station, double y) override;
    void EditRectBanisterItem(int code, int flight, double station, double y) override;
    void EditSpiralBanisterItem(int code, int option, double x) override;
    void ClearSelection() override;
    void SetStartDirection(double degrees) override;
    void DeleteLastStep() override;
    void DeleteAllSteps() override;
    void DeletePostOrControlPoint() override;
    void SelectBeam(int kind, int beam) override;
    void SelectPost(int kind, int flight, int post, KCRailingSide side) override;
    void SelectControlPoint(int flight, int point, KCRailingSide side) override;
    int MovePostTo(int kind, KCRailingSide side, int flight, double station) override;
    int MoveControlPointTo(KCRailingSide side, int flight, double station) override;
    void MovePostBy(KCRailingSide side, double distance) override;
    void MoveControlPointBy(KCRailingSide side, double distance) override;
    void SelectSpiralPost(int post, KCRailingSide side) override;
    int MoveSpiralPostTo(KCRailingSide side, int line_kind, double x) override;
    void SelectStringerPoint(KCStringerSide stringer, int index, int upper) override;
    int MoveStringerPointTo(KCStringerSide stringer, double x) override;
    void MoveStringerPointBy(KCStringerSide stringer, double distance) override;
    void CopyStringLinesToBanister(KCStringerSide stringer) override;
    bool AskYesNo(const char16_t* text) override;
    void RefreshTree() override;
    void Refresh3DWindow() override
    {
        if (m_refresh_3d)
            m_refresh_3d();
    }
    void SetStatusText(const char16_t* text) override;
    void Repaint() override;

    std::function<void()> m_repaint;
    std::function<void(const char16_t*)> m_status;
    std::function<void()> m_refresh_3d;

private:
    CKalvornDoc* Doc() const;
    KCDocShell& m_app;
};
