#pragma once
// The output pane as the computations see it: two lists of lines (information and errors),
// an enabled flag that stands for the main window's output-enabled flag, and the traces
// that write into them.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/KCText.h"

enum class KCOutputList { Info = 0, Errors = 1 };

// What the output pane offers: append a line to a list, empty a list.
class KCOutputSink {
public:
    virtual ~KCOutputSink() = default;
    virtual void AppendLine(KCOutputList list, std::u16string_view line) = 0;
    virtual void ClearList(KCOutputList list) = 0;
};

// A sink that keeps the lines, for tests and headless runs.
class KCCaptureSink : public KCOutputSink {
public:
    void AppendLine(KCOutputList list, std::u16string_view line) override;
    void ClearList(KCOutputList list) override;
    const std::vector<std::u16string>& Lines(KCOutputList list) const { return m_lines[static_cast<int>(list)]; }
    std::vector<std::u16string>& Lines(KCOutputList list) { return m_lines[static_cast<int>(list)]; }

private:
    std::vector<std::u16string> m_lines[2];
};

// The sink in use (none: output is dropped) and the output-enabled flag (0 until the main
// window has finished its creation).
void KCSetOutputSink(KCOutputSink* sink);
KCOutputSink* KCGetOutputSink();
void KCSetOutputEnabled(int enabled);
int KCGetOutputEnabled();

// Debug switch: error traces are written only while it is non-zero. Starts at 1.
extern int g_debug_switch;

inline constexpr std::size_t KC_OUTPUT_LINE_CAP = 1023;  // 1022 characters and the terminator
inline constexpr std::size_t KC_TRACE_LINE_CAP = 258;    // 257 characters and the terminator

void KCOutputLineV(KCOutputList list, const char16_t* fmt, std::span<const KCFmtArg> args);

// Adds a formatted line to the information list; a null format empties that list.
template <class... A>
void OutputMessage(const char16_t* fmt, const A&... args)
{
    const KCFmtArg list[sizeof...(A) + 1] = {KCFmtArg(args)..., KCFmtArg(0)};
    KCOutputLineV(KCOutputList::Info, fmt, std::span<const KCFmtArg>(list, sizeof...(A)));
}

// The same for the error list.
template <class... A>
void OutputErrorMessage(const char16_t* fmt, const A&... args)
{
    const KCFmtArg list[sizeof...(A) + 1] = {KCFmtArg(args)..., KCFmtArg(0)};
    KCOutputLineV(KCOutputList::Errors, fmt, std::span<const KCFmtArg>(list, sizeof...(A)));
}

inline void OutputMessage(std::nullptr_t) { KCOutputLineV(KCOutputList::Info, nullptr, {}); }
inline void OutputErrorMessage(std::nullptr_t) { KCOutputLineV(KCOutputList::Errors, nullptr, {}); }

// Error traces: "<name>::<class>::<function>::<line>::int=%d,double=%.10f" into the error
// list while the debug switch is on. Each hands back the failure value its caller passes.
void KCErrMsg(const char16_t* cls, const char16_t* func, int line, int ival, double dval);
void KCErrReturnV(const char16_t* cls, const char16_t* func, int line, int ival, double dval);
int KCErrReturnI(const char16_t* cls, const char16_t* func, int line, int ival, double dval, int result);
double KCErrReturnD(const char16_t* cls, const char16_t* func, int line, int ival, double dval, double result);
int KCErrReturnB(const char16_t* cls, const char16_t* func, int line, int ival, double dval);
