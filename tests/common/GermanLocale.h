#pragma once
#include <clocale>
#include <locale>
#include <stdexcept>

namespace kctest {

// Switches the process to the German locale (comma as decimal point) for the lifetime of the
// object. Throws when the locale is missing: tests that use it must fail, not skip (the test
// command generates the locale).
class GermanLocale {
public:
    GermanLocale()
    {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            throw std::runtime_error("locale de_DE.UTF-8 is not available");
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;
};

}  // namespace kctest
