#pragma once
// The key store: the program's settings and the registered component classes, kept in two
// files under $XDG_CONFIG_HOME/kalvorn/ (or ~/.config/kalvorn/): "user.keys" for the user's
// keys and "classes.keys" for the class registrations.
//
// Keys are named by paths of names joined with backslashes ("Software\KALVORN\Kalvorn6");
// key and value names compare without regard to case (ASCII and the Latin-1 letters), and
// keep the case they were first written with. A value is an int32, a UTF-16 text or bytes.
// A value that is missing, or of another type than asked for, reads as the caller's default.
//
// Every change is a read-modify-write of the whole file under an advisory lock beside it
// (<name>.lock, opened without following a link), stored through the shared safe save: two
// processes that write at the same time lose nothing, and a save that fails leaves the previous
// file as it was. A change that would make the file larger than the reader accepts is refused.
// A file that cannot be read as a key store is reported, set aside as <name>.bad (a later one
// as <name>.bad.2 and so on, KC_KEY_BAD_COPIES kept), and the store starts empty.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// User: the user's settings; Classes: the class registrations; Machine: what an administrator or
// installer registered for every user (the machine's programs), read-only here.
enum class KCKeyArea { User, Classes, Machine };

enum class KCValueType { None = 0, Int32 = 1, Text = 2, Bytes = 3 };

struct KCKeyValue {
    KCValueType type = KCValueType::None;
    std::int32_t number = 0;
    std::u16string text;
    std::vector<std::uint8_t> bytes;

    static KCKeyValue Int(std::int32_t v);
    static KCKeyValue Text(std::u16string_view v);
    static KCKeyValue Bytes(const void* data, std::size_t size);
    bool operator==(const KCKeyValue& o) const = default;
};

// Limits of what a key store holds (and of what a file may hold).
inline constexpr std::size_t KC_KEY_NAME_MAX = 255;       // units of one key name
inline constexpr std::size_t KC_KEY_DEPTH_MAX = 64;       // names in one path
inline constexpr std::size_t KC_VALUE_NAME_MAX = 16383;   // units of a value name
inline constexpr std::size_t KC_VALUE_SIZE_MAX = 1 << 20; // units of a text, bytes of a byte value
inline constexpr std::size_t KC_KEY_FILE_MAX = 16 << 20;  // bytes of a key store file
inline constexpr std::size_t KC_KEY_BAD_COPIES = 5;        // unreadable files kept aside

// The keys of one area in memory. Paths are checked: an empty name inside a path, a name over
// KC_KEY_NAME_MAX units or a path deeper than KC_KEY_DEPTH_MAX makes the call fail. The empty
// path is the area's root, which holds keys but no values.
class KCKeyTree {
public:
    KCKeyTree();
    ~KCKeyTree();
    KCKeyTree(const KCKeyTree& o);
    KCKeyTree& operator=(const KCKeyTree& o);
    KCKeyTree(KCKeyTree&&) noexcept;
    KCKeyTree& operator=(KCKeyTree&&) noexcept;

    bool HasKey(std::u16string_view path) const;
    // Creates the key and its missing parents; true when it exists afterwards.
    bool CreateKey(std::u16string_view path);
    // Removes the key with everything below it; false when there was none (or for the root).
    bool DeleteTree(std::u16string_view path);

    // The value, or null.
    const KCKeyValue* Find(std::u16string_view path, std::u16string_view name) const;
    // Sets a value (creating the key); false for a bad path or name, a value of type None or one
    // over KC_VALUE_SIZE_MAX.
    bool SetValue(std::u16string_view path, std::u16string_view name, const KCKeyValue& value);
    // Removes a value; false when there was none.
    bool DeleteValue(std::u16string_view path, std::u16string_view name);

    // Names of the sub-keys and of the values of a key, as written, in name order.
    std::vector<std::u16string> SubKeys(std::u16string_view path) const;
    std::vector<std::u16string> ValueNames(std::u16string_view path) const;

