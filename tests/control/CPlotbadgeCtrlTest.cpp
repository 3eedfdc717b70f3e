/*
 * Drives CPlotbadgeCtrl mostly through its dispatch Invoke, as a host would, and checks the
 * resulting tables, display list, device calls, saved stream, hot regions and fired events. The
 * table-method tests show how out-of-range indexes, colours, widths and counts are clamped,
 * redirected to entry 0 or refused. The display-list tests append words and draw through a
 * recording device. The region tests use PBDRegionTable directly, while the event tests host the
 * control in a FakeSite so capture, repaints and the overlay can be observed. Each test builds its
 * own controls, so no state passes between tests.
 */
#include "control/CPlotbadgeCtrl.h"
#include "control/PBDRecordingDevice.h"
#include "control/PlotbadgeTypeLib.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/control/FakeSite.h"

namespace {

using Words = std::vector<std::int16_t>;

// Every test starts from a freshly constructed control, so the defaults checked below are the
// constructor's.
KCPtr<CPlotbadgeCtrl> NewControl()
{
    return KCPtr<CPlotbadgeCtrl>(new CPlotbadgeCtrl());
}

// Calls a method through the dispatch interface; answers the result.
KCVariant Call(CPlotbadgeCtrl& c, int id, std::vector<KCVariant> args)
{
    KCVariant result;
    // The member id is streamed into the failure message, so a refused call names the member that
    // failed.
    EXPECT_EQ(c.Invoke(id, KCInvokeKind::Method, args, &result), KC_S_OK) << id;
    return result;
}

KCVariant S(int v)
{
    // The table methods take their integer arguments as shorts, so the int is narrowed here
    // without any range check.
    return KCVariant::Short(static_cast<std::int16_t>(v));
}

TEST(CPlotbadgeCtrl, StartsWithTheDefaultTables)
{
    auto c = NewControl();
    const PBDTables& t = c->Tables();
    // Expected defaults for the first 16 colour entries; entries 16..31 must start at 0.
    const std::uint32_t colors[16] = {0xFFFFFF, 0x000000, 0x808080, 0xE8E8E8, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                      0x0000B0, 0xFFFFFF, 0x009000, 0xFFFFFF, 0x800000, 0xFFFFFF, 0xA0FFFF, 0x0080FF};
    // Pen i and brush i start pointing at colour i for each of the 32 entries, so changing a
    // colour later recolours its pen and brush.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(t.colors[i], i < 16 ? colors[i] : 0u) << i;
        EXPECT_EQ(t.pens[i].style, PBD_PS_SOLID);
        EXPECT_EQ(t.pens[i].width, 1);
        EXPECT_EQ(t.pens[i].color, i);
        EXPECT_EQ(t.brushes[i].kind, PBD_BRUSH_SOLID);
        EXPECT_EQ(t.brushes[i].hatch, 3);
        EXPECT_EQ(t.brushes[i].color, i);
    }
    for (const PBDTextEntry& e : t.texts) {
        EXPECT_EQ(e.text, "");
        EXPECT_EQ(e.size, 0);
        EXPECT_EQ(e.color, 1);
    }
    EXPECT_TRUE(c->BackgroundOff());
    EXPECT_EQ(c->BackgroundColor(), 0u);
    EXPECT_EQ(c->DisplayLength(), 0);
    // -1 is the answer when no region is highlighted; a later event test sees it again after the
    // mouse leaves a region.
    EXPECT_EQ(c->HighlightedRegion(), -1);
    // The scale starts at 1/1, so list coordinates are drawn unchanged until a list changes it.
    EXPECT_EQ(c->State().x_num, 1);
    EXPECT_EQ(c->State().y_den, 1);
    EXPECT_EQ(t.fonts[3].weight, 700);
    EXPECT_EQ(t.fonts[3].points, 12.0);
    EXPECT_EQ(t.fonts[2].points, 10.0);
    EXPECT_EQ(t.fonts[1].points, 8.0);
    EXPECT_EQ(t.fonts[1].face, "MS Sans Serif");
}

