#pragma once
// The project document: the one document of the program. It owns the stair model of the stair
// kind in force (the application's m_app_type) and a backup copy of it for one-level undo; the
// slots of the other two kinds are empty after every public operation. It also holds the
// selection state that the construction tree, the properties pane and the views share, the 3D
// option words, the export settings, the import area of old text projects, and the print
// contexts and drawing data, which are derived from the model and never stored.
//
// The document is headless. It reaches the application shell through KCDocShell (null: there is
// no application object, then no model is built and nothing is refreshed), the dialogs, the wait
// cursor and the help through KCDocServices, and shows its messages through KCNotifyUser.
//
// Every operation that changes the model ends with one of three refresh steps, each of which does
// nothing without an application object or without a model:
//   stair replaced  - tree and properties panes, binding words of both print contexts cleared,
//                     views updated with hint 1;
//   model changed   - properties pane, binding words cleared, modified flag set, hint 2;
//   view refresh(h) - tree and properties panes, modified flag set only while the print views
//                     are shown, hint h.
//
// Undo keeps one level: before a change the current model is copied whole into the backup of its
// kind (TakeBackup: undo on, redo off); a failed change copies it back (RestoreBackup: both off).
// Undo and redo exchange the current and the backup pointer. A change of stair kind and a
// replaced stair (new, open, old-project import) clear both flags: the backup then holds nothing
// that belongs to the stair shown.

#include <memory>
#include <string>
#include <string_view>

#include "drawdata/IDBanisterData.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "document/KCDocServices.h"
#include "document/KCDocShell.h"
#include "document/KIOldKVXSupport.h"
#include "document/PrintContext.h"
#include "foundation/geometry/BC3DPoint.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"

// Hints the document passes to the views (KCDocShell::UpdateAllViews).
inline constexpr int KC_HINT_STAIR_REPLACED = 1;  // new, open, sample stair, old-project import
inline constexpr int KC_HINT_MODEL_CHANGED = 2;   // an edit, undo, redo or railing import
inline constexpr int KC_HINT_PRINT_DATA = 3;      // new print data needed, no pane refresh
inline constexpr int KC_HINT_PRINT_PAGE = 4;      // a print page or print setting changed
inline constexpr int KC_HINT_EXPORT_KIND = 5;     // the export kind was chosen
inline constexpr int KC_HINT_VIEW_ITEM = 6;       // a view item, sub-item or 3D option word changed
inline constexpr int KC_HINT_3D_MASK = 7;         // the 3D display mask changed
inline constexpr int KC_HINT_3D_PICTURE = 8000;   // the application hands the 3D picture to its page

// View items of the construction tree: plan family 0x100, railing sides 512 and 513, stringers
// 1024 and 1025.
inline constexpr int KC_VIEW_ITEM_MIN = 256;
inline constexpr int KC_VIEW_ITEM_MAX = 1025;

// The commands of undo and redo.
inline constexpr int KC_ID_EDIT_UNDO = 57643;
inline constexpr int KC_ID_EDIT_REDO = 57644;

// Texts of the document.
inline constexpr const char16_t* KC_TEXT_NO_MEMORY =
    u"Fataler Fehler: nicht genügend Speicherplatz für\r\neine leere Treppe. Das Programm wird beendet.";
inline constexpr const char16_t* KC_TEXT_NO_DEFAULT_STAIR =
    u"Programm-Fehler: Es konnte keine Default-Treppe berechnet werden.\r\nMelden Sie diesen Fehler bitte an "
    u"KALVORN.";

// The current stair as panes and views see it: the model of the current kind (at most one of
// the three pointers is set; the document owns the models) and the selected view item.
struct StairRef {
    ACStair* m_stair = nullptr;
    ACRectStair* m_rect_stair = nullptr;
    ACSpiralStair* m_spiral_stair = nullptr;
    int m_view_item = KC_VIEW_ITEM_MIN;  // always within 256..1025
    int m_view_sub_item = 0;
    int m_reserved = 0;
};

