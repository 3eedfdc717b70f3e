/*
 * Keeps the output sink and enabled flag as globals and formats each line into a fixed buffer
 * before handing it to the sink; the error traces format one record of class, function, line and
 * two values into the error list. Nothing reaches the sink until one is set and output is enabled,
 * which starts at 0.
 */
#include "foundation/core/KCOutput.h"

int g_debug_switch = 1;

namespace {
KCOutputSink* g_sink = nullptr;
int g_output_enabled = 0;

void WriteTrace(const char16_t* fmt, const char16_t* cls, const char16_t* func, int line, int ival, double dval)
{
    // Traces need the debug switch here and then, through OutputErrorMessage, a sink and the
    // enabled flag as well.
    if (!g_debug_switch)
        return;
    char16_t buf[KC_TRACE_LINE_CAP];
    FormatText(buf, KC_TRACE_LINE_CAP, fmt, cls, func, line, ival, dval);
    // Passed through "%s" so that a '%' in the class or function name does not act as a format.
    OutputErrorMessage(u"%s", buf);
}
}  // namespace

void KCCaptureSink::AppendLine(KCOutputList list, std::u16string_view line)
{
    // The list value indexes the two-element array, so only Info and Errors are valid.
    m_lines[static_cast<int>(list)].emplace_back(line);
}

void KCCaptureSink::ClearList(KCOutputList list)
{
    m_lines[static_cast<int>(list)].clear();
}

void KCSetOutputSink(KCOutputSink* sink) { g_sink = sink; }
KCOutputSink* KCGetOutputSink() { return g_sink; }
void KCSetOutputEnabled(int enabled) { g_output_enabled = enabled; }
int KCGetOutputEnabled() { return g_output_enabled; }

void KCOutputLineV(KCOutputList list, const char16_t* fmt, std::span<const KCFmtArg> args)
{
    if (!g_sink || !g_output_enabled)
        return;
    // A null format empties the list, and only when a sink is set and output is enabled.
    if (!fmt) {
        g_sink->ClearList(list);
        return;
    }
    char16_t buf[KC_OUTPUT_LINE_CAP];
    const std::size_t n = KCFormatV(buf, KC_OUTPUT_LINE_CAP, fmt, args);
    // The line is exactly the n characters KCFormatV reports, not read up to a terminator.
    g_sink->AppendLine(list, std::u16string_view(buf, n));
}

void KCErrMsg(const char16_t* cls, const char16_t* func, int line, int ival, double dval)
{
    WriteTrace(u"KCErrMsg::%s::%s::%d::int=%d,double=%.10f", cls, func, line, ival, dval);
}

void KCErrReturnV(const char16_t* cls, const char16_t* func, int line, int ival, double dval)
{
    WriteTrace(u"KCErrReturnV::%s::%s::%d::int=%d,double=%.10f", cls, func, line, ival, dval);
}

int KCErrReturnI(const char16_t* cls, const char16_t* func, int line, int ival, double dval, int result)
{
    WriteTrace(u"KCErrReturnI::%s::%s::%d::int=%d,double=%.10f", cls, func, line, ival, dval);
    return result;
}

double KCErrReturnD(const char16_t* cls, const char16_t* func, int line, int ival, double dval, double result)
{
    WriteTrace(u"KCErrReturnD::%s::%s::%d::int=%d,double=%.10f", cls, func, line, ival, dval);
    return result;
}

// Always hands back 0 as the failure value.
int KCErrReturnB(const char16_t* cls, const char16_t* func, int line, int ival, double dval)
{
    WriteTrace(u"KCErrReturnB::%s::%s::%d::int=%d,double=%.10f", cls, func, line, ival, dval);
    return 0;
}