TEST(CPlotbadgeCtrl, TableMethodsStoreWhatTheyAreGiven)
{
    auto c = NewControl();
    const PBDTables& t = c->Tables();
    // Pens: index and colour outside the tables become 0, widths are cut to 0..10.
    EXPECT_EQ(Call(*c, PBD_ID_PEN, {S(3), S(25), S(2), S(40)}).integer, 1);
    // Trace: pen 3 was given width 25, style code 2 and colour 40. The width is cut to 10, the
    // colour is outside 0..31 so it becomes 0, and code 2 is the dash style.
    EXPECT_EQ(t.pens[3].style, PBD_PS_DASH);
    EXPECT_EQ(t.pens[3].width, 10);
    EXPECT_EQ(t.pens[3].color, 0);
    struct PenCase {
        int style_in, style;
    };
    // Style codes 1..6 map to the six named styles, and 0 or anything above 6 gives the null pen.
    // Index 40 lands on pen 0 and width -3 becomes 0 on every pass, so only the style changes
    // between cases.
    for (const PenCase pc : {PenCase{1, PBD_PS_SOLID}, {2, PBD_PS_DASH}, {3, PBD_PS_DOT}, {4, PBD_PS_DASHDOT},
                             {5, PBD_PS_GEOMETRIC_MITER}, {6, PBD_PS_GEOMETRIC}, {0, PBD_PS_NULL}, {7, PBD_PS_NULL}}) {
        Call(*c, PBD_ID_PEN, {S(40), S(-3), S(pc.style_in), S(7)});
        EXPECT_EQ(t.pens[0].style, pc.style) << pc.style_in;
        EXPECT_EQ(t.pens[0].width, 0);
        EXPECT_EQ(t.pens[0].color, 7);
    }
    // Brushes.
    EXPECT_EQ(Call(*c, PBD_ID_BRUSH, {S(2), S(9), S(4)}).integer, 1);
    // Style code 9 lies outside 0..6 but still gives a hatched brush, and its hatch is vertical,
    // the same as code -2 in the table below.
    EXPECT_EQ(t.brushes[2].kind, PBD_BRUSH_HATCHED);
    EXPECT_EQ(t.brushes[2].hatch, PBD_HS_VERTICAL);
    EXPECT_EQ(t.brushes[2].color, 4);
    struct BrushCase {
        int style_in, kind, hatch;
    };
    // Code 0 is hollow, 1 is solid, 2..6 are hatched with one pattern each, and other codes are
    // hatched vertically. The hatch is not compared for hollow or solid brushes (-1). Index -1
    // targets brush 0, and colour 99 becomes 0.
    for (const BrushCase bc : {BrushCase{0, PBD_BRUSH_HOLLOW, -1}, {1, PBD_BRUSH_SOLID, -1},
                               {2, PBD_BRUSH_HATCHED, PBD_HS_BDIAGONAL}, {3, PBD_BRUSH_HATCHED, PBD_HS_CROSS},
                               {4, PBD_BRUSH_HATCHED, PBD_HS_DIAGCROSS}, {5, PBD_BRUSH_HATCHED, PBD_HS_FDIAGONAL},
                               {6, PBD_BRUSH_HATCHED, PBD_HS_HORIZONTAL}, {-2, PBD_BRUSH_HATCHED, PBD_HS_VERTICAL}}) {
        Call(*c, PBD_ID_BRUSH, {S(-1), S(bc.style_in), S(99)});
        EXPECT_EQ(t.brushes[0].kind, bc.kind) << bc.style_in;
        if (bc.hatch >= 0) {
            EXPECT_EQ(t.brushes[0].hatch, bc.hatch) << bc.style_in;
        }
        EXPECT_EQ(t.brushes[0].color, 0);
    }
    // Texts: index outside 0..63 is text 0, colour outside 0..31 is 0, the size as given.
    EXPECT_EQ(Call(*c, PBD_ID_TEXT, {S(70), KCVariant::Text(u"Höhe"), S(2), S(3)}).integer, 1);
    // Index 70 falls back to text 0, and the non-ASCII UTF-16 argument reads back equal to the
    // narrow literal.
    EXPECT_EQ(t.texts[0].text, "Höhe");
    EXPECT_EQ(t.texts[0].size, 2);
    EXPECT_EQ(t.texts[0].color, 3);
    Call(*c, PBD_ID_TEXT, {S(63), KCVariant::Text(u"x"), S(-9), S(32)});
    // A negative size is stored unchanged, while colour 32 is one past the table and becomes 0.
    EXPECT_EQ(t.texts[63].size, -9);
    EXPECT_EQ(t.texts[63].color, 0);
    // Colours: 0..31 the table, 32 the background (fill on), anything else turns the fill off.
    EXPECT_EQ(Call(*c, PBD_ID_COLOR, {S(31), KCVariant::Long(0x123456)}).integer, 1);
    // Index 31 is the last slot of the colour table; 32 is the background, handled next.
    EXPECT_EQ(t.colors[31], 0x123456u);
    Call(*c, PBD_ID_COLOR, {S(32), KCVariant::Long(0xFEF1E7)});
    EXPECT_FALSE(c->BackgroundOff());
    EXPECT_EQ(c->BackgroundColor(), 0xFEF1E7u);
    // Each pass first turns the fill on again. An index outside 0..32 must then turn it off and
    // leave every table colour as it was, which the copy taken just before lets the test compare
    // entry by entry.
    for (const int off : {40, -1}) {
        Call(*c, PBD_ID_COLOR, {S(32), KCVariant::Long(0xFEF1E7)});
        const std::vector<std::uint32_t> before(std::begin(t.colors), std::end(t.colors));
        Call(*c, PBD_ID_COLOR, {S(off), KCVariant::Long(0x00FF00)});
        EXPECT_TRUE(c->BackgroundOff());
        EXPECT_EQ(std::vector<std::uint32_t>(std::begin(t.colors), std::end(t.colors)), before);
    }
    // Remove answers 1 for these arguments; its effect on the tables is not checked here.
    EXPECT_EQ(Call(*c, PBD_ID_REMOVE, {S(1), S(2)}).integer, 1);
}