// The 3D option words, in this order; the 3D view reads their bits, the document only keeps them.
struct KC3DOptionWords {
    unsigned int m_3d_display_mask = 0xAFFF;  // which parts the 3D view shows
    unsigned int m_3d_view_word = 0;
    unsigned int m_3d_render_mode = 0xFFFE;
};

// Shows the message of a recalculation error code (-1 to -7, -22, -23) and returns the answer;
// any other code (-21 among them, whose callers show their own text) shows nothing and is
// returned as it is.
int ShowRecalcError(int code);
// The message of an edit that held back railing side parts of the inner side that carried a
// railing (ACBanister::m_held_back): which flights, and the handrail's length there at the
// distances set; empty when none is held back any more. RefreshModelChanged shows it once.
std::u16string HeldBackText(const ACBanister& b);

class CKalvornDoc {
public:
    // Builds the default stair of the application's stair kind from its new-stair settings;
    // without an application object (null) the document holds no model.
    explicit CKalvornDoc(KCDocShell* app);
    // Deletes the three kinds' models, which hands their type settings back to the application.
    ~CKalvornDoc();
    CKalvornDoc(const CKalvornDoc&) = delete;
    CKalvornDoc& operator=(const CKalvornDoc&) = delete;

    KCDocShell* App() const { return m_app; }
    void SetServices(const KCDocServices& services) { m_services = services; }
    const KCDocServices& Services() const { return m_services; }

    // --- The framework's modified flag ---
    int IsModified() const { return m_modified; }
    void SetModifiedFlag(int modified = 1) { m_modified = modified ? 1 : 0; }

    // --- Models per kind ---
    // Fill the empty model and backup slots of one kind. A new model takes the construction type
    // of the application's settings (types 0..3 with their default profile, saddled stringers
    // with a bottom step distance of 150), one railing, and is initialised from the settings; a
    // default stair that cannot be computed shows the program-error message and stays as
    // computed. An existing model is left as it is. Without memory for a model the fatal message
    // is shown and the process ends with exit code 1.
    void CreateDefaultStair();
    void CreateDefaultRectStair();
    void CreateDefaultSpiralStair();
    // A new stair of the application's kind in place of the current one, made as CreateDefault*
    // makes the first (a model of its own, so nothing of the previous stair survives into it),
    // from the settings with the current stair's direction, walls and construction type and the
    // choices given: flights, the winding stair's measured mode, the rectangular stair's walking
    // lines. The backup slot, undo and redo are left to the caller. Nothing without a model.
    void RenewStair(int nflights, int measured, int nwlines);
    // Hand the model's type settings to the application, delete model and backup, clear undo and
    // redo.
    void DeleteStair();
    void DeleteRectStair();
    void DeleteSpiralStair();
    // The stair kind switch of the application: when `kind` is another of 1000, 2000, 3000, it
    // becomes the application's kind, its default stair is built, and then the other two kinds
    // are deleted (to 1000: 2000, 3000; to 2000: 1000, 3000; to 3000: 1000, 2000), so that the
    // application's settings hold the last values of each deleted kind. The same kind, or any
    // other value: nothing.
    void SetAppType(int kind);
    // Hands the type settings of every model that exists to the application (as the deletes do;
    // the spiral stair's top landing option goes to Landings3).
    void HandBackSettings() const;

    // --- Replacing the stair (new, open, old-project import) ---
    // Puts a stair that was built or read elsewhere in place of the current one: the kind is
    // switched when it differs or its slot is empty, the model takes the slot (the old one is
    // deleted, the backup slot is kept), its railing count becomes 1, and the replacement is
    // finished as FinishStairReplaced does. False (nothing changes; the model given is dropped)
    // without an application object or for a null model.
    bool ReplaceStair(std::unique_ptr<ACStair> stair);
    bool ReplaceStair(std::unique_ptr<ACRectStair> stair);
    bool ReplaceStair(std::unique_ptr<ACSpiralStair> stair);
    // After the stair was replaced in place: undo and redo off, the view request 1, the
    // stair-replaced refresh.
    void FinishStairReplaced();

