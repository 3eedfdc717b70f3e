#pragma once
// The design view's calls in the program: the document's editing commands and the models'
// selection and moves. A click on the plan of a stair with winding steps goes to the command
// of the measure, step, beam or measured step it names (KCStairPlanEditOf); the clicks whose
// commands are not in the program yet (railing items, winding zones) do nothing.

#include <functional>

#include "views/design/KCDesignCalls.h"

class CKalvornDoc;
class KCDocShell;

// What a click on the plan of a stair with winding steps runs.
enum class KCPlanEdit {
    NoEdit,
    Measure,            // EditStairMeasure(code, index)
    FlightLimits,       // EditFlightLimits(index: 1 inner, 0 outer)
    WalkingLineDistance,
    LastStep,
    CycleStringerEnd,   // (index: beam)
    MoveStringer,       // (index: beam)
    RotateNosing,       // (index: step)
    StepMeasure,        // EditStepMeasure(code: step, index: entry, side)
};

struct KCPlanEditCall {
    KCPlanEdit edit = KCPlanEdit::NoEdit;
    int code = 0;
    int index = 0;
    int side = 0;
};

// The command of a hit code on the plan under the sub-item `sub` (low 12 bits of the selection
// word).
KCPlanEditCall KCStairPlanEditOf(int hit, int sub);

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
    void Refresh3DWindow() override {}
    void SetStatusText(const char16_t* text) override;
    void Repaint() override;

    std::function<void()> m_repaint;
    std::function<void(const char16_t*)> m_status;

private:
    CKalvornDoc* Doc() const;
    KCDocShell& m_app;
};
