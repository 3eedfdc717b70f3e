/*
 * Holds the start-construction dialog's option data as constant tables and answers lookups on them
 * without any dialog toolkit. The option count of a construction type bounds the index into one of
 * three placement tables. The option table is searched by code, the construction type times ten
 * plus the option number, so type 0 covers codes 1 to 5 and type 3 covers codes 31 to 38. An
 * option out of range yields a zeroed place and an unlisted code yields null, so callers must
 * check before drawing.
 */
#include "dialogs/stair/DlgBottomTreadOptions.h"

#include <iterator>

namespace {

// Column texts shared by several options; the option rows point at these arrays, which have static
// storage, so the pointers stay valid for the whole run.
constexpr char16_t kBeforeSlab[] = u"vor Decke";
constexpr char16_t kFinished[] = u"auf Fertigfußboden FF";
constexpr char16_t kRaw[] = u"auf Rohfußboden RF";

// Pictures (x, y) and radio buttons (x, y) of options 1 to 8.
constexpr DlgBottomTreadPlace kBeams[] = {
    {30, 50, 30, 125}, {30, 160, 30, 235}, {170, 50, 170, 125}, {310, 50, 310, 125}, {310, 160, 310, 235}};
// Only type 2 reads this table; types 0 and 1 both fall through to kBeams in the placement lookup.
constexpr DlgBottomTreadPlace kSaddledStringers[] = {
    {30, 50, 30, 125}, {170, 50, 170, 125}, {170, 160, 170, 235}, {310, 50, 310, 125}, {310, 160, 310, 235}};
// Type 3's eight places, the only table with a third row of pictures and radios (y 270 and 345).
constexpr DlgBottomTreadPlace kLateralStringers[] = {
    {30, 50, 30, 125},   {30, 160, 30, 235},   {170, 50, 170, 125},  {170, 160, 170, 235},
    {170, 270, 170, 345}, {310, 50, 310, 125}, {310, 160, 310, 235}, {310, 270, 310, 345}};

using F = DlgBottomTreadFocus;
// Fields in order: code, column, radio text, first field shown and its x and y, second field shown
// and its x and y, second field tied to the sheet condition, floor field enabled, and focus. Codes
// must stay unique, because the lookup returns the first match. Example: code 34 shows both
// fields, ties the second to the sheet condition and focuses the second.
constexpr DlgBottomTreadOption kOptions[] = {
    {1, kBeforeSlab, u"senkrecht", true, 570, 190, false, 0, 0, false, false, F::First},
    {2, kBeforeSlab, u"waagerecht", false, 0, 0, true, 470, 130, false, true, F::Second},
    {3, kFinished, u"senkrecht", false, 0, 0, false, 0, 0, false, false, F::None},
    {4, kRaw, u"senkrecht", false, 0, 0, false, 0, 0, false, true, F::None},
    {5, kRaw, u"waagerecht", false, 0, 0, true, 470, 130, false, true, F::Second},
    {11, kBeforeSlab, u"senkrecht", true, 573, 190, false, 0, 0, false, false, F::First},
    {12, kBeforeSlab, u"waagerecht", false, 0, 0, true, 470, 130, false, true, F::Second},
    {13, kFinished, u"senkrecht", false, 0, 0, false, 0, 0, false, false, F::None},
    {14, kRaw, u"senkrecht", false, 0, 0, false, 0, 0, false, true, F::None},
    {15, kRaw, u"waagerecht", false, 0, 0, true, 464, 130, false, true, F::Second},
    {21, kBeforeSlab, u"spitz", false, 0, 0, false, 0, 0, false, false, F::None},
    {22, kFinished, u"spitz", false, 0, 0, false, 0, 0, false, false, F::None},
    {23, kFinished, u"mit Gehrung", false, 0, 0, true, 530, 180, false, false, F::Second},
    {24, kRaw, u"spitz", false, 0, 0, false, 0, 0, false, true, F::None},
    {25, kRaw, u"mit Gehrung", false, 0, 0, true, 530, 180, false, true, F::Second},
    {31, kBeforeSlab, u"kurz", true, 470, 130, false, 0, 0, false, false, F::First},
    {32, kBeforeSlab, u"lang", false, 0, 0, false, 0, 0, false, false, F::None},
    {33, kFinished, u"kurz", true, 470, 130, false, 0, 0, false, false, F::First},
    {34, kFinished, u"kurz mit Gehrung", true, 470, 130, true, 530, 180, true, false, F::Second},
    {35, kFinished, u"lang", false, 0, 0, false, 0, 0, false, false, F::None},
    {36, kRaw, u"kurz", true, 470, 130, false, 0, 0, false, true, F::First},
    {37, kRaw, u"kurz mit Gehrung", true, 470, 130, true, 530, 180, true, true, F::Second},
    {38, kRaw, u"lang", false, 0, 0, false, 0, 0, false, true, F::None},
};

}  // namespace

// Negative types and types above 3 get 0, so the placement lookup then rejects every option of
// that type.
int DlgBottomTreadOptionCount(int constr_type)
{
    return constr_type >= 0 && constr_type <= 2 ? 5 : constr_type == 3 ? 8 : 0;
}

DlgBottomTreadPlace DlgBottomTreadPlacement(int constr_type, int option)
{
    // Keeps the index inside the chosen table: option 6 on type 2 would read past the five entries
    // of kSaddledStringers.
    if (option < 1 || option > DlgBottomTreadOptionCount(constr_type))
        return {};
    const int i = option - 1;
    // Example: type 3 with option 8 gives index 7, which is {310, 270, 310, 345}.
    return constr_type == 3 ? kLateralStringers[i] : constr_type == 2 ? kSaddledStringers[i] : kBeams[i];
}

const DlgBottomTreadOption* DlgBottomTreadOptionOf(int code)
{
    for (const DlgBottomTreadOption& o : kOptions)
        if (o.code == code)
            return &o;
    // Codes not in the table, such as 6, 10 or 39, end here.
    return nullptr;
}

bool DlgBottomTreadSecondField(int constr_type, int profile_kind)
{
    // Example: type 3 with kind 10 gives true, type 3 with kind 5 gives false, and type 1 gives
    // true for any kind.
    return !(constr_type == 3 && profile_kind != 10);
}
