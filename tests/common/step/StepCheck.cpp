/*
 * Checks STEP text (ISO 10303-21) line by line and reads STEP files with an outside program.
 * CheckStepText splits the text on CR LF, expects the fixed section lines in order, and parses
 * each header or data statement with a Statement. A Statement appends its faults and every "#n"
 * reference it meets to vectors the caller owns. After the data section, the ids are checked for
 * uniqueness, each keyword for a known parameter count, and each reference for an entity it points
 * to. ReadWithOcct runs one process over all paths and turns its line output into one result per
 * path.
 */
#include "tests/common/step/StepCheck.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "platform/KCProcess.h"

namespace kctest::step {

namespace {

// A parser over one statement's text (without its line end).
class Statement {
public:
    // Keeps references to the text, the error list and the reference list, so all three must
    // outlive the Statement. Fail appends a message and returns false, so a parse method can
    // return it directly.
    Statement(const std::string& s, int line, std::vector<std::string>& errors, std::vector<int>& refs)
        : t(s), m_line(line), m_errors(errors), m_refs(refs)
    {
    }

    // "#n=KEYWORD(...);" with n and the keyword.
    bool Data(int& id, std::string& keyword)
    {
        // Example: "#12=LINE(...);" gives id 12 and then goes on to Simple for "LINE(...);".
        if (!Eat('#') || !Number(id) || !Eat('='))
            return Fail("no \"#n=\"");
        return Simple(keyword);
    }
    // "KEYWORD(...);"
    bool Simple(std::string& keyword)
    {
        if (!Keyword(keyword))
            return Fail("no keyword");
        // Only Simple passes a counter, so only top-level parameters are counted. For example,
        // "#5=VERTEX(1.,(2,3),#4);" gives m_count 3.
        if (!List(&m_count))
            return false;
        // The ";" must be the last character, so trailing blanks are rejected.
        if (!Eat(';') || p != t.size())
            return Fail("no \";\" at the end");
        return true;
    }

private:
    const std::string& t;
    std::size_t p = 0;
    int m_line;
    std::vector<std::string>& m_errors;
    std::vector<int>& m_refs;

public:
    // This is public so the caller can compare it with the arity table after Data succeeds.
    int m_count = 0;  // parameters of the statement

private:
    bool Fail(const std::string& what)
    {
        m_errors.push_back("line " + std::to_string(m_line) + ": " + what + " at column " + std::to_string(p) +
                           ": " + t);
        return false;
    }
    bool Eat(char c)
    {
        if (p < t.size() && t[p] == c) {
            ++p;
            return true;
        }
        return false;
    }
    void Blanks()
    {
        while (p < t.size() && t[p] == ' ')
            ++p;
    }
    bool Number(int& v)
    {
        const std::size_t s = p;
        while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])))
            ++p;
        // At most 9 digits keeps atoi inside int. "#0" parses here and is rejected later as not
        // positive.
        if (p == s || p - s > 9)
            return false;
        v = std::atoi(t.substr(s, p - s).c_str());
        return true;
    }
    bool Keyword(std::string& k)
    {
        const std::size_t s = p;
        while (p < t.size() && (std::isupper(static_cast<unsigned char>(t[p])) ||
                                std::isdigit(static_cast<unsigned char>(t[p])) || t[p] == '_'))
            ++p;
        k = t.substr(s, p - s);
        // Lower case ends a keyword, so "Line(" gives "L" and then fails at the missing "(".
        return !k.empty() && std::isupper(static_cast<unsigned char>(k[0]));
    }
    // "(" parameters separated by commas ")".
    bool List(int* count = nullptr)
    {
        if (!Eat('('))
            return Fail("no \"(\"");
        Blanks();
        // An empty list "()" is accepted and counts zero parameters.
        if (Eat(')'))
            return true;
        for (;;) {
            Blanks();
            if (!Parameter())
                return false;
            if (count)
                ++*count;
            Blanks();
            if (Eat(')'))
                return true;
            if (!Eat(','))
                return Fail("no \",\" or \")\"");
        }
    }
    bool Parameter()
    {
        if (p >= t.size())
            return Fail("end inside a list");
        const char c = t[p];
        if (c == '$' || c == '*') {
            ++p;
            return true;
        }
        if (c == '(')
            return List();
        if (c == '\'')
            return String();
        if (c == '#') {
            ++p;
            int id = 0;
            if (!Number(id))
                return Fail("a reference without a number");
            m_refs.push_back(id);
            return true;
        }
        if (c == '.') {
            ++p;
            std::string k;
            if (!Keyword(k) || !Eat('.'))
                return Fail("a bad enumeration");
            return true;
        }
        // A typed parameter, such as NAME(1.), is a keyword followed by a nested list. Keyword
        // cannot fail here because c is upper case, and the nested list is not counted.
        if (std::isupper(static_cast<unsigned char>(c))) {
            std::string k;
            Keyword(k);
            return List();  // a typed parameter
        }
        if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c)))
            return Numeric();
        return Fail("an unknown parameter");
    }
    bool Numeric()
    {
        // The sign is optional. A digit run with more than one digit may not start with 0, so
        // "007." fails while "0." passes. An exponent is read only after a ".", so in "1E5" the E
        // is a stray character.
        if (t[p] == '-' || t[p] == '+')
            ++p;
        const std::size_t s = p;
        while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])))
            ++p;
        if (p == s)
            return Fail("a sign without digits");
        if (p - s > 1 && t[s] == '0')
            return Fail("a number with a leading zero (a decimal comma?)");
        if (Eat('.')) {
            while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])))
                ++p;
            if (p < t.size() && (t[p] == 'E' || t[p] == 'e')) {
                ++p;
                if (p < t.size() && (t[p] == '-' || t[p] == '+'))
                    ++p;
                const std::size_t e = p;
                while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])))
                    ++p;
                if (p == e)
                    return Fail("an exponent without digits");
            }
        }
        // A number must end at ",", ")", a blank, or the end of the text.
        if (p < t.size() && t[p] != ',' && t[p] != ')' && t[p] != ' ')
            return Fail("a number followed by a stray character");
        return true;
    }
    bool String()
    {
        ++p;
        for (;;) {
            if (p >= t.size())
                return Fail("an unterminated string");
            const unsigned char c = static_cast<unsigned char>(t[p]);
            if (c == '\'') {
                if (p + 1 < t.size() && t[p + 1] == '\'') {
                    p += 2;
                    continue;
                }
                ++p;
                return true;
            }
            if (c == '\\') {
                if (t.compare(p, 2, "\\\\") == 0) {
                    p += 2;
                    continue;
                }
                if (t.compare(p, 4, "\\X2\\") == 0) {
                    p += 4;
                    std::size_t hex = 0;
                    while (p < t.size() && std::isxdigit(static_cast<unsigned char>(t[p]))) {
                        ++p;
                        ++hex;
                    }
                    if (hex == 0 || hex % 4 != 0 || t.compare(p, 4, "\\X0\\") != 0)
                        return Fail("a bad \\X2\\ escape");
                    p += 4;
                    continue;
                }
                return Fail("a lone backslash in a string");
            }
            if (c < 0x20 || c == 0x7F)
                return Fail("a control character in a string");
            ++p;
        }
    }
};

}  // namespace

