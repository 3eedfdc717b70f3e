#pragma once
// The read-back of ISO 10303-21 files in the tests: a strict checker of our own and the run of
// OpenCASCADE's STEP reader (a small program of its own, kc_occt_step_read).
//
// The checker tokenises every statement of the header and data sections and checks: the frame
// ("ISO-10303-21;", HEADER, ENDSEC, DATA, ENDSEC, "END-ISO-10303-21;"), every line ended by
// CR LF, each data statement "#n=KEYWORD(...);" with a unique n, every reference resolving,
// strings of bytes 0x20-0x7E and 0x80-0xFF with ' doubled and \ only as "\\" or \X2\...\X0\,
// reals with a decimal point and no comma, NaN or inf, and balanced parentheses.

#include <string>
#include <vector>

namespace kctest::step {

struct CheckResult {
    std::vector<std::string> errors;  // empty when the file is sound
    int entities = 0;                 // data statements
    int last_entity = 0;              // the greatest entity number
    std::vector<std::string> keywords;  // the keyword of each data statement, in order
};

CheckResult CheckStepText(const std::string& text);

struct OcctResult {
    std::string path;
    std::string error;        // empty when the reader ran
    bool done = false;        // ReadFile answered IFSelect_RetDone
    int entities = 0;         // entities of the model it read
    std::vector<std::string> global_check;  // the messages of its global check
};

// Runs OpenCASCADE's STEP reader over the files (one run for all), a result per file.
std::vector<OcctResult> ReadWithOcct(const std::vector<std::string>& paths);

}  // namespace kctest::step
