/*
 * Builds the key path of a section and implements the tree-backed profiles. Reads look the entry
 * up in the held tree and fall back to the default when it is absent or holds another type. Each
 * write first updates the tree, so later reads see it, and then passes the value to Store. The key
 * store profile queues what Store gets and applies the whole queue in one key store update on
 * Flush.
 */
#include "app/core/KCProfile.h"

std::u16string KCProfileSectionPath(std::u16string_view section)
{
    std::u16string p(KC_PRODUCT_KEY);
    // The empty section gives the product key itself, with no trailing backslash.
    if (!section.empty()) {
        p += u'\\';
        p += section;
    }
    return p;
}

// ---------------------------------------------------------------------------------------------

std::int32_t KCTreeProfile::GetInt(std::u16string_view section, std::u16string_view entry, std::int32_t def) const
{
    const KCKeyValue* v = m_values.Find(KCProfileSectionPath(section), entry);
    // A value of another type, such as text where a number is asked for, also yields def.
    return v && v->type == KCValueType::Int32 ? v->number : def;
}

std::u16string KCTreeProfile::GetString(std::u16string_view section, std::u16string_view entry,
                                        std::u16string_view def) const
{
    const KCKeyValue* v = m_values.Find(KCProfileSectionPath(section), entry);
    return v && v->type == KCValueType::Text ? v->text : std::u16string(def);
}

bool KCTreeProfile::GetBinary(std::u16string_view section, std::u16string_view entry,
                              std::vector<std::uint8_t>& out) const
{
    const KCKeyValue* v = m_values.Find(KCProfileSectionPath(section), entry);
    // On a missing or non-byte value, `out` keeps its previous contents.
    if (!v || v->type != KCValueType::Bytes)
        return false;
    out = v->bytes;
    return true;
}

void KCTreeProfile::Write(std::u16string_view section, std::u16string_view entry, KCKeyValue value)
{
    // The tree is updated before Store, so reads in the same run see the new value even before
    // Flush.
    m_values.SetValue(KCProfileSectionPath(section), entry, value);
    Store(section, entry, value);
}

void KCTreeProfile::WriteInt(std::u16string_view section, std::u16string_view entry, std::int32_t value)
{
    Write(section, entry, KCKeyValue::Int(value));
}

void KCTreeProfile::WriteString(std::u16string_view section, std::u16string_view entry, std::u16string_view value)
{
    Write(section, entry, KCKeyValue::Text(value));
}

void KCTreeProfile::WriteBinary(std::u16string_view section, std::u16string_view entry, const void* data,
                                std::size_t size)
{
    Write(section, entry, KCKeyValue::Bytes(data, size));
}

// ---------------------------------------------------------------------------------------------

KCKeyStoreProfile::KCKeyStoreProfile()
{
    // Reads come only from this snapshot, taken once when the profile is made.
    m_values = KCKeySnapshot(KCKeyArea::User);
}

void KCKeyStoreProfile::Store(std::u16string_view section, std::u16string_view entry, const KCKeyValue& value)
{
    m_pending.push_back({KCProfileSectionPath(section), std::u16string(entry), value});
}

int KCKeyStoreProfile::Flush()
{
    // With nothing queued, the key store is not touched at all.
    if (m_pending.empty())
        return 1;
    const int saved = KCKeyUpdate(KCKeyArea::User, [&](KCKeyTree& tree) {
        for (const Pending& p : m_pending)
            tree.SetValue(p.path, p.name, p.value);
        return true;
    });
    // The queue is cleared whatever KCKeyUpdate returned; the written values still stay in
    // m_values.
    m_pending.clear();
    return saved;
}