TEST(CPlotbadgeCtrl, ObjectsAreStoredOnlyWhenTheirWordsAreThere)
{
    auto c = NewControl();
    // 1254 words is the most an object accepts; the cases below show that 1255 is refused.
    const Words full(1254, 1);
    const Words few = {721, 0, 0, 5, 5};
    // Object 5 is first given five words. The last two arguments are passed empty in every call of
    // this test.
    EXPECT_EQ(Call(*c, PBD_ID_OBJECT, {S(5), KCVariant::ShortArray(few.data(), few.size()), S(5),
                                       KCVariant::LongArray(nullptr, 0), S(0)}).integer, 1);
    // obj points into the control's own table, so later stores are seen through it without looking
    // the row up again.
    const PbdWord* obj = c->Tables().objects[5];
    struct Case {
        const char* what;
        const std::int16_t* data;
        std::size_t available;
        int count;
        bool ok;
    };
    const Words longer(1300, 2);
    // A count of -1 travels as a short and is read as 65535, above the limit. Every refused case
    // must leave the object's words as they were, which the snapshot taken before each call
    // checks.
    const Case cases[] = {
        {"count over 1254", longer.data(), longer.size(), 1255, false},
        {"count -1 is 65535", longer.data(), longer.size(), -1, false},
        {"missing array with a count", nullptr, 0, 3, false},
        {"count beyond the array", few.data(), few.size(), 6, false},
        {"all 1254 words", full.data(), full.size(), 1254, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Words before(obj, obj + PBD_OBJECT_WORDS);
        const bool ok = Call(*c, PBD_ID_OBJECT, {S(5), KCVariant::ShortArray(k.data, k.available), S(k.count),
                                                 KCVariant::LongArray(nullptr, 0), S(0)}).integer != 0;
        EXPECT_EQ(ok, k.ok);
        if (!k.ok) {
            EXPECT_EQ(Words(obj, obj + PBD_OBJECT_WORDS), before);
        }
    }
    // After the full 1254-word store the last stored word is 1, and the word at index 1254 stays
    // 0, so the row holds more than the accepted count.
    EXPECT_EQ(obj[1253], 1);
    EXPECT_EQ(obj[1254], 0);
    // An index outside 0..127 is object 0; a count of 0 empties it.
    c->PBDObject(-4, few.data(), few.size(), 5, nullptr, 0);
    EXPECT_EQ(c->Tables().objects[0][0], 721);
    // A count of 0 with a null array is accepted and empties the object, so its first word reads
    // 0.
    EXPECT_TRUE(c->PBDObject(0, nullptr, 0, 0, nullptr, 0));
    EXPECT_EQ(c->Tables().objects[0][0], 0);
}

TEST(CPlotbadgeCtrl, AddAppendsToOneDisplayListUpToItsRoom)
{
    auto c = NewControl();
    const Words big(1510, 1);
    const Words one = {1};
    auto add = [&](const std::int16_t* data, std::size_t available, int count) {
        return Call(*c, PBD_ID_ADD, {KCVariant::ShortArray(data, available), S(count)}).integer != 0;
    };
    // A count of 0, a missing array and a count past the array are all refused, and none of them
    // grows the list.
    EXPECT_FALSE(add(one.data(), 1, 0));
    EXPECT_FALSE(add(nullptr, 0, 4));             // missing array
    EXPECT_FALSE(add(one.data(), 1, 2));          // count beyond the array
    EXPECT_EQ(c->DisplayLength(), 0);
    // 1510 words fill the list. A single further word no longer fits and is refused outright, not
    // partly appended, so the length stays 1510 and the word just past the end reads 0.
    EXPECT_TRUE(add(big.data(), big.size(), 1510));
    EXPECT_FALSE(add(one.data(), 1, 1));
    EXPECT_EQ(c->DisplayLength(), 1510);
    EXPECT_EQ(c->DisplayList()[1510], 0);

    // Two arrays make one list; behind a closing 0 the second is never drawn.
    auto d = NewControl();
    const Words first = {721, 0, 0, 1, 1};
    const Words second = {721, 5, 5, 6, 6};
    // The two appends are joined into one list, so the interpreter runs from the first rectangle
    // straight into the second.
    d->PBDAdd(first.data(), first.size(), 5);
    d->PBDAdd(second.data(), second.size(), 5);
    PBDRecordingDevice dev;
    d->OnDraw(dev, KCRect{0, 0, 10, 10});
    // Rectangles include both corners, so 0,0 to 1,1 is drawn as Rectangle(0,0,2,2).
    EXPECT_EQ(dev.Only("Rect"), (std::vector<std::string>{"Rectangle(0,0,2,2)", "Rectangle(5,5,7,7)"}));
    auto e = NewControl();
    const Words closed = {721, 0, 0, 1, 1, 0};
    // This first append ends with a 0 word, which stops the interpreter before it reaches the
    // words of the second append.
    e->PBDAdd(closed.data(), closed.size(), 6);
    e->PBDAdd(second.data(), second.size(), 5);
    PBDRecordingDevice dev2;
    e->OnDraw(dev2, KCRect{0, 0, 10, 10});
    EXPECT_EQ(dev2.Only("Rect"), std::vector<std::string>{"Rectangle(0,0,2,2)"});
}

TEST(CPlotbadgeCtrl, GetVersionAnswersOnlyTheExactString)
{
    auto c = NewControl();
    auto version = [&](std::u16string_view s, int len) {
        return Call(*c, PBD_ID_GETVERSION, {KCVariant::Text(s), S(len)}).real;
    };
    // The length argument must be at least 16 for the answer 5.4, so 15 gives 0 even though the
    // string is shorter than that. Any other string, even one differing only by a trailing space,
    // gives 0.
    EXPECT_DOUBLE_EQ(version(u"PBD 5.4", 16), 5.4);
    EXPECT_DOUBLE_EQ(version(u"PBD 5.4", 100), 5.4);
    EXPECT_EQ(version(u"PBD 5.4", 15), 0.0);
    EXPECT_EQ(version(u"PBD 5.4 ", 16), 0.0);
    EXPECT_EQ(version(u"PBD 5.3", 16), 0.0);
    EXPECT_EQ(version(u"", 16), 0.0);
}

TEST(CPlotbadgeCtrl, PaintFillsTheBackgroundThenInterpretsTheList)
{
    auto c = NewControl();
    // 16,2,1 doubles the scale, so the rectangle from 0,0 to 1,1 is drawn to 1 × 2 + 1 = 3.
    const Words list = {16, 2, 1, 721, 0, 0, 1, 1};
    c->PBDColor(32, 0xFEF1E7);
    c->PBDAdd(list.data(), list.size(), 8);
    PBDRecordingDevice dev;
    c->OnDraw(dev, KCRect{0, 0, 64, 48});
    // A paint first fills the background with the colour set through index 32, then sets font, pen
    // and brush, runs the list's calls, and removes the clip at the end.
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"FillSolidRect(0,0,64,48) 0xFEF1E7", "Font(MS Sans Serif,8,400)",
                                                   "Pen(0,1,0x000000)", "Brush(0,0,0xFFFFFF)",
                                                   "Rectangle(0,0,3,3)", "RemoveClip()"}));
    // A reset empties the picture but keeps the tables and the background.
    c->PBDPen(4, 3, 2, 5);
    // Reset empties the list and resets the interpreter state, so the scale doubled by the earlier
    // paint reads 1 again. Pen 4, set just before, keeps its width 3.
    c->PBDReset();
    EXPECT_EQ(c->Tables().pens[4].width, 3);
    EXPECT_EQ(c->State().x_num, 1);
    PBDRecordingDevice after;
    c->OnDraw(after, KCRect{0, 0, 64, 48});
    EXPECT_EQ(after.Only("Fill"), std::vector<std::string>{"FillSolidRect(0,0,64,48) 0xFEF1E7"});
    EXPECT_TRUE(after.Only("Rect").empty());
}

