#include "app/core/KCProfile.h"

namespace {

std::int32_t IntOf(const KCKeyTree& tree, std::u16string_view section, std::u16string_view entry, std::int32_t def)
{
    const KCKeyValue* v = tree.Find(KCProfileSectionPath(section), entry);
    return v && v->type == KCValueType::Int32 ? v->number : def;
}

std::u16string TextOf(const KCKeyTree& tree, std::u16string_view section, std::u16string_view entry,
                      std::u16string_view def)
{
    const KCKeyValue* v = tree.Find(KCProfileSectionPath(section), entry);
    return v && v->type == KCValueType::Text ? v->text : std::u16string(def);
}

bool BytesOf(const KCKeyTree& tree, std::u16string_view section, std::u16string_view entry,
             std::vector<std::uint8_t>& out)
{
    const KCKeyValue* v = tree.Find(KCProfileSectionPath(section), entry);
    if (!v || v->type != KCValueType::Bytes)
        return false;
    out = v->bytes;
    return true;
}

}  // namespace

std::u16string KCProfileSectionPath(std::u16string_view section)
{
    std::u16string p(KC_PRODUCT_KEY);
    if (!section.empty()) {
        p += u'\\';
        p += section;
    }
    return p;
}

// ---------------------------------------------------------------------------------------------

KCKeyStoreProfile::KCKeyStoreProfile() : m_snapshot(KCKeySnapshot(KCKeyArea::User)) {}

std::int32_t KCKeyStoreProfile::GetInt(std::u16string_view section, std::u16string_view entry, std::int32_t def) const
{
    return IntOf(m_snapshot, section, entry, def);
}

std::u16string KCKeyStoreProfile::GetString(std::u16string_view section, std::u16string_view entry,
                                            std::u16string_view def) const
{
    return TextOf(m_snapshot, section, entry, def);
}

bool KCKeyStoreProfile::GetBinary(std::u16string_view section, std::u16string_view entry,
                                  std::vector<std::uint8_t>& out) const
{
    return BytesOf(m_snapshot, section, entry, out);
}

void KCKeyStoreProfile::Write(std::u16string_view section, std::u16string_view entry, KCKeyValue value)
{
    const std::u16string path = KCProfileSectionPath(section);
    m_snapshot.SetValue(path, entry, value);
    m_pending.push_back({path, std::u16string(entry), std::move(value)});
}

void KCKeyStoreProfile::WriteInt(std::u16string_view section, std::u16string_view entry, std::int32_t value)
{
    Write(section, entry, KCKeyValue::Int(value));
}

void KCKeyStoreProfile::WriteString(std::u16string_view section, std::u16string_view entry,
                                    std::u16string_view value)
{
    Write(section, entry, KCKeyValue::Text(value));
}

void KCKeyStoreProfile::WriteBinary(std::u16string_view section, std::u16string_view entry, const void* data,
                                    std::size_t size)
{
    Write(section, entry, KCKeyValue::Bytes(data, size));
}

int KCKeyStoreProfile::Flush()
{
    if (m_pending.empty())
        return 1;
    const int saved = KCKeyUpdate(KCKeyArea::User, [&](KCKeyTree& tree) {
        for (const Pending& p : m_pending)
            tree.SetValue(p.path, p.name, p.value);
        return true;
    });
    m_pending.clear();
    return saved;
}

// ---------------------------------------------------------------------------------------------

std::int32_t KCRecordingProfile::GetInt(std::u16string_view section, std::u16string_view entry, std::int32_t def) const
{
    return IntOf(m_values, section, entry, def);
}

std::u16string KCRecordingProfile::GetString(std::u16string_view section, std::u16string_view entry,
                                             std::u16string_view def) const
{
    return TextOf(m_values, section, entry, def);
}

bool KCRecordingProfile::GetBinary(std::u16string_view section, std::u16string_view entry,
                                   std::vector<std::uint8_t>& out) const
{
    return BytesOf(m_values, section, entry, out);
}

void KCRecordingProfile::Record(std::u16string_view section, std::u16string_view entry, KCKeyValue value)
{
    m_values.SetValue(KCProfileSectionPath(section), entry, value);
    m_writes.push_back({std::u16string(section), std::u16string(entry), std::move(value)});
}

void KCRecordingProfile::WriteInt(std::u16string_view section, std::u16string_view entry, std::int32_t value)
{
    Record(section, entry, KCKeyValue::Int(value));
}

void KCRecordingProfile::WriteString(std::u16string_view section, std::u16string_view entry,
                                     std::u16string_view value)
{
    Record(section, entry, KCKeyValue::Text(value));
}

void KCRecordingProfile::WriteBinary(std::u16string_view section, std::u16string_view entry, const void* data,
                                     std::size_t size)
{
    Record(section, entry, KCKeyValue::Bytes(data, size));
}
