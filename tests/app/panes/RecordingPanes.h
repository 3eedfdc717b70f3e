#pragma once
// Recording backends of the design mode's panes: a tree and a grid that keep what the builders
// wrote and dump it as text, an edited row, and a command set that records every call.

#include <map>
#include <string>
#include <vector>

#include "app/panes/KCDesignCommands.h"
#include "app/panes/KCPaneSinks.h"
#include "commands/KCEditFrame.h"
#include "foundation/core/KCText.h"

namespace panetest {

inline std::string U8(std::u16string_view s)
{
    return KCToUtf8(s);
}

inline std::string Hex(int code)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", code);
    return buf;
}

class RecordingTree : public KCTreeSink {
public:
    struct Item {
        int parent = 0;
        std::u16string text;
        int image = -1;
        int selected_image = -1;
        int code = 0;
        bool bold = false;
        bool expanded = false;
    };
    void Clear() override
    {
        m_items.clear();
        ++m_clears;
    }
    void SetBackground(int colour) override { m_background = colour; }
    int AddItem(int parent, std::u16string_view text, int image, int selected_image, int code) override
    {
        m_items.push_back({parent, std::u16string(text), image, selected_image, code});
        return static_cast<int>(m_items.size());
    }
    void SetBold(int item) override { At(item).bold = true; }
    void Expand(int item) override { At(item).expanded = true; }
    void Collapse(int item) override { At(item).expanded = false; }
    bool IsExpanded(int item) const override { return m_items.at(item - 1).expanded; }
    void Unselect() override { ++m_unselects; }
    void Refill() override { ++m_refills; }

    Item& At(int item) { return m_items.at(item - 1); }
    // One line per item, indented by depth: "text (image[/selected], code[, bold][, expanded])".
    std::vector<std::string> Dump() const
    {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const Item& it = m_items[i];
            int depth = 0;
            for (int p = it.parent; p > 0; p = m_items[p - 1].parent)
                ++depth;
            std::string s(2 * depth, ' ');
            s += U8(it.text) + " (" + std::to_string(it.image);
            if (it.selected_image != it.image)
                s += "/" + std::to_string(it.selected_image);
            s += ", " + (it.code > 511 ? Hex(it.code) : std::to_string(it.code));
            if (it.bold)
                s += ", bold";
            if (it.expanded)
                s += ", expanded";
            lines.push_back(s + ")");
        }
        return lines;
    }
    // The handle of the first item with this text and code (0: none).
    int Find(std::u16string_view text, int code) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].text == text && m_items[i].code == code)
                return static_cast<int>(i + 1);
        return 0;
    }

    std::vector<Item> m_items;
    int m_background = -1;
    int m_clears = 0;
    int m_unselects = 0;
    int m_refills = 0;
};

class RecordingGrid : public KCGridSink {
public:
    void SetColours(int group_background, int description_background) override
    {
        m_group_background = group_background;
        m_description_background = description_background;
    }
    int AddGroup(std::u16string_view label) override
    {
        m_groups.push_back({std::u16string(label), {}});
        return static_cast<int>(m_groups.size());
    }
    void AddRow(int group, const KCGridRow& row) override { m_groups.at(group - 1).rows.push_back(row); }

    static const char* StateName(KCRowState s)
    {
        switch (s) {
        case KCRowState::Editable:
            return "edit";
        case KCRowState::YesNo:
            return "yes/no";
        case KCRowState::Choice:
            return "choice";
        case KCRowState::ReadOnly:
            return "read-only";
        default:
            return "display";
        }
    }
    // "[group]" lines, then per row "label = value | description | id | options | state".
    std::vector<std::string> Dump() const
    {
        std::vector<std::string> lines;
        for (const auto& g : m_groups) {
            lines.push_back("[" + U8(g.label) + "]");
            for (const KCGridRow& r : g.rows) {
                std::string opts;
                for (const auto& o : r.options)
                    opts += (opts.empty() ? "" : ",") + U8(o);
                lines.push_back(U8(r.label) + " = " + U8(r.value) + " | " + U8(r.description) + " | " +
                                std::to_string(r.item_id) + " | " + opts + " | " + StateName(r.state));
            }
        }
        return lines;
    }
    // The row of a label (null: none).
    const KCGridRow* Row(std::u16string_view label) const
    {
        for (const auto& g : m_groups)
            for (const KCGridRow& r : g.rows)
                if (r.label == label)
                    return &r;
        return nullptr;
    }
    std::vector<std::string> Groups() const
    {
        std::vector<std::string> names;
        for (const auto& g : m_groups)
            names.push_back(U8(g.label));
        return names;
    }

    struct Group {
        std::u16string label;
        std::vector<KCGridRow> rows;
    };
    std::vector<Group> m_groups;
    int m_group_background = -1;
    int m_description_background = -1;
};

// An edited row; its pane generation is read through `generation` (none: always 0).
class RecordingRow : public KCPropertyRow {
public:
    RecordingRow(int id, std::u16string text) : m_id(id), m_text(std::move(text)) {}
    int ItemId() const override { return m_id; }
    bool IsText() const override { return m_is_text; }
    std::u16string Text() const override { return m_text; }
    void SetText(std::u16string_view text) override
    {
        m_text = text;
        ++m_sets;
    }
    int PaneGeneration() const override { return m_generation ? m_generation() : 0; }

    int m_id;
    std::u16string m_text;
    bool m_is_text = true;
    int m_sets = 0;
    std::function<int()> m_generation;
};

// Records every call; answers from `m_results` (else 0). View items and display flags go on to
// the document's set when one is given (the tree reads the view item back); with `m_forward_all`
// every command does.
class RecordingCommands : public KCDesignCommands {
public:
    int Run(const KCCmdCall& call, double* value_out = nullptr) override
    {
        m_calls.push_back(KCCmdText(call));
        if (m_real && (m_forward_all || call.cmd == KCCmd::SetViewItem || call.cmd == KCCmd::SetViewSubItem))
            return m_real->Run(call, value_out);
        if (value_out)
            *value_out = call.value;
        const auto it = m_results.find(call.cmd);
        return it != m_results.end() ? it->second : KC_CMD_DONE;
    }
    std::vector<std::string> m_calls;
    std::map<KCCmd, int> m_results;
    KCDesignCommands* m_real = nullptr;
    bool m_forward_all = false;
};

}  // namespace panetest
