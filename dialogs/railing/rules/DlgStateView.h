#pragma once
// What a dialog's state rule sets on its controls, by control id: visibility, enabling, check
// marks, texts and placements (design pixels before the layout correction). A rule fills only
// the entries it decides; the window applies them in one pass.

#include <array>
#include <map>
#include <string>

struct DlgStateView {
    std::map<int, bool> visible;
    std::map<int, bool> enabled;
    std::map<int, int> checks;
    std::map<int, std::u16string> texts;
    std::map<int, std::array<int, 4>> places;  // x, y, width, height

    DlgStateView& Show(int id, bool on = true)
    {
        visible[id] = on;
        return *this;
    }
    DlgStateView& Hide(int id) { return Show(id, false); }
    DlgStateView& Enable(int id, bool on = true)
    {
        enabled[id] = on;
        return *this;
    }
    DlgStateView& Check(int id, int mark)
    {
        checks[id] = mark;
        return *this;
    }
    DlgStateView& Text(int id, std::u16string text)
    {
        texts[id] = std::move(text);
        return *this;
    }
    DlgStateView& Place(int id, int x, int y, int w, int h)
    {
        places[id] = {x, y, w, h};
        return *this;
    }
    bool Shown(int id) const
    {
        auto it = visible.find(id);
        return it != visible.end() && it->second;
    }
    bool Enabled(int id) const
    {
        auto it = enabled.find(id);
        return it == enabled.end() || it->second;
    }
    int Checked(int id) const
    {
        auto it = checks.find(id);
        return it == checks.end() ? 0 : it->second;
    }
    std::u16string TextOf(int id) const
    {
        auto it = texts.find(id);
        return it == texts.end() ? std::u16string() : it->second;
    }
};

// A length in the current unit ("%.1f mm", or inches), as the frame's fields show it.
std::u16string DlgLengthText(double value);
// Leading digits of a text as a whole number (blanks and a sign first; none gives 0), read so
// that a number above `cap` counts as `cap` (no overflow).
int DlgLeadingInt(std::u16string_view text, int cap);
