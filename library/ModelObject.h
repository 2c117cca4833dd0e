#pragma once

// A model object of the library JSON as the model reader takes it: the settings
// it carries with exactly their JSON types, and the members of its "extkeys" (or
// older "keys"). A reader of JSON text fills one while parsing; ApplyTo then does
// to a model what CSLibrary::ReadJson does with the same object.

#include "library/ModelFields.h"
#include "library/SLibrary.h"

#include <json/value.h>

#include <bitset>
#include <string>
#include <vector>

struct CModelObject
{
    // How "extkeys" or "keys" stands in the object.
    enum class Member
    {
        Absent, // missing or null
        Object,
        Other, // a value of another type
    };

    // One member of "extkeys" (taken when its value is an object, whose fields
    // record holds) or of "keys" (taken when its value is a string, in m_data).
    struct CFunctionMember
    {
        std::string name; // the member name as JSON carries it
        bool taken = false;
        CLibraryKeyData record;
    };

    // Back to an object without members.
    void Clear();
    // Takes the model object value (of any JSON type) as the text reader would take its text.
    void Read(const Json::Value& value);

    // A settings member (index into g_modelFields) met again: it counts as absent
    // until a value of its type follows, so the last of duplicate keys wins.
    void ResetSetting(int field);
    bool HasName() const;

    // Does to model what CSLibrary::ReadJson(value, 0, keysOnly, settingsOnly)
    // does with this object as value, and the same result. Consumes the settings
    // and the function members.
    bool ApplyTo(CSLibrary& model, bool keysOnly, bool settingsOnly);

    CSLibrary settings; // the settings taken; the others hold their defaults
    std::bitset<MODEL_FIELD_COUNT> taken;
    Member extkeys = Member::Absent;
    Member keys = Member::Absent;
    std::vector<CFunctionMember> extkeyMembers;
    std::vector<CFunctionMember> keyMembers;
};