    // --- Project life cycle and files ---
    // New, open, save and close of a project (CKalvornDocFile.cpp). Each shows its own messages
    // (KCNotifyUser) and answers 1 (TRUE) or 0 (FALSE). The railing import and the sample stair
    // follow here. Opening puts the stair it read in place with ReplaceStair (an old text
    // project: the import area m_old_project, then the stair built from it by the open hooks);
    // closing hands the settings back with HandBackSettings.
    //
    // OnNewDocument: the project becomes untitled and unmodified, both output lists are emptied,
    // the design tab is shown. The first call only shows the default stair the constructor
    // built. Later calls run the new-project dialog (DlgNewRecord) preset from the current
    // stair; OK (and Cancel at the dialog's very first showing in this run) switches the kind
    // and initialises the stair anew from the choice, which clears undo and redo; a later
    // Cancel changes nothing. 0 only without an application object.
    int OnNewDocument();
    // Opens a project file: 1 when a stair was loaded (then the project is unmodified; the path
    // is not set here, see OpenDocumentFile). Every failure shows one message and changes
    // nothing: model, backup, undo and redo, modified flag, kind and settings stay.
    int OnOpenDocument(const char16_t* path);
    // Saves under `path`; a null or empty path asks for one (the file dialog "Kalvorn6
    // (*.kc6)|*.kc6|", default extension "kc6", the title as its first name, the overwrite
    // question), which then becomes the project's path and goes into the recent-file list.
    // Cancel or a failed save: 0. A failed save keeps the previous file.
    int DoSave(const char16_t* path);
    // Writes the project file; a failure shows its message and answers 0.
    int OnSaveDocument(const char16_t* path);
    // The save command: DoSave with the project's path (none for an untitled project).
    int DoFileSave();
    // Before a modified project is given up (new, open, drop, exit): asks "Änderungen in %s
    // speichern?" with yes, no and cancel. Yes saves (a cancelled or failed save answers
    // false). False: the caller stops. An unmodified project answers true without asking.
    bool SaveModified();
    // Opens `path` as the framework's open command does: SaveModified, OnOpenDocument and, on
    // success, the path becomes the project's and goes into the recent-file list. 1 when opened.
    int OpenDocumentFile(const char16_t* path);
    // The document closes: the type settings of every model go to the application.
    void OnCloseDocument();
    // The project's file (empty: untitled) and the title: the file's name, else "Unbenannt".
    const std::u16string& GetPathName() const { return m_path_name; }
    std::u16string GetTitle() const;
    // Sets the project's path; with `add_to_recent` it also goes into the recent-file list.
    void SetPathName(std::u16string_view path, bool add_to_recent = true);

