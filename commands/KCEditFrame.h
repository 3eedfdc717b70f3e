#pragma once
// What every editing command shares. A command works on the model of the stair kind in force
// only (CKalvornDoc::IsActiveKind). It takes the backup before it writes anything into the model
// (CKalvornDoc::TakeBackup: backup := current, undo on, redo off), recalculates, and then either
// refreshes (the model-changed refresh: properties pane, binding words of the print data
// cleared, modified flag, views with hint 2) or, when the recalculation failed, puts the backup
// back (CKalvornDoc::RestoreBackup: undo and redo off) and shows the message of its failure
// policy, refreshing nothing: the panes and views still show the stair they showed before.
//
// Commands without a backup step keep a copy of the model on their own stack and put it back
// when their recalculation fails; backup, undo and redo then stay as they were. Their success
// leaves the backup and undo as they were, but ends the redo like any change of the stair
// (CKalvornDoc::StairChanged): the state undone would otherwise come back over the change.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/CKalvornDoc.h"

// Command results.
inline constexpr int KC_CMD_DONE = 0;
inline constexpr int KC_CMD_NOT_DONE = -1;
inline constexpr int KC_CMD_FAILED = -2;

// The dialog's answer for OK.
inline constexpr int KC_DLG_OK = 1;

// Texts of the failure policies and of the railing warning.
inline constexpr std::u16string_view KC_TEXT_OUTLINES_FAILED =
    u"Die Aussenlinien konnten mit den aktuellen Maßen und Einstellungen nicht berechnet werden.";
inline constexpr std::u16string_view KC_TEXT_RECALC_FAILED =
    u"Fehler beim Berechnen der Treppe. Die alten Maße werden beibehalten.";
inline constexpr std::u16string_view KC_TEXT_WLINE_TOO_SHORT =
    u"Bei den gewählten Treppenmaßen und der gewählten DIN ist\r\ndie Lauflinie zu kurz für eine Unterteilung in "
    u"Auftritte.\r\nBitte versuchen Sie es mit veränderten Werten erneut.";
inline constexpr std::u16string_view KC_TEXT_SPIRAL_TOO_STEEP =
    u"Bei diesen Treppenmaßen steigen die Wangen zu steil an, die Treppe kann so nicht gebaut werden.\r\n"
    u"Bitte wählen Sie einen größeren Drehwinkel oder weniger Steigungen. Die alten Maße werden beibehalten.";
inline constexpr std::u16string_view KC_TEXT_OPEN_CONNECTIONS =
    u"Es wurden Profilverbindungen auf offen gesetzt oder offen gelassen. Bitte prüfen Sie die aktuellen "
    u"Verbindungen.";

// How a command reports a failed recalculation:
//   ByCode      -21 the outline text, any other code ShowRecalcError's text (or none);
//   FixedText   KC_TEXT_RECALC_FAILED whatever the code;
//   WalkingLine KC_TEXT_WLINE_TOO_SHORT whatever the code;
//   Silent      no message.
enum class KCFailPolicy { ByCode, FixedText, WalkingLine, Silent };

// Whether the message comes before or after the model is put back. The dialog commands put it
// back first under the policies by code and walking line, and show the fixed text first; the
// setters of the properties pane of kind 1000 show the message by code first.
enum class KCFailOrder { RestoreFirst, MessageFirst };

KCFailOrder DefaultFailOrder(KCFailPolicy policy);

// The policy's message for a recalculation code.
void ShowFailMessage(KCFailPolicy policy, int code);

// The restore step and the policy's message in the given order.
void RestoreAndReport(CKalvornDoc& doc, KCFailPolicy policy, int code, KCFailOrder order);

// The end of a command after its recalculation: code 0 refreshes and gives KC_CMD_DONE; any other
// code restores and reports in the policy's own order and gives KC_CMD_FAILED.
int FinishEdit(CKalvornDoc& doc, int code, KCFailPolicy policy);

// Whether the spiral stair can be built: its steps and stringers take a shape (a lateral
// stringer under treads of a small angle at a small radius can rise so steeply that it never
// reaches back to its foot). The plan, the export and the print pages need it.
bool SpiralStairBuildable(const ACSpiralStair& stair);

