#pragma once
// A properties pane that keeps only counts (what the real pane would receive, without drawing
// it), and a row of it with the text the user typed.

#include <cstddef>
#include <string>
#include <utility>

#include "app/panes/KCPaneSinks.h"

class CountingGrid : public KCGridSink {
public:
    void SetColours(int, int) override {}
    int AddGroup(std::u16string_view) override { return ++m_groups; }
    void AddRow(int, const KCGridRow& row) override
    {
        ++m_rows;
        m_chars += row.value.size() + row.options.size();
    }
    int m_groups = 0;
    int m_rows = 0;
    std::size_t m_chars = 0;
};

class TextRow : public KCPropertyRow {
public:
    TextRow(int id, std::u16string text, const int& generation) : m_id(id), m_text(std::move(text)), m_gen(generation) {}
    int ItemId() const override { return m_id; }
    bool IsText() const override { return true; }
    std::u16string Text() const override { return m_text; }
    void SetText(std::u16string_view t) override { m_text = t; }
    int PaneGeneration() const override { return m_gen; }
    int m_id;
    std::u16string m_text;
    const int& m_gen;
};