    // --- Services for panes, views and commands ---
    // The record with its pointers refreshed from the model slots.
    StairRef* GetStairRef();
    // The view item clamped into 256..1025; a non-zero flag asks the views to fit at their next
    // paint (m_view_request 1); then the view refresh with hint 6.
    StairRef* SetViewItem(int code, int request);
    // Any sub-item value; the view refresh with hint 6.
    StairRef* SetViewSubItem(int code);
    // Clears every selection mark of the current model: the selected steps, the railing's posts
    // and control points and the stringers' control points (kinds 1000, 2000), the selected step
    // and the railing's posts of both sides (kind 3000).
    void ClearSelection();
    // The current stair of the application's kind exists and has a railing.
    bool HasBanister() const;
    // The view item the stair in force shows for `item`: the item itself when the stair has
    // that view (the construction tree offers it), else the overview plan 256. Without a model
    // of the kind in force the item is returned as it is.
    int ViewItemOfStair(int item) const;
    // A view item the stair in force lacks (after a new stair, undo, redo, a change of kind or
    // an edit that removed the view) falls back to ViewItemOfStair, fitted at the next paint;
    // the mode chosen in the tree belonged to the view left and is dropped.
    void KeepViewItemOfStair();
    // Store a 3D option word; with an application and a model: render mode and view word the
    // view refresh with hint 6, the display mask the properties pane and hint 7.
    KC3DOptionWords* Set3DRenderMode(unsigned int word);
    KC3DOptionWords* Set3DDisplayFlags(unsigned int word);
    KC3DOptionWords* Set3DViewMode(unsigned int word);
    // Centre of the current stair for the 3D view: the middle of the step outlines' plan box
    // (kinds 1000, 2000) or the spindle axis (0, 0) (kind 3000), at half of storey height plus
    // origin height. Without a model of the kind the point is left as it is.
    void GetStairCenter3D(BC3DPoint& centre) const;
    // A thickness 0 < t < 500 becomes the fill thickness of both railing sides; returns the
    // first side's thickness in force (0 without a model of the kind).
    double SetFillThickness(double t);

    // --- Changes of the stair ---
    // The stair's change count: one up for every change of the data of the stair in force (an
    // edit, undo, redo, a replaced or deleted stair, a failed change put back, a live slider
    // step, a drag in the design view). The refresh hints cannot tell such a change from a
    // view, print or export update (a live step is announced like a print update), so views
    // that keep what they gathered from the stair compare this count instead. The two
    // model refreshes below count it themselves; a change announced any other way calls
    // StairChanged before its refresh.
    //
    // A change of the stair (a command, with or without a backup, a drag, a value typed into a
    // pane) also ends the redo: the state undone followed the stair before this change, and
    // giving it back would throw the change away. The stair coming back as it was before (undo,
    // redo, a failed change put back) is counted by StairPutBack instead, which leaves the undo
    // flags to its caller.
    void StairChanged()
    {
        StairPutBack();
        m_redo = 0;
    }
    void StairPutBack() { ++m_stair_revision; }
    unsigned StairRevision() const { return m_stair_revision; }

    // --- Refresh steps (nothing without an application object or a model) ---
    void RefreshStairReplaced();
    // The refresh step of a command that changed the stair (StairChanged: redo ends).
    void RefreshModelChanged();
    // The same refresh when the stair data did not change as an edit: undo and redo, what is
    // selected in the stair (the posts of a flight marked for their distance dialog) or a pick
    // word of the document. Redo stays.
    void RefreshModelShown();
    void RefreshView(int hint);
    // The refresh a print pane or a command asks for by hint:
    //   1 tree, properties, binding words cleared;  2 properties, binding words, modified;
    //   3 binding words, modified;  4, 5 properties and modified while the print views are shown;
    //   6 the view refresh;  7 properties;  any other hint: modified while the print views are
    //   shown. The views are updated with the hint in every case.
    void RefreshViews(int hint);
    // The binding words of both print contexts: the print and export views rebind and rebuild.
    void ClearPrintBinding();
    bool HasModel() const { return m_stair || m_rect_stair || m_spiral_stair; }

    // --- Undo and redo ---
    // Backup step before a change of the current model: backup := current, undo on, redo off.
    // False without a model of the application's kind.
    bool TakeBackup();
    // Restore step after a failed change: current := backup, undo and redo off.
    bool RestoreBackup();
    // Exchange the current and backup model of the first kind (1000, 2000, 3000) that has a
    // model while the flag is set; then the model-changed refresh.
    void OnEditUndo();
    void OnEditRedo();
    // Whether the command is enabled.
    bool OnUpdateEditUndo() const { return m_undo != 0; }
    bool OnUpdateEditRedo() const { return m_redo != 0; }

    // --- Services beside the shell ---
    // The dialog's answer, or 2 (cancel) without a dialog runner.
    int RunDialog(KCDialogRecord& record);
    // 0 without a help service.
    int ShowHelpTopic(int context_id);