    bool Empty() const;

    // The file text. Keys and values are written in name order, so equal trees give equal text.
    std::string Write() const;
    // Reads a file text; on failure `error` names the line and what is wrong, and `out` is empty.
    static bool Parse(std::string_view text, KCKeyTree& out, std::string& error);

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

// The folder of the program's configuration: $XDG_CONFIG_HOME/kalvorn when that variable holds an
// absolute path, else $HOME/.config/kalvorn. Empty when neither is known.
std::filesystem::path KCConfigFolder();

// The file of an area. The machine area's file is "kalvorn/machine.keys" in the first folder of
// $XDG_CONFIG_DIRS (default /etc/xdg) that holds one, unless KCSetMachineKeyFile named another;
// it is only read (a file that cannot be read as a key store is reported and reads as empty),
// and a change of it fails.
std::filesystem::path KCKeyStoreFile(KCKeyArea area);
// Names the machine area's file (tests point it at a fixture); an empty path restores the search.
void KCSetMachineKeyFile(const std::filesystem::path& file);

// Reads. A missing file is an empty store.
bool KCKeyRead(KCKeyArea area, std::u16string_view path, std::u16string_view name, KCKeyValue& out);
std::int32_t KCKeyGetInt(KCKeyArea area, std::u16string_view path, std::u16string_view name, std::int32_t def);
std::u16string KCKeyGetText(KCKeyArea area, std::u16string_view path, std::u16string_view name,
                            std::u16string_view def);
// The bytes of a byte value; `out` is left alone when there is none.
bool KCKeyGetBytes(KCKeyArea area, std::u16string_view path, std::u16string_view name,
                   std::vector<std::uint8_t>& out);
bool KCKeyExists(KCKeyArea area, std::u16string_view path);
// The whole area as it is now.
KCKeyTree KCKeySnapshot(KCKeyArea area);

// One change: under the lock, reads the file, lets `change` edit the tree and saves it when
// `change` returns true. Returns 1 when the change was saved; 0 when `change` returned false
// (nothing is written then), or when the file could not be read or saved.
int KCKeyUpdate(KCKeyArea area, const std::function<bool(KCKeyTree&)>& change);

int KCKeySetInt(KCKeyArea area, std::u16string_view path, std::u16string_view name, std::int32_t value);
int KCKeySetText(KCKeyArea area, std::u16string_view path, std::u16string_view name, std::u16string_view value);
int KCKeySetBytes(KCKeyArea area, std::u16string_view path, std::u16string_view name, const void* data,
                  std::size_t size);
int KCKeyDeleteValue(KCKeyArea area, std::u16string_view path, std::u16string_view name);
int KCKeyDeleteTree(KCKeyArea area, std::u16string_view path);

// Text of the last failure of this process's key store (a bad file, a failed save), for
// messages. Reports also go to the reporter (by default standard error).
std::string KCKeyStoreLastError();
void KCKeyStoreSetReporter(std::function<void(const std::string&)> reporter);

// Test seam: the n-th save from now on fails (inside the safe save, so the previous file stays);
// 0 switches it off.
void KCKeyStoreFailNthSave(int n);

// The user's key of the product and the profile functions over its sections.
inline constexpr std::u16string_view KC_PRODUCT_KEY = u"Software\\KALVORN\\Kalvorn6\\Kalvorn6";

std::int32_t KCGetProfileInt(std::u16string_view section, std::u16string_view entry, std::int32_t def);
int KCWriteProfileInt(std::u16string_view section, std::u16string_view entry, std::int32_t value);
std::u16string KCGetProfileString(std::u16string_view section, std::u16string_view entry, std::u16string_view def);
int KCWriteProfileString(std::u16string_view section, std::u16string_view entry, std::u16string_view value);
bool KCGetProfileBinary(std::u16string_view section, std::u16string_view entry, std::vector<std::uint8_t>& out);
int KCWriteProfileBinary(std::u16string_view section, std::u16string_view entry, const void* data, std::size_t size);
