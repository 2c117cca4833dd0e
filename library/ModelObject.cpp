/*
 * Holds one model object taken from JSON and replays it onto a CSLibrary. Read clears the object,
 * takes each settings field whose JSON type matches into the settings copy and marks it in taken,
 * and gathers the named members of "extkeys" and "keys". ApplyTo needs a taken "model" field.
 * Unless keysOnly, it resets the model and moves only the taken settings. Unless settingsOnly, it
 * then adds function records from "extkeys" when present, otherwise from "keys".
 */
#include "library/ModelObject.h"

#include "library/ActionIds.h"
#include "library/JsonUtil.h"

#include <algorithm>
#include <utility>

namespace
{
// Index of the "model" field; HasName tests its taken bit.
const int kNameField = FindModelField("model");

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

void CModelObject::Clear()
{
    for (std::size_t i = 0; i < MODEL_FIELD_COUNT; ++i)
    {
        // Only taken fields can differ from their defaults, so resetting just these returns
        // settings to all defaults.
        if (taken[i])
            g_modelFields[i].SetDefault(settings);
    }
    taken.reset();
    extkeys = Member::Absent;
    keys = Member::Absent;
    extkeyMembers.clear();
    keyMembers.clear();
}

namespace
{
// The members of a JSON object (in jsoncpp's order, the byte order of their names):
// taken when the value has the JSON type that take accepts.
template <typename Take>
CModelObject::Member ReadMembers(const Json::Value* object, std::vector<CModelObject::CFunctionMember>& members,
                                 Take take)
{
    // A missing member and JSON null both count as Absent; any other non-object value is Other and
    // leaves members empty.
    if (!object || object->type() == Json::nullValue)
        return CModelObject::Member::Absent;
    if (!JsonIsObject(*object))
        return CModelObject::Member::Other;
    members.reserve(object->size());
    for (auto it = object->begin(); it != object->end(); ++it)
    {
        members.emplace_back();
        CModelObject::CFunctionMember& member = members.back();
        const char* end = nullptr;
        const char* begin = it.memberName(&end);
        member.name.assign(begin, end);
        // A member whose value take refuses stays in the list with taken false, and ApplyTo skips
        // it.
        member.taken = take(*it, member.record);
    }
    return CModelObject::Member::Object;
}
} // namespace

void CModelObject::Read(const Json::Value& value)
{
    Clear();
    // A key that is missing or has another JSON type leaves taken false and the default in place.
    for (std::size_t i = 0; i < MODEL_FIELD_COUNT; ++i)
        taken[i] = g_modelFields[i].ReadValue(settings, value);
    extkeys = ReadMembers(JsonMember(value, "extkeys"), extkeyMembers, [](const Json::Value& v, CLibraryKeyData& r) {
        if (!JsonIsObject(v))
            return false;
        // Each function field is read on its own, so a missing or mistyped one keeps the record's
        // default.
        for (const CFunctionField& field : g_functionFields)
            field.ReadValue(r, v);
        return true;
    });
    keys = ReadMembers(JsonMember(value, "keys"), keyMembers,
                       [](const Json::Value& v, CLibraryKeyData& r) { return JsonAsString(v, r.m_data); });
}

void CModelObject::ResetSetting(int field)
{
    if (taken[field])
        g_modelFields[field].SetDefault(settings);
    taken[field] = false;
}

bool CModelObject::HasName() const { return taken[kNameField]; }

bool CModelObject::ApplyTo(CSLibrary& model, bool keysOnly, bool settingsOnly)
{
    // Without a taken "model" field the model is left untouched.
    if (!HasName())
        return false;
    if (!keysOnly)
    {
        // Reset comes first; the moves then overwrite only the taken settings.
        model.Reset();
        for (std::size_t i = 0; i < MODEL_FIELD_COUNT; ++i)
        {
            if (taken[i])
                g_modelFields[i].Move(model, settings);
        }
    }
    if (settingsOnly)
        return true;

    // The members in the byte order of their names, one per name, as a JSON object keeps them.
    const auto readMembers = [&model, keysOnly](std::vector<CFunctionMember>& members, bool olderKeys) {
        JsonSortMembers(members, [](const CFunctionMember& m) -> const std::string& { return m.name; });
        // Room for the existing functions, the new members, the standard ids and one per input;
        // the clamp limits the input count to 0..MAX_SWITCHER_COUNT, so 3 inputs add 3 and a
        // negative count adds 0.
        model.ReserveFunctions(model.m_functions.size() + members.size() + FUNCTION_ID_LAST_STANDARD +
                               std::clamp(model.m_inputCount, 0, MAX_SWITCHER_COUNT));
        CSLibrary::SeenIds seen;
        for (CFunctionMember& member : members)
        {
            if (!member.taken)
                continue;
            CLibraryKeyData record = std::move(member.record);
            record.m_name = JsonTextToWide(member.name.data(), member.name.data() + member.name.size());
            record.m_defined = 1;
            record.m_orig = 1;
            if (olderKeys)
            {
                // 1 + the "-" from the third character on.
                record.m_again = 1;
                if (record.m_data.size() > 2)
                    record.m_again +=
                        static_cast<int>(std::count(record.m_data.begin() + 2, record.m_data.end(), L'-'));
            }
            // Distinct member names can only give one wide name when they are not ASCII.
            model.AddReadFunction(std::move(record), keysOnly, keysOnly || !IsAscii(member.name), seen);
        }
        model.FillGeneratedSet(seen);
    };
    // "extkeys" wins over "keys"; a non-object "extkeys" still succeeds, adding no members.
    if (extkeys != Member::Absent)
    {
        std::vector<CFunctionMember> none;
        readMembers(extkeys == Member::Object ? extkeyMembers : none, false);
        return true;
    }
    if (keys != Member::Absent)
    {
        // This failure comes after the settings have already been applied to the model.
        if (keys != Member::Object || keyMembers.empty())
            return false;
        readMembers(keyMembers, true);
        return true;
    }
    return true;
}