    // --- Kind test of the editing and check commands ---
    // True when `kind` (1000, 2000, 3000) is the application's stair kind in force and the
    // document holds its model; false without an application object.
    bool IsActiveKind(int kind) const;

    // --- Print and export (CKalvornDocPrint.cpp) ---
    // Every operation takes the spiral context and drawing data for kind 3000 and those of
    // kinds 1000 and 2000 otherwise.
    //
    // Binds the print context of the kind in force to its model and drawing data, refreshes it
    // when it is not valid, recalculates the drawing data and builds the steps and the stringers
    // (or beams) view, keeping their page counts in the context. 1 ready; 0 without a model of
    // the kind, or when the stair access could not be bound or the drawing data not be
    // recalculated (a developer message in the output pane's error list).
    int RecalcPrintData();
    // Builds the drawing of the context's view 2..7 with its page area, scale and options (the
    // page count is not kept); any other view builds nothing. Returns the drawing data.
    IDStairData* BuildPrintView(PrintContextKCStair& context);
    IDSpiralStairData* BuildSpiralPrintView(PrintContextKCSpiral& context);
    // Moves the current page of the view shown by `step` (the context's page step, clamped);
    // then, with a model, the print views' refresh (properties, modified) and hint 4.
    void MovePrintPage(int step);
    // The print context of the kind in force.
    PrintContext& CurrentPrintContext();
    // Defined with the commands (commands/), as they run dialogs. In the print views only:
    // "Drucken" prints the page shown or every page of the view under the view's job name
    // ("Grundriss", "Stufen", "Wangen" or "Holme" by the construction, ...); a page that fails
    // is reported and the rest are printed, and the page shown before is shown again after. The
    // part-list options set bits 0 and 1 of the application's parts-list word and rebuild the
    // stair's parts list.
    void PrintAllPages();
    void EditPartListParams();
    // Recalculates the print data of the current stair (RecalcPrintData) and builds its export
    // drawing of the groups in `flags` (no group: an empty drawing). 1, or 0 when the stair
    // cannot be bound or recalculated.
    int BuildExportData(int flags);
    // Builds the export drawing of the groups in `flags` from the bound stair access of the kind
    // in force (no group: an empty drawing); 0 when the access is not valid.
    int BuildExportDrawing(int flags);
    // The export of the chosen kind (`mail` 1: by e-mail), the hand-over to an outside CAD
    // program (651, 652, 654, 655) and the return to the one the project came from (702, 703),
    // through the writers of the kind in force. Each builds the export drawing from the current
    // stair first (the export and the hand-over of the chosen groups, the return of all five).
    // The writers' result (0 done, the hand-over 1 when started; -1 failed, with their
    // message), or -1 when the drawing could not be built or there are no writers. Only a
    // return that wrote all its files closes the program, as the exit command does.
    int ExportToFile(int mail);
    int HandOverToCadProgram(int item);
    int ReturnToCadProgram(int item);

    // --- Editing commands ---
    // Defined with the commands (commands/). Results, unless told otherwise: 0 done; -1 not done
    // (another stair kind, no model, the dialog cancelled or the question declined, a value
    // refused before anything changed); -2 the recalculation failed and the stair before the
    // command was restored. A change that succeeds leaves the stair before it in the backup
    // (undo on, redo off) and refreshes panes and views; a failed one leaves the stair exactly as
    // it was, undo off, with a message, and refreshes nothing.

    // Document accessors. The warning about railing connections left open shows when the
    // railing's open-joint word is not 0. The stair description is the second text of the
    // current stair (its system text), null without a model of the kind in force.
    void WarnOpenConnections(int open_joints);
    const char16_t* GetStairDescription() const;

