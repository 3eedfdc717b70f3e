// The outside readers of the DXF read-back: ezdxf, libdxflib and GDAL, each run as a program.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/KCProcess.h"
#include "tests/common/TestData.h"
#include "tests/common/dxf/DxfReadBack.h"

namespace kctest::dxf {

namespace {

// Output is capped at 256 MiB, and each program gets 300000 ms (five minutes).
constexpr std::size_t kMaxOutput = std::size_t{256} << 20;
constexpr int kTimeoutMs = 300000;

// Returns an empty string on success. Otherwise it names the program and gives either the nonzero
// return of KCRunAndRead (as errno) or the program's nonzero status.
std::string Run(const std::vector<std::string>& argv, std::string& out)
{
    int status = 0;
    const int rc = KCRunAndRead(argv, out, kMaxOutput, kTimeoutMs, &status);
    if (rc != 0)
        return argv[0] + " could not be run (errno " + std::to_string(rc) + ")";
    if (status != 0)
        return argv[0] + " ended with status " + std::to_string(status);
    return "";
}

// Empty fields are kept: "a\t\tb" gives "a", "", "b". An empty line gives one empty field, so the
// caller's f[0] always exists.
std::vector<std::string> Split(const std::string& line, char sep)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = line.find(sep, start);
        out.push_back(line.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos)
            return out;
        start = p + 1;
    }
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::map<std::string, EzdxfAudit> EzdxfAuditFolder(const std::string& folder, std::string& error)
{
    // The files in a few runs side by side.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".dxf")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    // hardware_concurrency may return 0, so the count is clamped to between 1 and 4.
    const std::size_t runs = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::future<std::pair<std::string, std::string>>> started;
    for (std::size_t k = 0; k < runs && k < files.size(); ++k) {
        std::vector<std::string> argv{"/usr/bin/python3", KC_DXF_READBACK_SCRIPT};
        for (std::size_t i = k; i < files.size(); i += runs) {
            argv.push_back("audit");
            argv.push_back(files[i]);
        }
        started.push_back(std::async(std::launch::async, [argv] {
            std::string out;
            std::string e = Run(argv, out);
            return std::make_pair(e, out);
        }));
    }
    std::string out;
    error.clear();
    // Waits for each run in the order it was started. Every run's error message is appended, and
    // an empty message adds nothing.
    for (auto& f : started) {
        auto [e, text] = f.get();
        error += e;
        out += text;
    }
    std::map<std::string, EzdxfAudit> result;
    EzdxfAudit* current = nullptr;
    // A line before the first FILE line is reported as unexpected. A line with an unknown prefix
    // after it is dropped. A repeated FILE name adds to the same entry.
    for (const std::string& l : TextLines(out)) {
        if (StartsWith(l, "FILE "))
            current = &result[l.substr(5)];
        else if (!current)
            error += "\nunexpected: " + l;
        else if (StartsWith(l, "ERROR "))
            current->errors.push_back(l.substr(6));
        else if (StartsWith(l, "FIX "))
            current->fixes.push_back(l.substr(4));
        else if (StartsWith(l, "LOG "))
            current->logs.push_back(l.substr(4));
        else if (StartsWith(l, "FAIL "))
            current->failure = l.substr(5);
    }
    return result;
}

// Lists every failure, error, log and fix except the tolerated fixes. Without basic, only the
// SEQEND owner fix is tolerated. A removed CONTINUOUS line type is reported even with basic.
std::vector<std::string> UnexpectedAuditFindings(const EzdxfAudit& audit, bool basic)
{
    std::vector<std::string> found;
    if (!audit.failure.empty())
        found.push_back("read failed: " + audit.failure);
    for (const std::string& e : audit.errors)
        found.push_back("error " + e);
    for (const std::string& f : audit.fixes) {
        // "202 Deleted SEQEND(#..) entity with invalid owner handle #..."
        const bool seqend = StartsWith(f, "202 Deleted SEQEND(") && f.find("invalid owner handle") != std::string::npos;
        // Without tables: the dimension style and the line types but "CONTINUOUS" are unknown
        // to the reader.
        const bool dimstyle = basic && StartsWith(f, "207 Replaced invalid DIMSTYLE 'kcSTANDARD'");
        const std::string removed = "100 Removed undefined linetype ";
        const bool ltype = basic && StartsWith(f, removed) && !StartsWith(f, removed + "continuous ") &&
                           !StartsWith(f, removed + "CONTINUOUS ");
        if (!seqend && !dimstyle && !ltype)
            found.push_back("fix " + f);
    }
    for (const std::string& l : audit.logs)
        found.push_back("log " + l);
    return found;
}

// A missing field and a non-numeric field both give 0.0.
double DumpEntity::Num(std::size_t i) const { return i < fields.size() ? std::strtod(fields[i].c_str(), nullptr) : 0.0; }

// All files go to one run, each as an "expand" or "dump" argument pair. The result is keyed by the
// name that follows each FILE line.
std::map<std::string, std::vector<DumpEntity>> EzdxfDump(const std::vector<std::string>& files, bool expand,
                                                         std::string& error)
{
    std::map<std::string, std::vector<DumpEntity>> result;
    std::vector<std::string> argv{"/usr/bin/python3", KC_DXF_READBACK_SCRIPT};
    for (const std::string& f : files) {
        argv.push_back(expand ? "expand" : "dump");
        argv.push_back(f);
    }
    std::string out;
    error = Run(argv, out);
    std::vector<DumpEntity>* current = nullptr;
    for (const std::string& l : TextLines(out)) {
        if (StartsWith(l, "FILE ")) {
            current = &result[l.substr(5)];
            continue;
        }
        // FAIL lines, and lines before any FILE line, are appended to the run's error message,
        // each on its own line.
        if (StartsWith(l, "FAIL ") || !current) {
            error += "\n" + l;
            continue;
        }
        DumpEntity e;
        std::string body = l;
        // A "> " prefix marks an entity inside a dimension. It is stripped before the tab split,
        // so kind is still the first field.
        if (StartsWith(body, "> ")) {
            e.in_dimension = true;
            body = body.substr(2);
        }
        std::vector<std::string> f = Split(body, '\t');
        e.kind = f[0];
        e.fields.assign(f.begin() + 1, f.end());
        current->push_back(std::move(e));
    }
    return result;
}

// Each line after a FILE line reads "KIND n". READ sets the read flag only when n is 1, and any
// other kind stores its count. A line without a blank is reported as unexpected.
std::map<std::string, DxflibCount> DxflibCounts(const std::vector<std::string>& files, std::string& error)
{
    std::map<std::string, DxflibCount> result;
    std::vector<std::string> argv{KC_DXFLIB_COUNT};
    argv.insert(argv.end(), files.begin(), files.end());
    std::string out;
    error = Run(argv, out);
    DxflibCount* current = nullptr;
    for (const std::string& l : TextLines(out)) {
        if (StartsWith(l, "FILE ")) {
            current = &result[l.substr(5)];
            continue;
        }
        const std::size_t blank = l.find(' ');
        if (!current || blank == std::string::npos) {
            error += "\nunexpected: " + l;
            continue;
        }
        const std::string kind = l.substr(0, blank);
        const int n = std::atoi(l.c_str() + blank + 1);
        if (kind == "READ")
            current->read = n == 1;
        else
            current->counts[kind] = n;
    }
    return result;
}

// Starts one concurrent run per file, with no limit on their number. A file maps to -1 when
// ogrinfo could not be run, otherwise to its status. For duplicate paths, the later run's result
// wins.
std::map<std::string, int> OgrInfo(const std::vector<std::string>& files)
{
    std::vector<std::future<int>> runs;
    for (const std::string& f : files)
        runs.push_back(std::async(std::launch::async, [f] {
            std::string out;
            int status = 0;
            const int rc = KCRunAndRead({"ogrinfo", "-ro", "-al", "-so", f}, out, kMaxOutput, kTimeoutMs, &status);
            return rc != 0 ? -1 : status;
        }));
    std::map<std::string, int> result;
    for (std::size_t i = 0; i < files.size(); ++i)
        result[files[i]] = runs[i].get();
    return result;
}

}  // namespace kctest::dxf
