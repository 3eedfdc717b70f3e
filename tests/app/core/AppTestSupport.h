#pragma once
// The application's state with recording panes and views: every refresh in the order asked for
// ("tree", "properties", "views <hint>", "design tab", "print data").

#include <string>
#include <vector>

#include "app/core/KCAppState.h"
#include "document/CKalvornDoc.h"

namespace apptest {

class RecordingApp : public KCAppState {
public:
    void RefreshTreePane() override { m_events.push_back("tree"); }
    void RefreshPropertiesPane() override { m_events.push_back("properties"); }
    void UpdateAllViews(int hint) override { m_events.push_back("views " + std::to_string(hint)); }
    void ActivateDesignViews() override { m_events.push_back("design tab"); }
    bool HasMainWindow() const override { return m_has_main_window; }
    int RecalcPrintData() override
    {
        m_events.push_back("print data");
        return m_print_data_result && m_document && m_document->HasModel() ? 1 : 0;
    }

    std::vector<std::string> m_events;
    bool m_has_main_window = true;
    bool m_print_data_result = true;  // false: the rebuild fails; true: it succeeds with a model
};

}  // namespace apptest