    // Setters of the properties pane (kinds 1000 and 2000; the spiral stair's own two below).
    // SetCeilingThickness returns the thickness it used; ResetFixedLandingHeights the number of
    // fixed landing heights it cleared; SetStoreyHeight, SetStepThickness and SetUndercut of
    // kind 1000 the recalculation's code.
    int SetDirection(int direction);
    int SetStartDirection(double degrees);
    int SetWalls(int walls);
    int SetStoreyHeight(double height);
    double SetCeilingThickness(double thickness);
    int SetStepThickness(double thickness);
    int SetUndercut(double undercut);
    int SetInnerRadius(double radius);
    int SetRises(int count, int strategy);
    int SetWalkingLineStepCount(int wline, int count);
    int SetEqualGoings(int equal);
    int SetLandingOption(int landing);
    int SetStringerOptions(int flags);
    int ResetFixedLandingHeights();
    int SetSpiralStoreyHeight(double height);
    int SetSpiralStepThickness(double thickness);

    // Measures of the plan (one value each).
    int EditStairMeasure(int code, int index);
    int EditRectStairMeasure(int code, int index);
    int EditWalkingLineDistance();
    int SwitchRectStairDimensionMode();

    // Construction, treads, step data and supports, flight limits, project data.
    int EditProjectData();
    int EditConstruction();
    int EditConstructionData();
    int ReinitStringers();
    int EditLastStep();
    int EditTopTread();
    int EditBottomTread(int source);
    int CycleStringerEnd(int n);
    int EditStepsData(int wline);
    int EditStepGoing(int step);
    int EditStepMount();
    int EditFlightLimits(int inner);

    // Measured steps (kind 1000). SwitchToMeasuredMode: 1 switched, 0 not.
    int SwitchToMeasuredMode();
    int AppendMeasuredStep();
    int EditStepMeasure(int step, int entry, int side);
    int DeleteLastStep();
    int DeleteAllSteps();

    // Slider commands: the model follows the slider while the dialog is open; OK keeps the last
    // state that computed (undo returns to the state before), Cancel returns to the state before.
    int EditBanisterControlPointBySlider(int point, int flight, int inner);
    int EditStringerControlPointBySlider(int point, int first_list, int stringer);
    int MoveStringerBySlider(int n);
    int MoveWalkingLineBySlider();
    int RotateNosingBySlider(int step);
    int EditWindingBySlider(int code);

    // Spiral stair (kind 3000): construction, start and exit of the construction, exit landing,
    // dimensions, rises, the angle of one step (the last step edits the exit landing), the
    // limits of the walking area (nonzero: the inner one), and the dispatch of a click in its
    // plan by the clicked item's hit code.
    int EditSpiralConstruction(int focus_item);
    int EditSpiralBottomTread();
    int EditSpiralTopTread();
    int EditSpiralLanding();
    int EditSpiralDimensions(int focus_item);
    int EditSpiralRises();
    int EditSpiralStepAngle(int index);
    int EditSpiralFlightLimits(int inner);
    void EditSpiralStairItem(int hit_code);
    // A click on an item of a spiral railing (classes 21 to 23 inner, 37 to 39 outer), with a
    // railing view selected only.
    void EditSpiralBanisterHit(int item_class, int part, int index);
    // The spiral railing: its layout ("Lage und Verbindungen von Geländern"), the distances of
    // one side's posts (nonzero: inner), the distance of one post (side 1 inner, 0 outer; kinds
    // 1 first post, 2 last post, 4 next post), a post deleted (pick mode 2050, with the
    // question) and the clicks of the railing pick modes.
    int EditSpiralBanisterDescr();
    int EditSpiralBanisterPostDistances(int inner);
    // Dialogs of one side of the spiral railing (`side` 0 inner, nonzero outer; `inner` 1 inner,
    // 0 outer; `end` 0 start, 1 exit; `upper_boom` which boom height). After OK the railing is
    // recalculated; one that cannot be computed is put back with the fixed text (-1).
    int EditSpiralBanisterConstr(int side);
    int EditSpiralBanisterHandrail(int side, int focus);
    void EditSpiralBanisterHandrailEndings(int inner, int end);
    int EditSpiralBanisterDist(int side);
    int EditSpiralBanisterFB(int side);
    void EditSpiralBanisterFBEnds(int inner, int end);
    void EditSpiralBanisterBoomsAndBeams(int inner, int upper_boom, int end);
    int EditSpiralBanisterPostFixing(int side);
    void EditSpiralPostDistance(int inner, int post, int kind);
    void DeleteSpiralPost(int pick_mode);
    void EditSpiralBanisterItem(int hit_code, int line_kind, double position);

