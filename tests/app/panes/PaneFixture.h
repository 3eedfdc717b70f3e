#pragma once
// A document with a real default stair for the pane tests, with the recording tree, grid and
// command sets of RecordingPanes.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/panes/KCConstructionTree.h"
#include "app/panes/KCDesignApply.h"
#include "app/panes/KCDesignProperties.h"
#include "tests/app/panes/RecordingPanes.h"
#include "tests/commands/CommandFixture.h"

namespace panetest {

// A stair of the setup, then `shape` applied to the document (model values the panes read).
class PaneDoc : public cmdtest::CommandDoc {
public:
    explicit PaneDoc(const cmdtest::StairSetup& setup = {}, const std::function<void(CKalvornDoc&)>& shape = {})
        : cmdtest::CommandDoc(setup), m_real(Doc())
    {
        KCResetTreeExpansion();
        if (shape)
            shape(Doc());
        m_commands.m_real = &m_real;
        Reset();
    }
    std::vector<std::string> Tree()
    {
        m_tree = RecordingTree();
        FillConstructionTree(m_tree, &Doc());
        return m_tree.Dump();
    }
    std::vector<std::string> Grid()
    {
        m_grid = RecordingGrid();
        FillPropertyGrid(m_grid, &Doc());
        return m_grid.Dump();
    }
    void Click(int code, int item = 0) { OnConstructionTreeSelect(code, m_tree, item, &Doc(), m_commands); }
    // The number of property pane rebuilds so far (the shell's refreshes).
    int Generation() const
    {
        return static_cast<int>(std::count(m_shell.m_events.begin(), m_shell.m_events.end(), "properties"));
    }
    RecordingRow Row(int id, std::u16string text)
    {
        RecordingRow r(id, std::move(text));
        r.m_generation = [this] { return Generation(); };
        return r;
    }

    KCDocCommands m_real;
    RecordingCommands m_commands;
    RecordingTree m_tree;
    RecordingGrid m_grid;
};

inline bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether any line holds `text`.
inline bool Mentions(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace panetest