TEST(CPlotbadgeCtrl, StockPropertiesAndMethods)
{
    auto c = NewControl();
    KCVariant v;
    // Stock ready state answers 4, and the window handle answers 0 because the control has no
    // window of its own here.
    ASSERT_EQ(c->Invoke(PBD_ID_READYSTATE, KCInvokeKind::PropertyGet, {}, &v), KC_S_OK);
    EXPECT_EQ(v.integer, 4);
    ASSERT_EQ(c->Invoke(PBD_ID_HWND, KCInvokeKind::PropertyGet, {}, &v), KC_S_OK);
    EXPECT_EQ(v.integer, 0);
    EXPECT_EQ(c->Invoke(PBD_ID_DOCLICK, KCInvokeKind::Method, {}, &v), KC_S_OK);
    // The handle property is read-only, so a put is refused with member-not-found.
    EXPECT_EQ(c->Invoke(PBD_ID_HWND, KCInvokeKind::PropertyPut, std::vector<KCVariant>{KCVariant::Long(1)}, nullptr),
              KC_E_MEMBER_NOT_FOUND);
    KCFontDesc system;
    system.name = u"System";
    system.size = 10;
    system.weight = 400;
    // Putting the stock font also gives font table entry 0 the same face name.
    ASSERT_EQ(c->Invoke(PBD_ID_FONT, KCInvokeKind::PropertyPut, std::vector<KCVariant>{KCVariant::Font(system)}, nullptr),
              KC_S_OK);
    ASSERT_EQ(c->Invoke(PBD_ID_FONT, KCInvokeKind::PropertyGet, {}, &v), KC_S_OK);
    EXPECT_EQ(v.font, system);
    EXPECT_EQ(c->Tables().fonts[0].face, "System");
    // A wrong argument changes nothing.
    EXPECT_EQ(c->Invoke(PBD_ID_PEN, KCInvokeKind::Method,
                        std::vector<KCVariant>{S(3), KCVariant::Long(5), S(1), S(1)}, nullptr),
              KC_E_TYPE_MISMATCH);
    // A long where a short is expected gives a type mismatch before anything is stored, so pen 3
    // keeps its default width 1.
    EXPECT_EQ(c->Tables().pens[3].width, 1);
}

