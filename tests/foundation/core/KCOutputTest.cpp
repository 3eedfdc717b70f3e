/*
 * Tests the trace and message output that reaches a capture sink. Each KCErr* call writes one line
 * of the form "name::class::method::line::int=…,double=…" to the error list and returns its last
 * argument; KCErrReturnB returns 0. OutputMessage and OutputErrorMessage format into the info list
 * and the error list respectively. Nothing is written unless a sink is set and output is enabled,
 * and KCErr* lines also need g_debug_switch to be non-zero. KCNotifyUser goes to an installed
 * notifier, or else falls back to the error list.
 */
#include <gtest/gtest.h>

#include "foundation/core/KCOutput.h"

namespace {

// SetUp installs the sink, enables output and turns the debug switch on. TearDown puts
// g_debug_switch back to 1, so a test that cleared it does not change the tests that follow.
class OutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KCSetOutputSink(&sink);
        KCSetOutputEnabled(1);
        g_debug_switch = 1;
    }
    void TearDown() override
    {
        KCSetOutputSink(nullptr);
        KCSetOutputEnabled(0);
        g_debug_switch = 1;
    }
    const std::vector<std::u16string>& Errors() const { return sink.Lines(KCOutputList::Errors); }
    const std::vector<std::u16string>& Infos() const { return sink.Lines(KCOutputList::Info); }
    KCCaptureSink sink;
};

TEST_F(OutputTest, ErrorTraceWritesLineAndReturnsResult)
{
    EXPECT_EQ(KCErrReturnI(u"ACStair", u"InitFromNewType", 287, 0, 0.0, -1), -1);
    ASSERT_EQ(Errors().size(), 1u);
    // The double is printed with ten decimals, even when it is zero.
    EXPECT_EQ(Errors()[0], u"KCErrReturnI::ACStair::InitFromNewType::287::int=0,double=0.0000000000");
    EXPECT_TRUE(Infos().empty());

    EXPECT_EQ(KCErrReturnB(u"A", u"f", 1, 2, 0.5), 0);
    EXPECT_EQ(KCErrReturnD(u"A", u"f", 1, 2, 0.5, -3.25), -3.25);
    KCErrMsg(u"A", u"f", 1, -7, 1.0 / 3.0);
    KCErrReturnV(u"A", u"f", 1, 0, 0.0);
    // Five lines are expected, one for each of the five calls. KCErrMsg and KCErrReturnV return
    // nothing.
    ASSERT_EQ(Errors().size(), 5u);
    EXPECT_EQ(Errors()[1], u"KCErrReturnB::A::f::1::int=2,double=0.5000000000");
    EXPECT_EQ(Errors()[3], u"KCErrMsg::A::f::1::int=-7,double=0.3333333333");
    EXPECT_EQ(Errors()[4].substr(0, 14), u"KCErrReturnV::");
}

TEST_F(OutputTest, DebugSwitchOffWritesNothingButKeepsResults)
{
    g_debug_switch = 0;
    EXPECT_EQ(KCErrReturnI(u"ACStair", u"InitFromNewType", 287, 0, 0.0, -1), -1);
    EXPECT_EQ(KCErrReturnB(u"A", u"f", 1, 0, 0.0), 0);
    EXPECT_EQ(KCErrReturnD(u"A", u"f", 1, 0, 0.0, 2.5), 2.5);
    EXPECT_TRUE(Errors().empty());
}

// Lines written while output is disabled, or while no sink is set, are dropped, not queued. The
// result of the call is still returned.
TEST_F(OutputTest, NothingWrittenWithoutSinkOrBeforeEnabled)
{
    KCSetOutputEnabled(0);
    OutputMessage(u"lost %d", 1);
    EXPECT_EQ(KCErrReturnI(u"A", u"f", 1, 0, 0.0, 4), 4);
    KCSetOutputEnabled(1);
    KCSetOutputSink(nullptr);
    OutputErrorMessage(u"lost too");
    KCSetOutputSink(&sink);
    EXPECT_TRUE(Infos().empty());
    EXPECT_TRUE(Errors().empty());
}

// A null format clears the list belonging to that function and leaves the other list alone.
TEST_F(OutputTest, NullFormatEmptiesOnlyItsOwnList)
{
    OutputMessage(u"info %d", 1);
    OutputErrorMessage(u"%s() failed", u"SetShapesAndCalcLines");
    OutputMessage(nullptr);
    EXPECT_TRUE(Infos().empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], u"SetShapesAndCalcLines() failed");
    OutputMessage(u"again");
    OutputErrorMessage(nullptr);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Infos().size(), 1u);
}

TEST_F(OutputTest, OverlongLinesAreCut)
{
    const std::u16string longName(2000, u'x');
    OutputMessage(u"%s", longName);
    ASSERT_EQ(Infos().size(), 1u);
    // A 2000-character info line is cut to 1022 characters. The KCErr* trace line below is cut to
    // 257.
    EXPECT_EQ(Infos()[0].size(), 1022u);
    KCErrReturnI(longName.c_str(), u"f", 1, 0, 0.0, 0);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0].size(), 257u);
}

}  // namespace

#include "foundation/core/KCNotifier.h"

namespace {

TEST_F(OutputTest, NotifierDefaultsToErrorListAndCanBeReplaced)
{
    // With no notifier installed, KCNotifyUser writes "title: text" into the error list and
    // answers KC_IDOK. A recording notifier instead receives the text and the type, returns its
    // preset answer, and nothing is added to the error list.
    EXPECT_EQ(KCNotifyUser(u"NaN", u"Kalvorn"), KC_IDOK);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], u"Kalvorn: NaN");

    KCRecordingNotifier recorder;
    recorder.m_answer = KC_IDNO;
    KCSetUserNotifier(&recorder);
    EXPECT_EQ(KCNotifyUser(u"Speichern?", u"", KC_MB_YESNO), KC_IDNO);
    KCSetUserNotifier(nullptr);
    ASSERT_EQ(recorder.m_messages.size(), 1u);
    EXPECT_EQ(recorder.m_messages[0].text, u"Speichern?");
    EXPECT_EQ(recorder.m_messages[0].type, KC_MB_YESNO);
    EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
