/*
 * Tests the component layer: parsing and printing class ids, creating objects from a registered
 * test library by class id or ProgID, and the error code and message for each way creation can
 * fail. Also covers type-checked Invoke calls, event delivery to subscribers, the library's unload
 * check, and how registration entries are written to and removed from the classes key store. The
 * Component fixture gives each test a fresh configuration folder and registers the test library
 * first, so every TEST_F starts from one clean registration.
 */
#include "platform/KCComponent.h"
#include "platform/KCKeyStore.h"
#include "platform/KCSafeSave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <dlfcn.h>

#include "tests/platform/KeyStoreFixture.h"

namespace {

namespace fs = std::filesystem;

// Class id of the object the test library registers; the ProgID test below checks that
// "KCTEST.Module.1" resolves to this value.
constexpr KCClassId kTestClass = KCMakeClassId("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string rather
// than an error.
std::string ReadFile(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(KCClassId, ParsesAndPrintsTheBracedForm)
{
    KCClassId id;
    // Lowercase hex is accepted. The fields are split as 8-4-4 hex digits, and the last 16 digits
    // fill data4 byte by byte, so data4[0] is 0x8B and data4[7] is 0x86.
    ASSERT_TRUE(KCClassId::Parse("{479a6706-74f6-4fbc-8bd8-49a04bfc7e86}", id));
    EXPECT_EQ(id.data1, 0x479A6706u);
    EXPECT_EQ(id.data2, 0x74F6u);
    EXPECT_EQ(id.data3, 0x4FBCu);
    EXPECT_EQ(id.data4[0], 0x8Bu);
    EXPECT_EQ(id.data4[7], 0x86u);
    // ToString always prints uppercase inside braces, whatever case was parsed.
    EXPECT_EQ(id.ToString(), "{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}");
    EXPECT_EQ(id, KCMakeClassId("{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}"));
    KCClassId wide;
    // The UTF-16 text form must parse back to the same id.
    ASSERT_TRUE(KCClassId::Parse(id.ToText16(), wide));
    EXPECT_EQ(wide, id);

    // Each entry breaks exactly one rule of the braced form; the empty string is refused as well.
    const char* bad[] = {
        "479A6706-74F6-4FBC-8BD8-49A04BFC7E86",     // no braces
        "{479A6706-74F6-4FBC-8BD8-49A04BFC7E8}",    // one digit short
        "{479A6706-74F6-4FBC-8BD849A04BFC7E86-}",   // dash misplaced
        "{479A6706-74F6-4FBC-8BD8-49A04BFC7E8G}",   // not hex
        "{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}x",  // trailing
        "",
    };
    for (const char* b : bad) {
        // Parse starts from a copy of a valid id, so the equality check shows that a failed parse
        // leaves its output unchanged.
        KCClassId untouched = id;
        EXPECT_FALSE(KCClassId::Parse(b, untouched)) << b;
        EXPECT_EQ(untouched, id);
    }
}

// Registers the test library into a fresh configuration folder.
class Component : public ::testing::Test {
protected:
    // Each test gets its own configuration home before registering, so key store entries from
    // other tests cannot leak in.
    void SetUp() override
    {
        home = std::make_unique<kctest::ConfigHome>("component");
        // ASSERT in SetUp ends the test before its body runs if registration fails.
        ASSERT_EQ(KCRegisterLibrary(KC_TEST_MODULE), KC_S_OK);
    }
    std::unique_ptr<kctest::ConfigHome> home;
};

TEST_F(Component, CreationFailuresAreDistinctAndNameClassOrLibrary)
{
    // Register classes that cannot be created, each for its own reason.
    const KCClassId unregistered = KCMakeClassId("{00000000-0000-0000-0000-000000000001}");
    const KCClassId missing_file = KCMakeClassId("{00000000-0000-0000-0000-000000000002}");
    const KCClassId relative = KCMakeClassId("{00000000-0000-0000-0000-000000000003}");
    const KCClassId no_entry = KCMakeClassId("{00000000-0000-0000-0000-000000000004}");
    const KCClassId refused = KCMakeClassId("{00000000-0000-0000-0000-000000000005}");
    const fs::path missing = home->Dir() / "nothing.so";
    // Writes one class entry pointing at the given library; KCRegisterClass returns the number of
    // classes written, so 1 is expected.
    auto put = [](const KCClassId& id, const fs::path& lib) {
        KCClassRegistration reg;
        reg.clsid = id;
        reg.library = lib;
        ASSERT_EQ(KCRegisterClass(reg), 1);
    };
    put(missing_file, missing);
    // A bare file name, which counts as not loadable here even though the library exists.
    put(relative, "libkctestmodule.so");
    put(no_entry, KC_TEST_NO_ENTRY);
    // Registered against the real test module, which does not serve this class id, so its factory
    // refuses it.
    put(refused, KC_TEST_MODULE);

    struct Case {
        KCClassId id;
        KCResult expected;
        std::string named;
    };
    // The unregistered id is never written. Each case expects a different code, and the message
    // must name the class id or the library path, whichever is at fault.
    const Case cases[] = {
        {unregistered, KC_E_CLASS_NOT_REGISTERED, unregistered.ToString()},
        {missing_file, KC_E_NOT_LOADABLE, missing.string()},
        {relative, KC_E_NOT_LOADABLE, "libkctestmodule.so"},
        {no_entry, KC_E_NO_ENTRY, KC_TEST_NO_ENTRY},
        {refused, KC_E_CLASS_REFUSED, refused.ToString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Pre-set to a non-null marker so the test can see that a failed creation writes nullptr
        // back.
        KCDispatch* object = reinterpret_cast<KCDispatch*>(0x1);
        std::string error;
        EXPECT_EQ(KCCreateInstance(c.id, &object, &error), c.expected);
        EXPECT_EQ(object, nullptr);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    std::string error;
    KCPtr<KCDispatch> none;
    // ProgID lookup fails the same way as an unknown class id, and the message names the ProgID.
    EXPECT_EQ(KCCreateInstanceByProgID(u"NO.Such.1", none.Receive(), &error), KC_E_CLASS_NOT_REGISTERED);
    EXPECT_NE(error.find("NO.Such.1"), std::string::npos);
    // Registering a library uses the same codes: a missing file is not loadable, and a library
    // without the registration entry names the missing DllRegisterServer.
    EXPECT_EQ(KCRegisterLibrary(missing, &error), KC_E_NOT_LOADABLE);
    EXPECT_EQ(KCRegisterLibrary(KC_TEST_NO_ENTRY, &error), KC_E_NO_ENTRY);
    EXPECT_NE(error.find("DllRegisterServer"), std::string::npos);
}

TEST_F(Component, InvokeChecksEveryCallAgainstTheTypeDescription)
{
    KCPtr<KCDispatch> obj;
    // The ProgID is matched without regard to case: the object is created from the lowercase form
    // and the id is resolved from the mixed-case form.
    ASSERT_EQ(KCCreateInstanceByProgID(u"kctest.module.1", obj.Receive()), KC_S_OK);
    KCClassId id;
    ASSERT_TRUE(KCClassIdFromProgID(u"KCTEST.Module.1", id));
    EXPECT_EQ(id, kTestClass);

    KCVariant result;
    const KCVariant set[] = {KCVariant::Short(2), KCVariant::Long(40)};
    // Member 1 takes exactly a Short then a Long and answers with a Bool of 1.
    ASSERT_EQ(obj->Invoke(1, KCInvokeKind::Method, set, &result), KC_S_OK);
    EXPECT_EQ(result.type, KCVarType::Bool);
    EXPECT_EQ(result.integer, 1);

    const KCVariant wrong_type[] = {KCVariant::Long(2), KCVariant::Long(1)};
    const KCVariant too_few[] = {KCVariant::Short(2)};
    const KCVariant too_many[] = {KCVariant::Short(2), KCVariant::Long(1), KCVariant::Long(1)};
    const KCVariant text_for_short[] = {KCVariant::Text(u"2"), KCVariant::Long(1)};
    const KCVariant long_put[] = {KCVariant::Long(5)};
    struct Case {
        const char* what;
        int id;
        KCInvokeKind kind;
        std::span<const KCVariant> args;
        KCResult expected;
    };
    const Case cases[] = {
        {"long for short", 1, KCInvokeKind::Method, wrong_type, KC_E_TYPE_MISMATCH},
        {"text for short", 1, KCInvokeKind::Method, text_for_short, KC_E_TYPE_MISMATCH},
        {"too few", 1, KCInvokeKind::Method, too_few, KC_E_BAD_PARAM_COUNT},
        {"too many", 1, KCInvokeKind::Method, too_many, KC_E_BAD_PARAM_COUNT},
        {"unknown id", 99, KCInvokeKind::Method, {}, KC_E_MEMBER_NOT_FOUND},
        {"method called as property", 1, KCInvokeKind::PropertyPut, long_put, KC_E_MEMBER_NOT_FOUND},
        {"put of a get-only id", 2, KCInvokeKind::PropertyPut, long_put, KC_E_MEMBER_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(obj->Invoke(c.id, c.kind, c.args, &result), c.expected);
        KCVariant value;
        // After the set(2, 40) above, member 2 reads 42. Reading it after each rejected call shows
        // that no failed Invoke changed the object's state.
        ASSERT_EQ(obj->Invoke(2, KCInvokeKind::Method, {}, &value), KC_S_OK);
        EXPECT_EQ(value.integer, 42);  // nothing changed
    }

    // Every argument type reaches the object.
    const std::int16_t arr[] = {100, 200};
    const KCVariant all[] = {KCVariant::Short(1), KCVariant::Long(2),    KCVariant::Double(0.5),
                             KCVariant::Bool(true), KCVariant::Text(u"abc"), KCVariant::ShortArray(arr, 2)};
    ASSERT_EQ(obj->Invoke(3, KCInvokeKind::Method, all, &result), KC_S_OK);
    // Member 3 adds up its arguments as the test expects: 1 + 2 + 0.5, true as 1, the text's
    // length 3, and the array's 100 + 200, giving 307.5.
    EXPECT_DOUBLE_EQ(result.real, 1 + 2 + 0.5 + 1 + 3 + 300);
    // Properties are get and put of one id.
    ASSERT_EQ(obj->Invoke(5, KCInvokeKind::PropertyPut, long_put, nullptr), KC_S_OK);
    ASSERT_EQ(obj->Invoke(5, KCInvokeKind::PropertyGet, {}, &result), KC_S_OK);
    EXPECT_EQ(result.integer, 5);

    int dispid = 0;
    // Names match without regard to case; "Pinged" resolves to the event id -700, and a near miss
    // like "Sett" finds nothing.
    EXPECT_TRUE(KCGetIdOfName(*obj, "set", dispid));
    EXPECT_EQ(dispid, 1);
    EXPECT_TRUE(KCGetIdOfName(*obj, "Pinged", dispid));
    EXPECT_EQ(dispid, -700);
    EXPECT_FALSE(KCGetIdOfName(*obj, "Sett", dispid));
}

TEST_F(Component, EventsReachTheSubscribedHandlersInOrder)
{
    KCPtr<KCDispatch> obj;
    ASSERT_EQ(KCCreateInstance(kTestClass, obj.Receive()), KC_S_OK);
    std::vector<std::string> got;
    int first = 0;
    int second = 0;
    // Each Subscribe writes a cookie into first or second, and that cookie is what Unsubscribe
    // takes back.
    ASSERT_EQ(obj->Subscribe([&](int id, std::span<const KCVariant> a) {
        got.push_back("1:" + std::to_string(id) + ":" + std::to_string(a[0].integer));
    }, &first), KC_S_OK);
    ASSERT_EQ(obj->Subscribe([&](int id, std::span<const KCVariant> a) {
        got.push_back("2:" + std::to_string(id) + ":" + std::to_string(a[0].integer));
    }, &second), KC_S_OK);
    // Member 4 fires event -700 whose first argument counts the firings: 1 the first time, 2 the
    // second.
    ASSERT_EQ(obj->Invoke(4, KCInvokeKind::Method, {}, nullptr), KC_S_OK);
    EXPECT_EQ(obj->Unsubscribe(first), KC_S_OK);
    // A cookie that was already removed is rejected as an invalid argument.
    EXPECT_EQ(obj->Unsubscribe(first), KC_E_INVALIDARG);
    ASSERT_EQ(obj->Invoke(4, KCInvokeKind::Method, {}, nullptr), KC_S_OK);
    // Handlers run in subscription order, and after unsubscribing only handler 2 sees the second
    // firing.
    EXPECT_EQ(got, (std::vector<std::string>{"1:-700:1", "2:-700:1", "2:-700:2"}));
}

TEST_F(Component, TheLibraryCannotUnloadWhileAnObjectOrLockLives)
{
    // RTLD_NOLOAD only finds a library that is already loaded, which the registration in SetUp has
    // done. The handle adds a reference that the dlclose at the end gives back.
    void* h = ::dlopen(KC_TEST_MODULE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(h, nullptr);  // loaded (and kept) by the registration
    const auto can_unload = reinterpret_cast<KCCanUnloadNowFn>(::dlsym(h, "DllCanUnloadNow"));
    const auto get = reinterpret_cast<KCGetClassObjectFn>(::dlsym(h, "DllGetClassObject"));
    ASSERT_NE(can_unload, nullptr);
    EXPECT_EQ(can_unload(), KC_S_OK);
    {
        KCPtr<KCDispatch> obj;
        ASSERT_EQ(KCCreateInstance(kTestClass, obj.Receive()), KC_S_OK);
        // The copy keeps the object alive after obj is reset, so the library still reports that it
        // is in use.
        KCPtr<KCDispatch> copy = obj;
        obj.Reset();
        EXPECT_EQ(can_unload(), KC_S_FALSE);
    }
    // Once the copy leaves scope, the last object is gone and unloading is allowed again.
    EXPECT_EQ(can_unload(), KC_S_OK);
    KCClassFactory* factory = nullptr;
    // A factory reference by itself does not block unloading here, but LockServer(true) does until
    // it is undone.
    ASSERT_EQ(get(&kTestClass, &factory), KC_S_OK);
    factory->LockServer(true);
    EXPECT_EQ(can_unload(), KC_S_FALSE);
    factory->LockServer(false);
    factory->Release();
    EXPECT_EQ(can_unload(), KC_S_OK);
    ::dlclose(h);
}

TEST_F(Component, RegisteringTwiceWritesTheSameEntriesAndUnregisteringRemovesThem)
{
    const fs::path file = KCKeyStoreFile(KCKeyArea::Classes);
    // Snapshot of the classes file after SetUp's registration; registering again must produce the
    // same bytes.
    const std::string once = ReadFile(file);
    ASSERT_EQ(KCRegisterLibrary(KC_TEST_MODULE), KC_S_OK);
    EXPECT_EQ(ReadFile(file), once);
    const std::u16string server = KCClassKey(kTestClass) + u"\\InprocServer32";
    // The InprocServer32 default value holds the library path converted to UTF-16, and
    // ThreadingModel is written as "Apartment".
    EXPECT_EQ(KCKeyGetText(KCKeyArea::Classes, server, u"", u""), KCPathToUtf16(fs::path(KC_TEST_MODULE)));
    EXPECT_EQ(KCKeyGetText(KCKeyArea::Classes, server, u"ThreadingModel", u""), u"Apartment");

    ASSERT_EQ(KCUnregisterLibrary(KC_TEST_MODULE), KC_S_OK);
    // Unregistering removes both the class key and the ProgID key.
    EXPECT_FALSE(KCKeyExists(KCKeyArea::Classes, KCClassKey(kTestClass)));
    EXPECT_FALSE(KCKeyExists(KCKeyArea::Classes, u"KCTEST.Module.1"));
    // Unregistering a library that has no entries left still succeeds.
    EXPECT_EQ(KCUnregisterLibrary(KC_TEST_MODULE), KC_S_OK);  // nothing left to remove
    KCPtr<KCDispatch> obj;
    // Without its entries the class can no longer be created.
    EXPECT_EQ(KCCreateInstance(kTestClass, obj.Receive()), KC_E_CLASS_NOT_REGISTERED);
}

}  // namespace