TEST(CPlotbadgeCtrl, SaveAndLoadRestoreTheStockFontAndNoPicture)
{
    auto a = NewControl();
    KCFontDesc f;
    f.name = u"Größe Sans";
    f.size = 10.5;
    f.weight = 700;
    f.italic = true;
    f.strike = true;
    f.charset = 238;
    // Each of these fields is set away from the default, so the round trip shows that every one of
    // them is kept.
    a->SetFont(f);
    const Words list = {721, 0, 0, 5, 5};
    a->PBDAdd(list.data(), list.size(), 5);
    std::vector<std::uint8_t> stream;
    ASSERT_EQ(a->Save(stream), KC_S_OK);
    // The four version bytes are 00 00 01 00, so bytes 2 and 3 hold the high half, 0x0001.
    EXPECT_EQ(stream[2], 0x01);  // version 0x00010000, little-endian
    EXPECT_EQ(stream[3], 0x00);

    auto b = NewControl();
    // Loading restores the font, but the display length stays 0: the picture drawn in a is not
    // brought back.
    ASSERT_EQ(b->Load(stream), KC_S_OK);
    EXPECT_EQ(b->GetFont(), f);
    EXPECT_EQ(b->DisplayLength(), 0);

    // Every shorter stream is refused, and the font stays.
    for (std::size_t n = 0; n < stream.size(); ++n) {
        auto c = NewControl();
        EXPECT_EQ(c->Load(std::span<const std::uint8_t>(stream.data(), n)), KC_E_READ_FAULT) << n;
        EXPECT_EQ(c->GetFont(), PlotbadgeDefaultFont());
    }
    std::vector<std::uint8_t> other = stream;
    // Byte 2 is the low byte of the major version, and major version 2 is refused.
    other[2] = 2;  // major version 2
    EXPECT_EQ(b->Load(other), KC_E_READ_FAULT);
}

// --- hot regions -------------------------------------------------------------------------

