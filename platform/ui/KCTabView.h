#pragma once
// The views of the main window's four tabs (0 design views, 1 print views, 2 export view,
// 3 3D view). The part of the program that owns a tab's view registers a factory at start-up;
// the tabbed main view makes the window of each tab from it when it is created (the program
// registers all four; a test that registers fewer gets an empty page). A view window that also
// derives from KCTabView gets every update of the document's views (the hint says what changed).

#include <functional>

class wxWindow;

class KCTabView {
public:
    virtual ~KCTabView() = default;
    virtual void OnUpdate(int hint) = 0;
};

using KCTabViewFactory = std::function<wxWindow*(wxWindow* parent)>;

inline constexpr int KC_TAB_VIEWS = 4;

// The factory of tab `index` (0..3); other indexes are ignored.
void KCSetTabViewFactory(int index, KCTabViewFactory factory);
const KCTabViewFactory& KCGetTabViewFactory(int index);