CheckResult CheckStepText(const std::string& text)
{
    CheckResult r;
    auto& errors = r.errors;
    std::vector<std::string> lines;
    std::size_t s = 0;
    // Lines end only at CR LF. A last line without one is still kept, so its content gets checked
    // too.
    while (s < text.size()) {
        const std::size_t e = text.find("\r\n", s);
        if (e == std::string::npos) {
            errors.push_back("the last line has no CR LF");
            lines.push_back(text.substr(s));
            break;
        }
        lines.push_back(text.substr(s, e - s));
        s = e + 2;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find_first_of("\r\n") != std::string::npos)
            errors.push_back("line " + std::to_string(i + 1) + " holds a lone CR or LF");
    std::size_t i = 0;
    // Skips blank lines before comparing, and moves i past the line only on a match.
    const auto expect = [&](const char* line) {
        while (i < lines.size() && lines[i].empty())
            ++i;
        if (i >= lines.size() || lines[i] != line) {
            errors.push_back(std::string("expected \"") + line + "\" at line " + std::to_string(i + 1));
            return false;
        }
        ++i;
        return true;
    };
    if (!expect("ISO-10303-21;") || !expect("HEADER;"))
        return r;
    std::vector<int> refs;
    const std::set<std::string> header_words = {"FILE_DESCRIPTION", "FILE_NAME", "FILE_SCHEMA"};
    std::set<std::string> header_seen;
    // Any of the three header statements may repeat, since header_seen is a set. Each of them must
    // appear at least once.
    for (; i < lines.size() && lines[i] != "ENDSEC;"; ++i) {
        if (lines[i].empty())
            continue;
        std::string k;
        if (Statement(lines[i], static_cast<int>(i + 1), errors, refs).Simple(k)) {
            if (!header_words.count(k))
                errors.push_back("an unknown header statement " + k);
            header_seen.insert(k);
        }
    }
    if (header_seen != header_words)
        errors.push_back("the header lacks a statement");
    if (!refs.empty())
        errors.push_back("a reference in the header");
    // The list is cleared so that only data references are resolved against the entity ids.
    refs.clear();
    if (!expect("ENDSEC;") || !expect("DATA;"))
        return r;
    std::set<int> ids;
    for (; i < lines.size() && lines[i] != "ENDSEC;"; ++i) {
        if (lines[i].empty())
            continue;
        int id = 0;
        std::string k;
        Statement statement(lines[i], static_cast<int>(i + 1), errors, refs);
        // The parse fault is already recorded, and a failed statement adds no id or keyword.
        // References read before the failure stay in refs.
        if (!statement.Data(id, k))
            continue;
        // Id 0 and negative ids fail here as well as repeats. The first use of an id still counts.
        if (id <= 0 || !ids.insert(id).second)
            errors.push_back("entity #" + std::to_string(id) + " is not unique or not positive");
        // Each known keyword must have exactly this many top-level parameters. Any other keyword
        // is reported as unknown.
        static const std::map<std::string, int> arity = {
            {"MATERIAL", 10}, {"CROSS_SECTION", 50}, {"VERTEX", 5},     {"POLYLINE", 2},
            {"POLYLINE_LIST", 2}, {"CUTOUT", 8},     {"HOLE", 10},      {"MEMBER", 10},
            {"MEMBER_LOCATION", 18}};
        const auto a = arity.find(k);
        if (a == arity.end())
            errors.push_back("an unknown entity " + k + " at line " + std::to_string(i + 1));
        else if (a->second != statement.m_count)
            errors.push_back(k + " with " + std::to_string(statement.m_count) + " parameters at line " +
                             std::to_string(i + 1));
        // Keywords are recorded even when they are unknown or have the wrong count. last_entity is
        // the largest id seen.
        r.keywords.push_back(k);
        r.last_entity = std::max(r.last_entity, id);
    }
    r.entities = static_cast<int>(ids.size());
    // References are resolved only after every data line is read, so forward references such as #3
    // used by #2 pass.
    for (int ref : refs)
        if (!ids.count(ref))
            errors.push_back("#" + std::to_string(ref) + " refers to no entity");
    if (!expect("ENDSEC;") || !expect("END-ISO-10303-21;"))
        return r;
    // Only blank lines may follow the end line.
    for (; i < lines.size(); ++i)
        if (!lines[i].empty())
            errors.push_back("text after the end at line " + std::to_string(i + 1));
    return r;
}