    // The stair of an old text project, from the import area m_old_project: the kind switched,
    // the stair of that kind started from its defaults and given the imported measures. 1.
    int CreateStairFromOldProject();

    // The sample stair (kind 1000, three flights): over a stair of another kind only after the
    // question, which replaces it. The stair before is the backup (undo brings it back); a
    // sample that cannot be computed puts it back with the message by code. 1 built, 0 not.
    int BuildSampleStair();
    // "Parameter einlesen": the railing settings (profiles, fill, booms, foot bracket, handrail
    // distances) of a project file chosen by the user go into the current railing, for any two
    // stair kinds. 1 taken over (undo brings the railing back), 0 cancelled or refused (with the
    // message of opening, or the fixed text when the railing cannot take them).
    int ImportBanisterParameters();

    // --- Norm checks ---
    // Defined with the checks (normcheck/). Each asks for the check parameters (DIN 18065: the
    // building class and the railing check kind; DIN EN ISO 14122-3: a confirmation), checks
    // the current stair and, when it has one, its railing, and shows the reports in the report
    // window, through the dialog runner. Kinds 1000 and 2000, and 3000 for the spiral ones;
    // nothing happens for another kind, without a model or when the dialog is cancelled. They
    // change nothing: no backup, undo, modified flag or refresh.
    void CheckNormDIN18065();
    void CheckNormISO14122();
    void CheckSpiralNormDIN18065();
    void CheckSpiralNormISO14122();

    // Railing dialogs of stairs with winding or rectangular steps. Sides as each command takes
    // them: `side` 0 inner, non-zero outer, unless named `inner` (1 inner, 0 outer). They never
    // fail: after OK the railing is recalculated, a joint left open is reported, 0. The control
    // points, mounting and control lines serve kind 1000 only.
    int EditBanisterSideParts();
    int EditBanisterSideParts2(int side);
    int EditBanisterCornerPosts(int side);
    int EditBanisterInnerConnect();
    int EditBanisterConstr(int side);
    int EditBanisterHandrail(int side, int focus);
    int EditBanisterHandrailEndings(int flight, int inner, int end);
    int EditBanisterDist(int side);
    int EditBanisterFB(int side);
    int EditBanisterBoomsAndBeams(int flight, int inner, int upper_boom, int end);
    int EditBanisterFBEnds(int flight, int inner, int end);
    int EditBanisterControls(int inner);
    int EditBanisterMount(int side);
    int EditBanisterPostFixing(int side);
    int EditBanisterControlHeights();

    // Joints and posts of the railing (`inner`: 1 inner side, 0 outer side).
    int EditHandrailConnection(int inner, int joint);
    int EditBoomConnection(int inner, int joint);
    int EditFBConnection(int joint, int inner);
    int EditBanisterPostDistances(int flight, int inner);
    int EditPostDistance(int inner, int flight, int post, int measure);
    // The selected posts (pick mode 2050) or control points (2054) of the view shown, after a
    // question; the deletion can be undone.
    void DeletePostOrControlPoint(int pick_mode);
    // `inner_to_outer` 1: the inner side's posts onto the outer side; 0 the other way.
    void CopyPostsToOtherSide(int inner_to_outer);

