#pragma once
// What the design mode's pane builders write into and read from, without a window: the tree of
// the tree pane, the property grid of the properties pane and one edited row of it. The main
// frame's panes implement them over wx; tests record.

#include <string>
#include <string_view>
#include <vector>

// The tree pane's tree. Items are named by handles above 0 that stay valid until Clear; 0 is the
// (hidden) root.
class KCTreeSink {
public:
    virtual ~KCTreeSink() = default;
    // Deletes every item.
    virtual void Clear() = 0;
    // The tree's background, a colour value with red in the low byte.
    virtual void SetBackground(int colour) = 0;
    // Appends an item under `parent` with its text, its images (normal and selected) and its item
    // code; returns its handle.
    virtual int AddItem(int parent, std::u16string_view text, int image, int selected_image, int code) = 0;
    virtual void SetBold(int item) = 0;
    virtual void Expand(int item) = 0;
    virtual void Collapse(int item) = 0;
    virtual bool IsExpanded(int item) const = 0;
    // Removes the selection without running anything.
    virtual void Unselect() = 0;
    // Refills the tree for the current view mode once the event at hand has been handled.
    virtual void Refill() = 0;
};

// How a row of the property grid can be used.
enum class KCRowState {
    Editable,  // typed, or picked from its options where it has any
    YesNo,     // "Ja" or "Nein", picked only
    Display,   // shown greyed, not edited
    Choice,    // picked from its options only
    ReadOnly,  // shown as other rows are, not edited
};

// One row: its label, value text, description, item id (0: only shown), options and state.
struct KCGridRow {
    std::u16string label;
    std::u16string value;
    std::u16string description;
    int item_id = 0;
    std::vector<std::u16string> options;
    KCRowState state = KCRowState::Editable;
};

// The properties pane's grid (empty when a builder starts). Groups are shown in the order in
// which they were added, rows at the end of their group.
class KCGridSink {
public:
    virtual ~KCGridSink() = default;
    // The custom colours: background of the group rows and of the description area.
    virtual void SetColours(int group_background, int description_background) = 0;
    // Adds a group; returns its handle (above 0).
    virtual int AddGroup(std::u16string_view label) = 0;
    virtual void AddRow(int group, const KCGridRow& row) = 0;
};

// The row the user edited.
class KCPropertyRow {
public:
    virtual ~KCPropertyRow() = default;
    virtual int ItemId() const = 0;
    // Whether the row's value is text (the value of every row the builders make).
    virtual bool IsText() const = 0;
    virtual std::u16string Text() const = 0;
    virtual void SetText(std::u16string_view text) = 0;
    // The number of rebuilds of the grid so far: a row whose grid was rebuilt after it was read
    // no longer exists and must not be touched.
    virtual int PaneGeneration() const = 0;
};
