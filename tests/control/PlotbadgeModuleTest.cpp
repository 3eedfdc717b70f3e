/*
 * Checks the built Plotbadge library as an in-process server. The tests register it into a fresh
 * configuration folder and read the class store back, and they check that registration gives the
 * same bytes when run twice. They make chosen saves fail and check how far registration and
 * unregistration get. They create the control and its property page by ProgID and call the control
 * by dispatch id. They also check that the library cannot unload while an object or a server lock
 * lives, and they list its dynamic symbols with nm.
 */
#include "control/CPlotbadgePropPage.h"
#include "control/PlotbadgeModule.h"
#include "control/PlotbadgeTypeLib.h"
#include "platform/KCKeyStore.h"
#include "platform/KCSafeSave.h"
#include "platform/KCWindowless.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include <dlfcn.h>

#include "tests/platform/KeyStoreFixture.h"

namespace {

namespace fs = std::filesystem;
// Every key lookup and existence check in this file goes to the Classes area through this alias.
constexpr KCKeyArea CR = KCKeyArea::Classes;

// Reads the file byte for byte, so two snapshots of the store compare exactly; a file that cannot
// be opened yields an empty string.
std::string ReadFile(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

fs::path Library()
{
    // std::filesystem::canonical throws if the built library is missing, so a broken build fails
    // here rather than registering a path that does not exist.
    return fs::canonical(KC_PLOTBADGE_LIBRARY);
}

const std::u16string kCtrlKey = KCClassKey(PLOTBADGE_CLSID_CTRL);
const std::u16string kPageKey = KCClassKey(PLOTBADGE_CLSID_PROPPAGE);
const std::u16string kLibKey = KCTypeLibKey(PLOTBADGE_LIBID);

std::u16string Text(std::u16string_view key, std::u16string_view name = u"")
{
    return KCKeyGetText(CR, key, name, u"<none>");
}

TEST(PlotbadgeModule, RegistrationWritesTheClassesAndTheTypeLibrary)
{
    // The folder lives until the end of the test, so the store read below holds only what this
    // registration wrote.
    kctest::ConfigHome home("plotbadge-register");
    ASSERT_EQ(KCRegisterLibrary(Library()), KC_S_OK);
    // This snapshot of the first registration is compared after the second registration, which
    // must leave the store byte-identical.
    const std::string once = ReadFile(KCKeyStoreFile(CR));
    const std::u16string path = KCPathToUtf16(Library());
    struct Entry {
        std::u16string key;
        std::u16string name;
        std::u16string value;
    };
    // An empty name reads the key's unnamed value; the ToolboxBitmap32 entry is the library path
    // followed by ", 1".
    const Entry entries[] = {
        {kCtrlKey, u"", u"Plotbadge Control"},
        {kCtrlKey + u"\\InprocServer32", u"", path},
        {kCtrlKey + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
        {kCtrlKey + u"\\ProgID", u"", u"PLOTBADGE.PlotbadgeCtrl.1"},
        {kCtrlKey + u"\\MiscStatus\\1", u"", u"131473"},  // 0x20191
        {kCtrlKey + u"\\TypeLib", u"", u"{6783D96B-014B-4107-9DA5-79A14832B1E9}"},
        {kCtrlKey + u"\\Version", u"", u"1.0"},
        {kCtrlKey + u"\\ToolboxBitmap32", u"", path + u", 1"},
        {u"PLOTBADGE.PlotbadgeCtrl.1\\CLSID", u"", u"{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}"},
        {kPageKey, u"", u"Plotbadge Property Page"},
        {kPageKey + u"\\InprocServer32", u"", path},
        {u"PLOTBADGE.PlotbadgePropPage.1\\CLSID", u"", u"{36AEFB86-5978-4107-8D2B-EF6B37D4EFFE}"},
        {kLibKey + u"\\1.0", u"", u"Plotbadge ActiveX-Steuerelement-Modul"},
        {kLibKey + u"\\1.0\\409\\linux64", u"", path},
        {KCInterfaceKey(PLOTBADGE_IID_DISPATCH), u"", u"_DPlotbadge"},
        {KCInterfaceKey(PLOTBADGE_IID_EVENTS) + u"\\TypeLib", u"", u"{6783D96B-014B-4107-9DA5-79A14832B1E9}"},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(Text(e.key, e.name), e.value) << std::string(e.key.begin(), e.key.end());
    // The Control subkey is only required to exist; no value under it is checked.
    EXPECT_TRUE(KCKeyExists(CR, kCtrlKey + u"\\Control"));
    KCClassId id;
    // This resolves through the ProgID's CLSID entry checked in the table above.
    ASSERT_TRUE(KCClassIdFromProgID(u"PLOTBADGE.PlotbadgeCtrl.1", id));
    EXPECT_EQ(id.ToString(), "{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}");

    // Twice: the same entries.
    ASSERT_EQ(KCRegisterLibrary(Library()), KC_S_OK);
    EXPECT_EQ(ReadFile(KCKeyStoreFile(CR)), once);

    // Unregistering must remove the class, page, type library, both ProgID and the dispatch
    // interface keys as whole subtrees.
    ASSERT_EQ(KCUnregisterLibrary(Library()), KC_S_OK);
    for (const std::u16string& gone : {kCtrlKey, kPageKey, kLibKey, std::u16string(u"PLOTBADGE.PlotbadgeCtrl.1"),
                                       std::u16string(u"PLOTBADGE.PlotbadgePropPage.1"),
                                       KCInterfaceKey(PLOTBADGE_IID_DISPATCH)})
        EXPECT_FALSE(KCKeyExists(CR, gone)) << std::string(gone.begin(), gone.end());
}

TEST(PlotbadgeModule, AFailedWriteStopsRegistrationWithItsCode)
{
    struct Case {
        // The number of the save that KCKeyStoreFailNthSave makes fail, counting from 1; 0 lets
        // every save succeed.
        int failing_write;
        KCResult expected;
        bool typelib, control, page;
    };
    // Registration saves the type library first, then the control, then the page. Each failure
    // stops at that save and keeps the earlier ones. A failure at save 3 therefore leaves the type
    // library and control present, the page absent, and returns the class error.
    const Case cases[] = {
        {1, KC_SELFREG_E_TYPELIB, false, false, false},
        {2, KC_SELFREG_E_CLASS, true, false, false},
        {3, KC_SELFREG_E_CLASS, true, true, false},
        {0, KC_S_OK, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing_write);
        kctest::ConfigHome home("plotbadge-seam-" + std::to_string(c.failing_write));
        // The no-op reporter keeps the expected save failures from printing.
        KCKeyStoreSetReporter([](const std::string&) {});
        KCKeyStoreFailNthSave(c.failing_write);
        EXPECT_EQ(PlotbadgeRegister(Library()), c.expected);
        // The failure switch and reporter are reset before the store is read, so the reads and the
        // next case run normally.
        KCKeyStoreFailNthSave(0);
        KCKeyStoreSetReporter(nullptr);
        EXPECT_EQ(KCKeyExists(CR, kLibKey), c.typelib);
        EXPECT_EQ(KCKeyExists(CR, kCtrlKey), c.control);
        EXPECT_EQ(KCKeyExists(CR, kPageKey), c.page);
        if (c.failing_write == 1) {
            // When the first save fails, the store file is never created.
            EXPECT_FALSE(fs::exists(KCKeyStoreFile(CR)));  // nothing written at all
        }
    }
    // Unregistering: the type library first, then the classes.
    for (const auto& [failing, expected] : {std::pair{1, KC_SELFREG_E_TYPELIB}, std::pair{2, KC_SELFREG_E_CLASS}}) {
        kctest::ConfigHome home("plotbadge-unseam-" + std::to_string(failing));
        // The second loop registers through PlotbadgeRegister directly, then fails the first or
        // second save of the unregistration.
        ASSERT_EQ(PlotbadgeRegister(Library()), KC_S_OK);
        const std::string before = ReadFile(KCKeyStoreFile(CR));
        KCKeyStoreSetReporter([](const std::string&) {});
        KCKeyStoreFailNthSave(failing);
        EXPECT_EQ(PlotbadgeUnregister(), expected);
        KCKeyStoreFailNthSave(0);
        KCKeyStoreSetReporter(nullptr);
        if (failing == 1) {
            // A failed first save, which removes the type library, leaves the store exactly as
            // registered. In both cases the control key survives because the classes come after
            // it.
            EXPECT_EQ(ReadFile(KCKeyStoreFile(CR)), before);
        }
        EXPECT_TRUE(KCKeyExists(CR, kCtrlKey));
    }
}

// The built library, registered into a fresh configuration folder.
class Served : public ::testing::Test {
protected:
    // The member home below is built when the fixture is constructed, before SetUp runs, so this
    // registration lands in the fixture's own folder.
    void SetUp() override { ASSERT_EQ(KCRegisterLibrary(Library()), KC_S_OK); }
    kctest::ConfigHome home{"plotbadge-served"};
};

TEST_F(Served, CreatedByProgIdAndCalledByDispatchId)
{
    KCPtr<KCDispatch> ctrl;
    std::string error;
    ASSERT_EQ(KCCreateInstanceByProgID(u"PLOTBADGE.PlotbadgeCtrl.1", ctrl.Receive(), &error), KC_S_OK) << error;
    int id = 0;
    // Name lookup gives 10 and 11 for the methods, and -607 for the MouseUp event.
    ASSERT_TRUE(KCGetIdOfName(*ctrl, "PBDMRegion", id));
    EXPECT_EQ(id, 10);
    ASSERT_TRUE(KCGetIdOfName(*ctrl, "MouseUp", id));
    EXPECT_EQ(id, -607);
    // The all-lowercase spelling still resolves to 11.
    ASSERT_TRUE(KCGetIdOfName(*ctrl, "pbdgetversion", id));
    EXPECT_EQ(id, 11);

    const KCVariant version[] = {KCVariant::Text(u"PBD 5.4"), KCVariant::Short(16)};
    KCVariant result;
    // Invoke takes the dispatch id, the call kind, the argument array and a result variant; the
    // version method answers 5.4 in the result's real field for "PBD 5.4".
    ASSERT_EQ(ctrl->Invoke(11, KCInvokeKind::Method, version, &result), KC_S_OK);
    EXPECT_DOUBLE_EQ(result.real, 5.4);
    const KCVariant region[] = {KCVariant::Short(3), KCVariant::ShortArray(nullptr, 0), KCVariant::Short(0),
                                KCVariant::Long(0)};
    ASSERT_EQ(ctrl->Invoke(10, KCInvokeKind::Method, region, &result), KC_S_OK);
    EXPECT_EQ(result.integer, 3);
    // A Long where the method expects a Short is refused with a type mismatch, not converted.
    const KCVariant wrong[] = {KCVariant::Text(u"PBD 5.4"), KCVariant::Long(16)};
    EXPECT_EQ(ctrl->Invoke(11, KCInvokeKind::Method, wrong, &result), KC_E_TYPE_MISMATCH);
    // Id 12 is not a member, and the empty argument list is not reached.
    EXPECT_EQ(ctrl->Invoke(12, KCInvokeKind::Method, {}, &result), KC_E_MEMBER_NOT_FOUND);
    EXPECT_NE(ctrl->Query(KC_IID_WINDOWLESS_CONTROL), nullptr);
    EXPECT_NE(ctrl->Query(KC_IID_PERSIST_STREAM), nullptr);
    // Query returns null for an id the control does not implement; the type library id is not an
    // interface.
    EXPECT_EQ(ctrl->Query(PLOTBADGE_LIBID), nullptr);

    // The property page can be created (no host shows it).
    KCPtr<KCDispatch> page;
    ASSERT_EQ(KCCreateInstanceByProgID(u"PLOTBADGE.PlotbadgePropPage.1", page.Receive(), &error), KC_S_OK) << error;
    EXPECT_EQ(page->DispatchInfo().members.size(), 0u);
}

TEST_F(Served, TheLibraryStaysWhileAnObjectOrALockLives)
{
    // RTLD_NOLOAD only finds a library that is already loaded, here by the registration in SetUp.
    // The dlclose at the end releases the reference this call adds.
    void* h = ::dlopen(Library().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);
    const auto can_unload = reinterpret_cast<KCCanUnloadNowFn>(::dlsym(h, "DllCanUnloadNow"));
    const auto get = reinterpret_cast<KCGetClassObjectFn>(::dlsym(h, "DllGetClassObject"));
    ASSERT_NE(can_unload, nullptr);
    ASSERT_NE(get, nullptr);
    // With no object or lock alive, the library reports that it can unload.
    EXPECT_EQ(can_unload(), KC_S_OK);
    {
        KCPtr<KCDispatch> ctrl;
        ASSERT_EQ(KCCreateInstance(PLOTBADGE_CLSID_CTRL, ctrl.Receive()), KC_S_OK);
        // The live control keeps the library loaded until ctrl is released at the end of the
        // block.
        EXPECT_EQ(can_unload(), KC_S_FALSE);
    }
    EXPECT_EQ(can_unload(), KC_S_OK);
    KCClassFactory* factory = nullptr;
    ASSERT_EQ(get(&PLOTBADGE_CLSID_PROPPAGE, &factory), KC_S_OK);
    // A server lock holds the library like a live object does, and unlocking returns it to
    // unloadable.
    factory->LockServer(true);
    EXPECT_EQ(can_unload(), KC_S_FALSE);
    factory->LockServer(false);
    EXPECT_EQ(can_unload(), KC_S_OK);
    const KCClassId other = KCMakeClassId("{00000000-0000-0000-0000-0000000000AA}");
    // An unknown class id is refused, and the out pointer is set back to null rather than left at
    // the earlier factory.
    EXPECT_EQ(get(&other, &factory), KC_E_CLASS_REFUSED);
    EXPECT_EQ(factory, nullptr);
    ::dlclose(h);
}

TEST(PlotbadgeModule, TheLibraryExportsOnlyItsFourEntryPoints)
{
    // The command lists only the dynamic symbols the library defines, one per line as address,
    // type letter and name.
    const std::string command = "nm -D --defined-only '" + Library().string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    std::array<char, 512> line{};
    while (std::fgets(line.data(), line.size(), pipe)) {
        std::string s(line.data());
        // Strips the newline and trailing spaces, so the last space is the one before the name.
        while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
            s.pop_back();
        const auto space = s.rfind(' ');
        // The type letter is the character just before the last space. For example,
        // "0000000000012340 T DllGetClassObject" gives "T" and the name "DllGetClassObject". A
        // line with no space gives an empty type and is skipped.
        const std::string type = space != std::string::npos && space >= 1 ? s.substr(space - 1, 1) : "";
        // Only these global kinds count as exports: code, data, bss, weak, weak object, read-only
        // and unique.
        if (type == "T" || type == "D" || type == "B" || type == "W" || type == "V" || type == "R" || type == "u")
            names.insert(s.substr(space + 1));
    }
    // A non-zero status means nm failed, and the name set would not be complete.
    ASSERT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(names, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer"}));
}

}  // namespace
