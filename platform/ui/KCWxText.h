#pragma once
// UTF-16 texts to and from wx strings (explicitly through UTF-8: a plain char pointer with
// umlauts would become an empty string under the C locale).

#include <string>
#include <string_view>

#include <wx/string.h>

#include "foundation/core/KCText.h"

inline wxString KCWx(std::u16string_view s)
{
    return wxString::FromUTF8(KCToUtf8(s));
}

inline std::u16string KCFromWx(const wxString& s)
{
    const wxScopedCharBuffer utf8 = s.utf8_str();
    return KCFromUtf8(std::string_view(utf8.data(), utf8.length()));
}