    // Clicks in the design view: the hit code of the clicked item, read with the view shown and
    // the pick mode (m_tree_command). The railing item clicks also take the flight under the
    // cursor and the click's station along it (railing views) or its plan point (stringer views).
    void EditByHitCode(int hit);
    void EditRectStairItem(int hit);
    void EditBanisterItem(int hit, int flight, double station, double y);
    void EditRectBanisterItem(int hit, int flight, double station, double y);
    // The winding zone of a step (kind 1000): its options in the winding dialog, and its
    // boundary moved to the step. Results as the editing commands'.
    int EditWindingZoneOptions(int step);
    int MoveWindingZoneBoundary(int step);

    // --- Members ---
    int m_tree_command = 0;      // last command item of the construction tree (low 12 bits read by the design view)
    int m_export_flags = 31;     // export groups: 1 plan, 2 steps, 4 stringers or beams, 8 railing sides, 16 railing parts
    int m_export_kind = 100;     // chosen export kind
    KIOldKVXSupport m_old_project;
    int m_old_project_untitled = 0;  // 1 after an old text project was opened, until the path is set
    int m_view_request = 0;      // 1: the views fit at their next paint (the views set 2 themselves and reset it)
    int m_meas_pick[2] = {0, 0}; // pick words of the measured-stair commands, one per side
    KC3DOptionWords m_3d;
    StairRef m_stair_ref;
    std::unique_ptr<ACStair> m_stair, m_stair_backup;
    std::unique_ptr<ACRectStair> m_rect_stair, m_rect_stair_backup;
    std::unique_ptr<ACSpiralStair> m_spiral_stair, m_spiral_stair_backup;
    int m_undo = 0;
    int m_redo = 0;
    int m_first_new = 1;         // 1 until the first new document has been shown
    int m_new_confirmed = 0;     // a new project was confirmed in this run (the first dialog counts)
    PrintContextKCSpiral m_spiral_print_context;
    IDSpiralBanisterData m_spiral_banister_data;
    IDSpiralStairData m_spiral_stair_data;
    PrintContextKCStair m_kc_print_context;
    IDBanisterData m_banister_data;
    IDStairData m_stair_data;

private:
    // Switches the application to `kind` (valid) whatever it was: sets it, builds its default
    // stair, deletes the other two kinds.
    void SwitchKind(int kind);
    void RefreshStairRef();
    // Copies the current model of the kind in force into its backup, or back: false without them.
    bool CopyCurrent(bool to_backup);
    // Exchanges the current and the backup model of the first kind that has a model.
    bool SwapCurrent();
    // After undo or redo: the tree pane filled again for the stair given back.
    void RefreshTreeAfterSwap();
    // The tree pane filled again from the stair as it is; it notes the inner railing flights
    // held back then, so that a refresh after an edit that builds one of them again refills it.
    void RefreshTree();
    // The refresh steps' gate: an application object and a model.
    bool CanRefresh() const { return m_app && HasModel(); }
    bool InPrintViews() const { return m_app && m_app->m_view_mode == KC_VIEW_MODE_PRINT; }
    // A new model (railing count 1, prepared and initialised by `init`, which returns the
    // initialisation's result) when the slot is empty, and a backup when it is missing.
    template <class Model, class Init>
    void CreateDefaultKind(std::unique_ptr<Model>& model, std::unique_ptr<Model>& backup, Init init);
    template <class Model, class Init>
    void RenewKind(std::unique_ptr<Model>& model, Init init);
    template <class Model>
    void DeleteKind(std::unique_ptr<Model>& model, std::unique_ptr<Model>& backup);
    template <class Model>
    bool Replace(std::unique_ptr<Model>& slot, std::unique_ptr<Model> stair, int kind);

    KCDocShell* m_app = nullptr;
    KCDocServices m_services;
    int m_modified = 0;
    unsigned m_stair_revision = 0;
    // Bits 0-2: the inner flights of the railing in force held back when the tree was last filled.
    int m_held_in_tree = 0;
    std::u16string m_path_name;
};