TEST(PBDRegions, HitsFollowTheEdgeRules)
{
    PBDRegionTable t;
    const std::int16_t rect[] = {0, 0, 63, 63};
    const std::int16_t square[] = {0, 0, 10, 0, 10, 10, 0, 10};
    const std::int16_t line[] = {0, 0, 10, 10, 20, 20};
    const std::int16_t r3[] = {20, 20, 40, 40};
    const std::int16_t r7[] = {30, 30, 40, 40};
    // Define takes the id, the points, the number of shorts available, the point count and an
    // option. It answers the id it used, or -1 when it refuses.
    ASSERT_EQ(t.Define(1, rect, 4, 2, 0), 1);
    ASSERT_EQ(t.Define(2, square, 8, 4, 0), 2);
    ASSERT_EQ(t.Define(5, line, 6, 3, 0), 5);
    struct Probe {
        int region, x, y;
        bool in;
    };
    // A rectangle region includes both corners: 63,63 is inside, 64 and -1 are not. The square
    // polygon includes its left edge but not its right, top or bottom edges. Three collinear
    // points enclose nothing.
    const Probe probes[] = {
        {1, 0, 0, true},   {1, 63, 63, true}, {1, 63, 0, true},  {1, 64, 10, false}, {1, -1, 5, false},
        {2, 5, 5, true},   {2, 0, 5, true},   {2, 10, 5, false}, {2, 5, 0, false},   {2, 5, 10, false},
        {5, 5, 5, false},  {5, 10, 10, false}, {5, 4, 5, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PBDRegionTable::Contains(t[p.region], p.x, p.y), p.in) << p.region << " " << p.x << "," << p.y;
    // Overlapping regions: the higher id wins.
    PBDRegionTable o;
    o.Define(3, r3, 4, 2, 0);
    o.Define(7, r7, 4, 2, 0);
    // At 35,35 both regions hit and 7 wins. At 25,25 only region 3 hits, yet with the first flag
    // set the answer is -1.
    EXPECT_EQ(o.HitTest(35, 35, false, false), 7);
    EXPECT_EQ(o.HitTest(25, 25, false, false), 3);
    EXPECT_EQ(o.HitTest(25, 25, true, false), -1);
}

TEST(PBDRegions, DefiningRegions)
{
    PBDRegionTable t;
    const std::int16_t open[] = {0, 0, 20, 0, 0, 20};
    const std::int16_t closed[] = {0, 0, 20, 0, 0, 20, 0, 0};
    // Three open points leave room for a fourth, so the first point is copied to close the ring:
    // the kind becomes 4 and point 3 is 0,0.
    ASSERT_EQ(t.Define(4, open, 6, 3, 0x20), 4);
    EXPECT_EQ(t[4].kind, 4);
    EXPECT_EQ(t[4].x[3], 0);
    EXPECT_EQ(t[4].y[3], 0);
    EXPECT_EQ(t[4].option, 0x20);
    // Four points that already end where they start keep kind 4; they are not closed a second
    // time.
    ASSERT_EQ(t.Define(6, closed, 8, 4, 0), 6);
    EXPECT_EQ(t[6].kind, 4);

    // 32 open points have no room to close: −1 and the region stays.
    std::vector<std::int16_t> ring;
    for (int i = 0; i < 32; ++i)
        ring.insert(ring.end(), {static_cast<std::int16_t>(i), static_cast<std::int16_t>(i * i % 7)});
    // 32 points fill every slot with none left to close the ring, so Define refuses and region 4
    // keeps its kind 4.
    EXPECT_EQ(t.Define(4, ring.data(), ring.size(), 32, 0), -1);
    EXPECT_EQ(t[4].kind, 4);
    // Making the last point equal the first closes the ring, so the same 32 points are now
    // accepted with kind 32.
    ring[62] = ring[0];
    ring[63] = ring[1];
    EXPECT_EQ(t.Define(4, ring.data(), ring.size(), 32, 0), 4);
    EXPECT_EQ(t[4].kind, 32);

    // Missing points with a count that wants them: −1, unchanged. No count: deleted.
    EXPECT_EQ(t.Define(6, nullptr, 0, 3, 0), -1);
    EXPECT_EQ(t.Define(6, open, 5, 3, 0), -1);
    EXPECT_EQ(t[6].kind, 4);
    // A count of 0 with no points deletes the region, and its kind becomes 0.
    EXPECT_EQ(t.Define(6, nullptr, 0, 0, 0), 6);
    EXPECT_EQ(t[6].kind, 0);
    // Count 33 is over the limit and also deletes region 4; Define answers the id, not -1.
    EXPECT_EQ(t.Define(4, open, 6, 33, 0), 4);
    EXPECT_EQ(t[4].kind, 0);
    // An id outside 0..31 is region 0.
    EXPECT_EQ(t.Define(-3, open, 6, 2, 0), 0);
    EXPECT_EQ(t[0].kind, 2);
}

// A control with a fake site, its events, and a picture of 64 × 64 pixels.
struct Hosted {
    // Member order matters: c is built before site, whose constructor attaches itself and sets a
    // 64 × 64 size. Members are destroyed in reverse order, so site detaches while c still exists.
    KCPtr<CPlotbadgeCtrl> c = NewControl();
    kctest::FakeSite site{*c, 64, 64};
    kctest::EventLog log;
    Hosted() { log.Attach(*c); }
    void Region(int id, std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, std::int32_t opt = 0)
    {
        const std::int16_t r[] = {x, y, w, h};
        // The id is asserted on the spot, so a refused definition stops the test there. The shorts
        // are x, y, w, h: the next test's outline runs from 10 to 30 for x = 10, w = 20.
        ASSERT_EQ(c->PBDMRegion(static_cast<short>(id), r, 4, 2, opt), id);
    }
    void Click(int x, int y, unsigned keys)
    {
        // A full click: press and release at the same point with the same keys.
        c->ButtonDown(KC_BUTTON_LEFT, x, y, keys);
        c->ButtonUp(KC_BUTTON_LEFT, x, y, keys);
    }
};

TEST(PBDEvents, MovingOverARegionOutlinesItAndTakesTheCapture)
{
    Hosted h;
    h.Region(7, 10, 10, 20, 20);
    // Moving onto region 7 highlights it and takes the mouse capture, so the control also sees the
    // moves that leave the region.
    h.c->MouseMove(15, 15, 0);
    EXPECT_TRUE(h.c->Highlighted());
    EXPECT_EQ(h.c->HighlightedRegion(), 7);
    EXPECT_TRUE(h.site.capture);
    const int* xs = nullptr;
    const int* ys = nullptr;
    // The outline is a closed ring of five points, with the first repeated at the end.
    ASSERT_EQ(h.c->HighlightOutline(xs, ys), 5);
    EXPECT_EQ(std::vector<int>(xs, xs + 5), (std::vector<int>{10, 30, 30, 10, 10}));
    EXPECT_EQ(std::vector<int>(ys, ys + 5), (std::vector<int>{10, 10, 30, 30, 10}));
    // The outline is drawn only into the composed image; the repainted picture under it stays
    // white.
    EXPECT_EQ(h.site.shown.GetPixel(10, 10), 0xFF0000u);  // the dotted red outline over the picture
    EXPECT_EQ(h.site.picture.GetPixel(10, 10), 0xFFFFFFu);

    // Into empty picture: the outline goes and the capture is released.
    h.c->MouseMove(50, 50, 0);
    EXPECT_FALSE(h.c->Highlighted());
    EXPECT_EQ(h.c->HighlightedRegion(), -1);
    EXPECT_FALSE(h.site.capture);
    EXPECT_EQ(h.site.shown.GetPixel(10, 10), 0xFFFFFFu);
    // Leaving the region still fires MouseMove with the pixel position.
    EXPECT_EQ(h.log.events.back(), "MouseMove(0,0,50,50)");
}

TEST(PBDEvents, ClicksReportTheRegionOrThePixel)
{
    struct Case {
        const char* what;
        std::int32_t option;
        unsigned move_keys;
        unsigned up_keys;
        std::vector<std::string> clicks;
        bool highlight_after;
    };
    // When a region is highlighted at the release, MouseUp reports its id 7 and -1 in place of a
    // pixel; otherwise it repeats the pixel. Option 0x20 highlights only with Ctrl held while
    // moving, and 0x10 only with Shift. Keys at the release that don't fit the region suppress
    // MouseUp and keep the highlight.
    const Case cases[] = {
        {"plain region", 0, 0, 0, {"MouseDown(1,0,15,15)", "MouseUp(1,0,7,-1)"}, false},
        {"Ctrl region with Ctrl", 0x20, KC_KEY_CONTROL, KC_KEY_CONTROL,
         {"MouseDown(1,2,15,15)", "MouseUp(1,2,7,-1)"}, false},
        {"Ctrl region without Ctrl: no highlight", 0x20, 0, 0, {"MouseDown(1,0,15,15)", "MouseUp(1,0,15,15)"}, false},
        {"Ctrl region, released without Ctrl", 0x20, KC_KEY_CONTROL, 0, {"MouseDown(1,0,15,15)"}, true},
        {"Shift over an option-0 region", 0, 0, KC_KEY_SHIFT, {"MouseDown(1,1,15,15)"}, true},
        {"Shift region with Shift", 0x10, KC_KEY_SHIFT, KC_KEY_SHIFT,
         {"MouseDown(1,1,15,15)", "MouseUp(1,1,7,-1)"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Hosted h;
        h.Region(7, 10, 10, 20, 20, k.option);
        h.c->MouseMove(15, 15, k.move_keys);
        // Press and release both carry up_keys; move_keys decide only whether the region was
        // highlighted before the click.
        h.c->ButtonDown(KC_BUTTON_LEFT, 15, 15, k.up_keys);
        h.c->ButtonUp(KC_BUTTON_LEFT, 15, 15, k.up_keys);
        EXPECT_EQ(h.log.Clicks(), k.clicks);
        EXPECT_EQ(h.c->Highlighted(), k.highlight_after);
    }
    // Beside every region: the pixel position. A release without a press on the control: nothing.
    Hosted h;
    h.Region(7, 10, 10, 20, 20);
    // Outside every region, the click reports the pixel. The later release at 15,15 had no press
    // on the control before it and fires nothing.
    h.c->MouseMove(50, 40, 0);
    h.Click(50, 40, 0);
    h.c->ButtonUp(KC_BUTTON_LEFT, 15, 15, 0);
    EXPECT_EQ(h.log.Clicks(), (std::vector<std::string>{"MouseDown(1,0,50,40)", "MouseUp(1,0,50,40)"}));
    EXPECT_FALSE(h.site.capture);
}

TEST(PBDEvents, FocusLossResetAndLeavingTheControlLetGo)
{
    Hosted h;
    // The region is 100 wide, wider than the 64-pixel control, so x = 70 lies outside the client
    // area but still inside the region.
    h.Region(3, 0, 0, 100, 20);
    h.c->MouseMove(5, 5, 0);
    ASSERT_TRUE(h.site.capture);
    // Out of the client area (still over the region): the capture goes, the outline stays.
    h.c->MouseMove(70, 5, 0);
    EXPECT_FALSE(h.site.capture);
    EXPECT_TRUE(h.c->Highlighted());
    // Losing the focus removes the outline.
    h.c->FocusLost();
    EXPECT_FALSE(h.c->Highlighted());

    // Moving back into the region highlights it again and takes the capture again.
    h.c->MouseMove(5, 6, 0);
    ASSERT_TRUE(h.c->Highlighted());
    ASSERT_TRUE(h.site.capture);
    // A paint gives up the capture and keeps the outline.
    h.c->PBDRefresh();
    // The refresh repainted the picture once.
    EXPECT_EQ(h.site.paints, 1);
    EXPECT_FALSE(h.site.capture);
    EXPECT_TRUE(h.c->Highlighted());
    // A move inside the region already highlighted does not take back the capture that the paint
    // gave up.
    h.c->MouseMove(6, 6, 0);  // the same region: nothing changes
    EXPECT_FALSE(h.site.capture);
    // Reset clears the highlight and deletes the regions as well.
    h.c->PBDReset();
    EXPECT_FALSE(h.c->Highlighted());
    EXPECT_EQ(h.c->Regions()[3].kind, 0);

    // A capture lost to someone else clears the control's flags.
    h.Region(3, 0, 0, 20, 20);
    h.c->MouseMove(5, 5, 0);
    ASSERT_TRUE(h.c->HoldsCapture());
    // The site's flag is cleared first, as if another window had taken the capture. CaptureLost
    // then drops the control's own record of holding it.
    h.site.capture = false;
    h.c->CaptureLost();
    EXPECT_FALSE(h.c->HoldsCapture());
}

TEST(PBDEvents, KeysAreReported)
{
    Hosted h;
    // Key events are forwarded in order, and Shift appears as 1 in the KeyDown arguments.
    h.c->KeyDown(65, KC_KEY_SHIFT);
    h.c->KeyChar(97);
    h.c->KeyUp(65, 0);
    EXPECT_EQ(h.log.events, (std::vector<std::string>{"KeyDown(65,1)", "KeyPress(97)", "KeyUp(65,0)"}));
}

}  // namespace
