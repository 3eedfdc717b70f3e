#pragma once
// What the design view calls outside itself: the document's editing commands, the railing's and
// the stringers' selection and moves, and the services of the program around the view
// (questions, the tree pane, the separate 3D window, a repaint). The program hands the view
// KCDocDesignCalls (over the document and its models); tests hand it a recorder.

#include "foundation/draw2d/KCViewHandlers.h"
#include "views/design/KCHitCode.h"

class KCDesignCalls : public KCViewHost {
public:
    virtual ~KCDesignCalls() = default;

    // --- Editing commands of the document ---
    virtual void EditByHitCode(int code) = 0;
    virtual void EditRectStairItem(int code) = 0;
    virtual void EditSpiralStairItem(int code) = 0;
    virtual void EditBanisterItem(int code, int flight, double station, double y) = 0;
    virtual void EditRectBanisterItem(int code, int flight, double station, double y) = 0;
    virtual void EditSpiralBanisterItem(int code, int option, double x) = 0;
    virtual void ClearSelection() = 0;
    virtual void SetStartDirection(double degrees) = 0;
    virtual void DeleteLastStep() = 0;
    virtual void DeleteAllSteps() = 0;
    virtual void DeletePostOrControlPoint() = 0;

    // The stair's marks (walking line, step under edit, selected beam) to -1, then the beam
    // selected (kinds 1000 and 2000).
    virtual void SelectBeam(int kind, int beam) = 0;

    // --- Selection and moves of railing posts and control points (the model of `kind`) ---
    virtual void SelectPost(int kind, int flight, int post, KCRailingSide side) = 0;
    virtual void SelectControlPoint(int flight, int point, KCRailingSide side) = 0;
    // Nonzero when something moved.
    virtual int MovePostTo(int kind, KCRailingSide side, int flight, double station) = 0;
    virtual int MoveControlPointTo(KCRailingSide side, int flight, double station) = 0;
    virtual void MovePostBy(KCRailingSide side, double distance) = 0;
    virtual void MoveControlPointBy(KCRailingSide side, double distance) = 0;
    virtual void SelectSpiralPost(int post, KCRailingSide side) = 0;
    virtual int MoveSpiralPostTo(KCRailingSide side, int line_kind, double x) = 0;

    // --- Stringer control points (upper list 1, lower 0) ---
    virtual void SelectStringerPoint(KCStringerSide stringer, int index, int upper) = 0;
    virtual int MoveStringerPointTo(KCStringerSide stringer, double x) = 0;
    virtual void MoveStringerPointBy(KCStringerSide stringer, double distance) = 0;
    virtual void CopyStringLinesToBanister(KCStringerSide stringer) = 0;

    // --- The program around the view ---
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const char16_t* text) = 0;
    virtual void RefreshTree() = 0;
    virtual void Refresh3DWindow() = 0;
    // The status text and the repaint are KCViewHost's.
};
