#pragma once
// Typed arguments and results of dispatch calls in the component layer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class KCVarType : int {
    Empty,       // no value (a method without result)
    Short,       // 16-bit signed
    Long,        // 32-bit signed
    Double,
    Bool,        // 0 or 1
    Text,        // UTF-16
    ShortArray,  // a caller's array of 16-bit values, read in place during the call; may be null
    LongArray,   // the same of 32-bit values
    Font,        // a font description (the stock Font property)
};

const char* KCVarTypeName(KCVarType t);

// A font as the stock Font property describes it: face name, size in points, weight (400
// regular, 700 bold), italic, underline, strike-through and character set.
struct KCFontDesc {
    std::u16string name;
    double size = 8.0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int charset = 0;
    bool operator==(const KCFontDesc&) const = default;
};

struct KCVariant {
    KCVarType type = KCVarType::Empty;
    std::int32_t integer = 0;  // Short, Long and Bool
    double real = 0.0;
    std::u16string text;
    const std::int16_t* shorts = nullptr;  // ShortArray: the caller's array and its length
    const std::int32_t* longs = nullptr;   // LongArray
    std::size_t length = 0;
    KCFontDesc font;

    static KCVariant Short(std::int16_t v) { return Make(KCVarType::Short, v); }
    static KCVariant Long(std::int32_t v) { return Make(KCVarType::Long, v); }
    static KCVariant Bool(bool v) { return Make(KCVarType::Bool, v ? 1 : 0); }
    static KCVariant Double(double v)
    {
        KCVariant r;
        r.type = KCVarType::Double;
        r.real = v;
        return r;
    }
    static KCVariant Text(std::u16string_view v)
    {
        KCVariant r;
        r.type = KCVarType::Text;
        r.text = v;
        return r;
    }
    // A null array is (nullptr, 0).
    static KCVariant ShortArray(const std::int16_t* p, std::size_t n)
    {
        KCVariant r;
        r.type = KCVarType::ShortArray;
        r.shorts = p;
        r.length = p ? n : 0;
        return r;
    }
    static KCVariant LongArray(const std::int32_t* p, std::size_t n)
    {
        KCVariant r;
        r.type = KCVarType::LongArray;
        r.longs = p;
        r.length = p ? n : 0;
        return r;
    }
    static KCVariant Font(const KCFontDesc& f)
    {
        KCVariant r;
        r.type = KCVarType::Font;
        r.font = f;
        return r;
    }

private:
    static KCVariant Make(KCVarType t, std::int32_t v)
    {
        KCVariant r;
        r.type = t;
        r.integer = v;
        return r;
    }
};
