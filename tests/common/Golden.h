#pragma once
// Golden text files: a test's output compared line by line with a reference in tests/data.
// On a difference (or a missing reference) the output is written into the build folder
// (golden-out/<reference>.out, with <reference>.diff listing the differing lines), and the
// comparison fails.
// With KALVORN_UPDATE_GOLDEN=1 in the environment the reference is written instead.

#include <string>

namespace kctest {

// Empty when the text equals the reference, else a short description of the difference.
std::string CompareGolden(const std::string& text, const std::string& relative);

}  // namespace kctest
