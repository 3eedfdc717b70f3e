#pragma once
// The program's profile: values in sections below the product key of the key store
// ("Software\KALVORN\Kalvorn6\Kalvorn6\<section>"; the empty section is the product key
// itself). The settings are read and written through this interface, so that tests can see
// exactly what is written, and in which order.
//
// KCKeyStoreProfile reads a snapshot of the key store taken when it is made (one file read
// for the whole start-up) and keeps writes until Flush, which stores all of them in one change
// of the key store file (the settings at exit are one file write, not a hundred).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KCKeyStore.h"

class KCProfile {
public:
    virtual ~KCProfile() = default;
    virtual std::int32_t GetInt(std::u16string_view section, std::u16string_view entry, std::int32_t def) const = 0;
    virtual std::u16string GetString(std::u16string_view section, std::u16string_view entry,
                                     std::u16string_view def) const = 0;
    // The bytes of a byte value; false (and `out` untouched) when there is none.
    virtual bool GetBinary(std::u16string_view section, std::u16string_view entry,
                           std::vector<std::uint8_t>& out) const = 0;
    virtual void WriteInt(std::u16string_view section, std::u16string_view entry, std::int32_t value) = 0;
    virtual void WriteString(std::u16string_view section, std::u16string_view entry, std::u16string_view value) = 0;
    virtual void WriteBinary(std::u16string_view section, std::u16string_view entry, const void* data,
                             std::size_t size) = 0;
    // Stores what was written; 1 on success (also when nothing was pending), 0 when the key
    // store could not be saved.
    virtual int Flush() = 0;
};

// The key path of a section.
std::u16string KCProfileSectionPath(std::u16string_view section);

// A profile that reads from a key tree it holds, which also takes every write (later reads see
// them); what else a write does is Store's.
class KCTreeProfile : public KCProfile {
public:
    std::int32_t GetInt(std::u16string_view section, std::u16string_view entry, std::int32_t def) const override;
    std::u16string GetString(std::u16string_view section, std::u16string_view entry,
                             std::u16string_view def) const override;
    bool GetBinary(std::u16string_view section, std::u16string_view entry,
                   std::vector<std::uint8_t>& out) const override;
    void WriteInt(std::u16string_view section, std::u16string_view entry, std::int32_t value) override;
    void WriteString(std::u16string_view section, std::u16string_view entry, std::u16string_view value) override;
    void WriteBinary(std::u16string_view section, std::u16string_view entry, const void* data,
                     std::size_t size) override;

    // The values read.
    KCKeyTree m_values;

protected:
    virtual void Store(std::u16string_view section, std::u16string_view entry, const KCKeyValue& value) = 0;

private:
    void Write(std::u16string_view section, std::u16string_view entry, KCKeyValue value);
};

// Reads a snapshot of the key store and keeps the writes until Flush.
class KCKeyStoreProfile : public KCTreeProfile {
public:
    KCKeyStoreProfile();
    int Flush() override;

protected:
    void Store(std::u16string_view section, std::u16string_view entry, const KCKeyValue& value) override;

private:
    struct Pending {
        std::u16string path;
        std::u16string name;
        KCKeyValue value;
    };
    std::vector<Pending> m_pending;
};

// Reads from a tree the test fills (m_values), and keeps every write in order.
class KCRecordingProfile : public KCTreeProfile {
public:
    struct Write {
        std::u16string section;
        std::u16string entry;
        KCKeyValue value;
    };
    int Flush() override { return 1; }

    std::vector<Write> m_writes;

protected:
    void Store(std::u16string_view section, std::u16string_view entry, const KCKeyValue& value) override
    {
        m_writes.push_back({std::u16string(section), std::u16string(entry), value});
    }
};
