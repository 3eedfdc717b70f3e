#pragma once
// Switches the traces on and captures the output pane's lines for one test; puts back the
// sink, the enabled flag and the debug switch that were there before.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/KCOutput.h"

namespace kctest {

class TraceCapture {
public:
    TraceCapture()
    {
        g_debug_switch = 1;
        KCSetOutputEnabled(1);
        KCSetOutputSink(&sink);
    }
    ~TraceCapture()
    {
        KCSetOutputSink(m_old_sink);
        KCSetOutputEnabled(m_old_enabled);
        g_debug_switch = m_old_switch;
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::u16string>& Errors() const { return sink.Lines(KCOutputList::Errors); }
    const std::vector<std::u16string>& Infos() const { return sink.Lines(KCOutputList::Info); }

    // An error line that contains part.
    bool Has(std::u16string_view part) const
    {
        for (const auto& l : Errors())
            if (l.find(part) != std::u16string::npos)
                return true;
        return false;
    }
    // An error line that is exactly line.
    bool HasLine(std::u16string_view line) const
    {
        for (const auto& l : Errors())
            if (l == line)
                return true;
        return false;
    }

    KCCaptureSink sink;

private:
    int m_old_switch = g_debug_switch;
    int m_old_enabled = KCGetOutputEnabled();
    KCOutputSink* m_old_sink = KCGetOutputSink();
};

}  // namespace kctest