// The message that refuses a spiral stair edit after which the fill of a railing side finds no
// room under its handrail (a rail so steep that the fill's nosing line runs above the
// handrail's), with the side, how far the fill rises over the handrail's underside and how
// steep both stand; empty where every side keeps its fill under the handrail, or one that did
// not before (`before`, the stair before the edit) does not now by more.
std::u16string SpiralFillWithoutRoomText(const ACSpiralStair& now, const ACSpiralStair* before);

// FinishEdit of a spiral stair command: a recalculated stair that cannot be built is put back
// as a failure, with KC_TEXT_SPIRAL_TOO_STEEP; one whose railing fill no longer fits under its
// handrail likewise, with SpiralFillWithoutRoomText against the backup.
int FinishSpiralEdit(CKalvornDoc& doc, int code, KCFailPolicy policy);

// The failure policy of a command of the stair kind (1000 by code, 2000 the fixed text).
inline KCFailPolicy KindPolicy(int kind) { return kind == KC_KIND_STAIR ? KCFailPolicy::ByCode : KCFailPolicy::FixedText; }

// A command without a backup step: the model as it was, put back when the recalculation failed,
// with the policy's message; on success the refresh step, which ends the redo as every change
// does. Backup and undo are not touched, nor is redo when the stair was put back.
template <class Model>
int FinishWithoutBackup(CKalvornDoc& doc, Model& model, const Model& before, int code, KCFailPolicy policy)
{
    if (code == 0) {
        doc.RefreshModelChanged();
        return KC_CMD_DONE;
    }
    if (DefaultFailOrder(policy) == KCFailOrder::MessageFirst)
        ShowFailMessage(policy, code);
    model = before;
    doc.StairPutBack();
    if (DefaultFailOrder(policy) == KCFailOrder::RestoreFirst)
        ShowFailMessage(policy, code);
    return KC_CMD_FAILED;
}

// After a command that changed the construction: when the model has no stringers for a stringer
// view any more and such a view is selected, the plan view is selected (with the view request).
void CorrectStringerView(CKalvornDoc& doc, bool stringers_kept);

// ---------------------------------------------------------------------------------------------
// Refusals that say why: a measure the stair does not take is named with its value, what it is
// too small or too large for, and the nearest value to it that the stair takes.

// A measure as a refusal shows it: whole millimetres (in inch mode as the dialogs show lengths),
// an angle with one decimal.
std::u16string KCRefusalValue(double v, bool angle);

// The part of the stair a failed recalculation names ("die Aussenlinien der Treppe" for -21 ...,
// "die Treppe" for codes without their own part), and whether it is a plural.
struct KCFailedPart {
    const char16_t* name;
    bool plural;
};
KCFailedPart KCPartOfCode(int code);

// The refusal of `subject` ("Die Länge des 2. Laufes") typed as `typed` where the stair had
// `shown`: `works` says whether the stair takes a value (it is called a few times: a bisection
// between the two values down to 1 mm or 0.1°). With a bound: "… von 1500 mm ist zu klein
// für die Aussenlinien der Treppe. Der kleinste Wert, mit dem sich die Treppe berechnen lässt,
// ist 2000 mm. …"; `reason` (" für die Breiten …") replaces the part after "zu klein". Without
// one (the stair's own value is not taken either, or the typed one is): "…
// passt nicht: die Treppe lässt sich damit nicht berechnen. …". Both end in "Die alten Maße
// werden beibehalten."
std::u16string KCRefusalText(const std::u16string& subject, double typed, double shown, bool angle, KCFailedPart part,
                             const std::u16string& reason, const std::function<bool(double)>& works);

// The stair a refusal tries its values on: the stair as it was, copied once and copied back over
// the same stair before every further try, so that the tries reuse its buffers instead of
// allocating and freeing a whole stair each.
template <class Model>
class KCProbeStair {
public:
    explicit KCProbeStair(const Model& before) : m_before(before) {}
    // The stair as it was, to try a value on.
    Model& Fresh()
    {
        if (m_probe)
            *m_probe = m_before;
        else
            m_probe.emplace(m_before);
        return *m_probe;
    }

private:
    const Model& m_before;
    std::optional<Model> m_probe;
};

// The values a refusal looks at write nothing into the output pane's lists while it lives.
class KCQuietOutput {
public:
    KCQuietOutput();
    ~KCQuietOutput();
    KCQuietOutput(const KCQuietOutput&) = delete;
    KCQuietOutput& operator=(const KCQuietOutput&) = delete;

private:
    int m_was;
};