std::vector<OcctResult> ReadWithOcct(const std::vector<std::string>& paths)
{
    std::vector<OcctResult> results;
    // One run of the program takes all paths, and its output is capped at 64 MiB.
    std::vector<std::string> argv = {KC_OCCT_STEP_READ};
    argv.insert(argv.end(), paths.begin(), paths.end());
    std::string out;
    int status = 0;
    const int rc = KCRunAndRead(argv, out, std::size_t{64} << 20, 300000, &status);
    // When the run fails, every path gets the same error result, so the vector still has one entry
    // per path.
    if (rc != 0 || status != 0) {
        OcctResult r;
        r.error = "kc_occt_step_read failed (errno " + std::to_string(rc) + ", status " + std::to_string(status) + ")";
        results.assign(paths.size(), r);
        return results;
    }
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // Each "file <path>" line opens a new result. Lines before the first one are ignored.
        // "status 1" means the file was read.
        if (line.rfind("file ", 0) == 0) {
            results.emplace_back();
            results.back().path = line.substr(5);
        } else if (results.empty()) {
            continue;
        } else if (line.rfind("status ", 0) == 0) {
            results.back().done = std::atoi(line.c_str() + 7) == 1;
        } else if (line.rfind("entities ", 0) == 0) {
            results.back().entities = std::atoi(line.c_str() + 9);
        } else if (line.rfind("check ", 0) == 0) {
            results.back().global_check.push_back(line.substr(6));
        }
    }
    // Results are matched to paths by order only. On a count mismatch, every entry is replaced by
    // an error result with an empty path.
    if (results.size() != paths.size()) {
        OcctResult r;
        r.error = "kc_occt_step_read reported " + std::to_string(results.size()) + " files";
        results.assign(paths.size(), r);
    }
    return results;
}

}  // namespace kctest::step
