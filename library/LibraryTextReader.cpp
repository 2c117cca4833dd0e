/*
 * Reads library JSON text with rapidjson's event parser straight into a CSLibraryManager, and
 * falls back to a full Json::Value parse and ReadJson when that reader declines or the parse
 * fails. CLibraryTextReader receives each event, tracks the containers it reads on a frame stack,
 * counts those it ignores in m_skip, and uses a slot set by the last key to route the next value.
 * Brand, type and model values collect in member fields; brands and types are resolved when their
 * child arrays begin or their objects end, each model is handed to ReadModel when its object ends,
 * and Finish applies the header last.
 */
#include "library/LibraryTextReader.h"

#include "library/JsonUtil.h"
#include "library/LibraryReadIndex.h"
#include "library/ModelObject.h"
#include "library/SLibraryManager.h"
#include "platform/TextEncoding.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace
{
// Numbers come as their text, converted below exactly as jsoncpp converts them.
constexpr unsigned kParseFlags =
    rapidjson::kParseValidateEncodingFlag | rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseNumbersAsStringsFlag;

// Far below jsoncpp's limit of 1,000 nested values and far above any library's 7.
constexpr std::size_t kMaxDepth = 200;

// One scalar value of the document.
struct CScalar
{
    // Kind says which member holds the value: boolean for Bool, integer for Integer, real for
    // Real, text and length for Text; OtherInteger carries no number.
    enum class Kind
    {
        Null,
        Bool,
        Integer,      // an integer in the signed 32-bit range
        OtherInteger, // an integer beyond it
        Real,
        Text,
    };
    Kind kind = Kind::Null;
    bool boolean = false;
    int integer = 0;
    double real = 0;
    // Points at the bytes rapidjson passes with the event; Text copies them before the event
    // returns.
    const char* text = nullptr;
    std::size_t length = 0;
};

locale_t CLocale()
{
    // Made once, on the first call, and kept for the process; the C locale makes strtod_l take '.'
    // as the decimal point whatever locale the program runs in.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// A number token as jsoncpp's Reader takes it: without fraction and exponent and
// within 64 bits an integer, else a real read like its stream read (strtod in the
// C locale), which fails the document when it overflows. False for that case.
bool ReadNumber(const char* token, std::size_t length, CScalar& value)
{
    const char* p = token;
    const char* const end = token + length;
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    if (std::none_of(p, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }))
    {
        // A negative integer may reach 2^63 in magnitude (INT64_MIN), a positive one UINT64_MAX.
        const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : UINT64_MAX;
        std::uint64_t magnitude = 0;
        bool fits = true;
        for (; p != end; ++p)
        {
            const unsigned digit = static_cast<unsigned>(*p - '0');
            // Stops before magnitude * 10 + digit could pass limit; for 18446744073709551616 the
            // last digit fails the test, so the token is read as the real 1.8e19.
            if (magnitude > (limit - digit) / 10)
            {
                fits = false;
                break;
            }
            magnitude = magnitude * 10 + digit;
        }
        if (fits)
        {
            // -2147483648 has magnitude 2^31 and is an Integer; 2147483648 is over INT_MAX and
            // becomes OtherInteger.
            const std::uint64_t intLimit = negative ? std::uint64_t{1} << 31 : INT_MAX;
            value.kind = magnitude <= intLimit ? CScalar::Kind::Integer : CScalar::Kind::OtherInteger;
            if (magnitude <= intLimit)
                value.integer = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                                          : static_cast<std::int64_t>(magnitude));
            return true;
        }
    }
    // The token is followed by a zero byte.
    value.kind = CScalar::Kind::Real;
    value.real = strtod_l(token, nullptr, CLocale());
    // A token such as 1e400 gives infinity and returns false, which RawNumber turns into a
    // decline.
    return !std::isinf(value.real);
}

// Whether the UTF-8 of a string holds a surrogate: only an escape of a lone
// surrogate puts one there (the source bytes are validated), and jsoncpp reads
// such an escape as U+FFFD.
bool HasSurrogate(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i + 1 < length; ++i)
    {
        // U+D800 to U+DFFF encode in UTF-8 as 0xED then 0xA0 to 0xBF, while other 0xED sequences
        // have a second byte below 0xA0; a string under two bytes never enters the loop.
        if (static_cast<unsigned char>(text[i]) == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            return true;
    }
    return false;
}

bool IsAscii(const char* text, std::size_t length)
{
    // The fast path of Text: ASCII bytes are widened one to one without JsonTextToWide.
    return std::all_of(text, text + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
} // namespace

// The SAX handler: follows the document's structure with a stack of frames and
// builds brands, types and models as their objects end, through the same steps
// as CSLibraryManager::ReadJson. A brand is looked up when its "deviceTypes"
// begin, a type when its "models" begin; a key of either met again after that
// would change what was built, and declines the text.
class CLibraryTextReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CLibraryTextReader>
{
public:
    // m_scope is declared after m_library, so it is built from the bound library and gives it a
    // read index for as long as this reader lives, unless the library already had one; sourceName
    // is held by reference and must outlive the reader.
    CLibraryTextReader(CSLibraryManager& library, const std::wstring& sourceName)
        : m_library(library), m_sourceName(sourceName), m_scope(library)
    {
    }

    // The library header, after a parse that did not decline; false when the
    // document has no string "libraryName" (the library is then to stay empty).
    bool Finish();

    // Set by Decline, which also returns false and so stops rapidjson; a declined text reaches the
    // caller like a failed parse and goes to the fallback.
    bool m_declined = false;

    // rapidjson's events
    bool Null() { return Scalar(CScalar()); }
    bool Bool(bool b)
    {
        CScalar value;
        value.kind = CScalar::Kind::Bool;
        value.boolean = b;
        return Scalar(value);
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        // Also where the value is not read: jsoncpp fails the whole document on it.
        CScalar value;
        if (!ReadNumber(text, length, value))
            return Decline();
        return Scalar(value);
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        CScalar value;
        value.kind = CScalar::Kind::Text;
        value.text = text;
        value.length = length;
        return Scalar(value);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool);
    bool StartObject();
    bool EndObject(rapidjson::SizeType) { return End(); }
    bool StartArray();
    bool EndArray(rapidjson::SizeType) { return End(); }

private:
    // One frame per container the reader enters; every other container, with all inside it, is
    // counted in m_skip instead.
    enum class Frame : unsigned char
    {
        Root,
        Libraries,
        Brand,
        DeviceTypes,
        Type,
        Models,
        Model,
        Extkeys,
        Function,
        Keys,
    };

    // What the next value of the innermost object is.
    enum class Slot : unsigned char
    {
        None,
        LibraryName,
        LibraryType,
        LibraryFormat,
        Libraries,
        BrandName,
        BrandExpand,
        DeviceTypes,
        TypeName,
        TypeId,
        CategoryName,
        TypeExpand,
        Models,
        Setting,  // m_field into g_modelFields
        Extkeys,
        Keys,
        Member,   // m_memberName of "extkeys" or "keys"
        Function, // m_field into g_functionFields
    };

    // A text of the document, or absent (missing, or of another type).
    struct CText
    {
        bool present = false;
        std::wstring text;
    };

    bool Decline()
    {
        m_declined = true;
        return false;
    }
    bool Text(const CScalar& value, CText& out);
    bool Scalar(const CScalar& value);
    bool Push(Frame frame);
    bool Skip();
    bool End();
    void ResolveBrand();
    void ResolveType();
    void FinishModel();
    CLibraryKeyData& Record() { return m_model.extkeyMembers.back().record; }

    CSLibraryManager& m_library;
    const std::wstring& m_sourceName;
    const CSLibraryManager::CReadScope m_scope;
    std::vector<Frame> m_frames;
    std::size_t m_skip = 0; // depth inside a value that is not read
    // Set by Key and cleared by every value event, so a value only lands where the key right
    // before it pointed; array elements have no key and are routed by the frame.
    Slot m_slot = Slot::None;
    // Index into g_modelFields or g_functionFields, meaningful only while m_slot is Setting or
    // Function.
    int m_field = -1;
    // Kept as UTF-8 bytes because the key text is valid only during Key; Scalar, StartObject and
    // StartArray name the member with it.
    std::string m_memberName;

    CText m_libraryName;
    CText m_libraryType;
    CText m_libraryFormat;
    bool m_librariesSeen = false;

    // The brand object being read.
    CText m_brandName;
    int m_brandExpand = -1; // -1 absent, else the boolean
    // Set when the brand's deviceTypes array begins; after that a further brand or deviceTypes key
    // declines.
    bool m_brandTypesSeen = false;
    bool m_brandResolved = false;
    // True only when FindOrAddBrand grew m_brands, so expand reaches a brand this read created and
    // not one found already.
    bool m_brandCreated = false;
    // Null when the brand object has no text brand; its deviceTypes array is then skipped.
    CSLibraryBrand* m_brand = nullptr;

    // The device-type object being read.
    CText m_typeName;
    // 0 when dtid is absent or not a signed 32-bit integer.
    int m_typeId = 0;
    CText m_categoryName;
    int m_typeExpand = -1;
    bool m_typeModelsSeen = false;
    bool m_typeResolved = false;
    // Null when the type has no text dtype; its models array is then skipped.
    CSLibraryType* m_type = nullptr;

    // Reused for every model: cleared when a model object starts and applied when it ends.
    CModelObject m_model;
};

bool CLibraryTextReader::Text(const CScalar& value, CText& out)
{
    // Cleared first, so a later value that is not text makes the field absent and the last of
    // repeated keys wins.
    out.present = false;
    if (value.kind != CScalar::Kind::Text)
        return true;
    // A two-byte character such as é goes through JsonTextToWide; an escape of a lone surrogate
    // declines so the fallback decides.
    if (IsAscii(value.text, value.length))
        out.text.assign(value.text, value.text + value.length);
    else if (HasSurrogate(value.text, value.length))
        return Decline();
    else
        out.text = JsonTextToWide(value.text, value.text + value.length);
    out.present = true;
    return true;
}

bool CLibraryTextReader::Key(const char* text, rapidjson::SizeType length, bool)
{
    if (m_skip > 0)
        return true;
    const std::string_view key(text, length);
    // Every key starts with no slot, so the value of a key not named below is ignored.
    m_slot = Slot::None;
    switch (m_frames.back())
    {
    case Frame::Root:
        if (key == "libraryName")
        {
            m_slot = Slot::LibraryName;
            m_libraryName.present = false;
        }
        else if (key == "libraryType")
        {
            m_slot = Slot::LibraryType;
            m_libraryType.present = false;
        }
        else if (key == "libraryFormat")
        {
            m_slot = Slot::LibraryFormat;
            m_libraryFormat.present = false;
        }
        else if (key == "libraries")
        {
            // Brands were already built from the first libraries array.
            if (m_librariesSeen)
                return Decline();
            m_slot = Slot::Libraries;
        }
        break;
    case Frame::Brand:
        if (key == "brand" || key == "deviceTypes")
        {
            if (m_brandTypesSeen)
                return Decline();
            m_slot = key == "brand" ? Slot::BrandName : Slot::DeviceTypes;
            if (m_slot == Slot::BrandName)
                m_brandName.present = false;
        }
        else if (key == "expand")
        {
            m_slot = Slot::BrandExpand;
            m_brandExpand = -1;
        }
        break;
    case Frame::Type:
        if (key == "dtype" || key == "dtid" || key == "dtn" || key == "expand" || key == "models")
        {
            if (m_typeModelsSeen)
                return Decline();
            if (key == "dtype")
            {
                m_slot = Slot::TypeName;
                m_typeName.present = false;
            }
            else if (key == "dtid")
            {
                m_slot = Slot::TypeId;
                m_typeId = 0;
            }
            else if (key == "dtn")
            {
                m_slot = Slot::CategoryName;
                m_categoryName.present = false;
            }
            else if (key == "expand")
            {
                m_slot = Slot::TypeExpand;
                m_typeExpand = -1;
            }
            else
                m_slot = Slot::Models;
        }
        break;
    case Frame::Model:
        m_field = FindModelField(key);
        if (m_field >= 0)
        {
            m_slot = Slot::Setting;
            // Resetting first makes the last of repeated keys decide, and a value no field takes
            // leaves the setting reset.
            m_model.ResetSetting(m_field);
        }
        else if (key == "extkeys")
        {
            m_slot = Slot::Extkeys;
            m_model.extkeys = CModelObject::Member::Absent;
            // A repeated extkeys key replaces the members an earlier one gave.
            m_model.extkeyMembers.clear();
        }
        else if (key == "keys")
        {
            m_slot = Slot::Keys;
            m_model.keys = CModelObject::Member::Absent;
            m_model.keyMembers.clear();
        }
        break;
    case Frame::Extkeys:
    case Frame::Keys:
        // Member names follow Text's surrogate rule; ASCII is tested first as the cheap case.
        if (!IsAscii(text, length) && HasSurrogate(text, length))
            return Decline();
        // The name stays in UTF-8 and is copied onto the member made for its value.
        m_memberName.assign(text, length);
        m_slot = Slot::Member;
        break;
    case Frame::Function:
        m_field = FindFunctionField(key);
        if (m_field >= 0)
        {
            m_slot = Slot::Function;
            // Record is the function StartObject just added in the Extkeys frame; its field is
            // reset before the value, so a value the field refuses leaves the default.
            g_functionFields[m_field].SetDefault(Record());
        }
        break;
    default:
        break;
    }
    return true;
}

bool CLibraryTextReader::Scalar(const CScalar& value)
{
    if (m_skip > 0)
        return true;
    const Slot slot = m_slot;
    m_slot = Slot::None;
    // A root that is not an object has no "libraryName"; jsoncpp takes a number
    // token by rules of its own and may refuse the text, so it decides.
    if (m_frames.empty())
        return Decline();
    switch (slot)
    {
    case Slot::LibraryName: return Text(value, m_libraryName);
    case Slot::LibraryType: return Text(value, m_libraryType);
    case Slot::LibraryFormat: return Text(value, m_libraryFormat);
    case Slot::BrandName: return Text(value, m_brandName);
    case Slot::TypeName: return Text(value, m_typeName);
    case Slot::CategoryName: return Text(value, m_categoryName);
    case Slot::BrandExpand:
    case Slot::TypeExpand:
        // A non-boolean value leaves the -1 that Key set.
        if (value.kind == CScalar::Kind::Bool)
            (slot == Slot::BrandExpand ? m_brandExpand : m_typeExpand) = value.boolean ? 1 : 0;
        return true;
    case Slot::TypeId:
        // A real or an integer beyond 32 bits leaves 0.
        if (value.kind == CScalar::Kind::Integer)
            m_typeId = value.integer;
        return true;
    case Slot::Setting:
    case Slot::Function:
    {
        // Only text, 32-bit integer and real values are offered to a field; null, boolean and
        // OtherInteger leave the reset value.
        bool taken = false;
        if (value.kind == CScalar::Kind::Text)
        {
            CText text;
            if (!Text(value, text))
                return false;
            taken = slot == Slot::Setting ? g_modelFields[m_field].TakeText(m_model.settings, std::move(text.text))
                                          : g_functionFields[m_field].TakeText(Record(), std::move(text.text));
        }
        else if (value.kind == CScalar::Kind::Integer)
            taken = slot == Slot::Setting ? g_modelFields[m_field].TakeInteger(m_model.settings, value.integer)
                                          : g_functionFields[m_field].TakeInteger(Record(), value.integer);
        else if (value.kind == CScalar::Kind::Real)
            taken = slot == Slot::Setting ? g_modelFields[m_field].TakeReal(m_model.settings, value.real)
                                          : g_functionFields[m_field].TakeReal(Record(), value.real);
        // Functions keep no per-field taken flags; only model settings record which fields a value
        // reached.
        if (taken && slot == Slot::Setting)
            m_model.taken[m_field] = true;
        return true;
    }
    case Slot::Extkeys:
        // extkeys given as a scalar: null counts as absent, any other scalar as Other.
        m_model.extkeys = value.kind == CScalar::Kind::Null ? CModelObject::Member::Absent : CModelObject::Member::Other;
        return true;
    case Slot::Keys:
        m_model.keys = value.kind == CScalar::Kind::Null ? CModelObject::Member::Absent : CModelObject::Member::Other;
        return true;
    case Slot::Member:
    {
        // A member with a scalar value is still listed; only a text member of keys becomes data,
        // so "power": "0A1B" gives a taken member whose m_data is 0A1B, while any scalar under
        // extkeys stays untaken.
        const bool isKeys = m_frames.back() == Frame::Keys;
        auto& members = isKeys ? m_model.keyMembers : m_model.extkeyMembers;
        members.emplace_back();
        members.back().name = m_memberName;
        if (isKeys && value.kind == CScalar::Kind::Text)
        {
            CText data;
            if (!Text(value, data))
                return false;
            members.back().taken = true;
            members.back().record.m_data = std::move(data.text);
        }
        return true;
    }
    default:
        return true;
    }
}

bool CLibraryTextReader::Push(Frame frame)
{
    // Open frames and skipped levels count alike; at 200 the text is declined instead of parsed
    // deeper.
    if (m_frames.size() + m_skip >= kMaxDepth)
        return Decline();
    m_frames.push_back(frame);
    return true;
}

bool CLibraryTextReader::Skip()
{
    if (m_frames.size() + m_skip >= kMaxDepth)
        return Decline();
    ++m_skip;
    return true;
}

bool CLibraryTextReader::StartObject()
{
    if (m_skip > 0)
        return Skip();
    const Slot slot = m_slot;
    m_slot = Slot::None;
    // The root object; a root array is declined in StartArray.
    if (m_frames.empty())
        return Push(Frame::Root);
    switch (m_frames.back())
    {
    case Frame::Libraries:
        // Each brand object starts with none of the previous brand's fields.
        m_brandName.present = false;
        m_brandExpand = -1;
        m_brandTypesSeen = false;
        m_brandResolved = false;
        m_brandCreated = false;
        m_brand = nullptr;
        return Push(Frame::Brand);
    case Frame::DeviceTypes:
        m_typeName.present = false;
        m_typeId = 0;
        m_categoryName.present = false;
        m_typeExpand = -1;
        m_typeModelsSeen = false;
        m_typeResolved = false;
        m_type = nullptr;
        return Push(Frame::Type);
    case Frame::Models:
        m_model.Clear();
        return Push(Frame::Model);
    case Frame::Model:
        // Only an object given as extkeys or keys is entered; an object under any other model key
        // is skipped.
        if (slot == Slot::Extkeys)
        {
            m_model.extkeys = CModelObject::Member::Object;
            return Push(Frame::Extkeys);
        }
        if (slot == Slot::Keys)
        {
            m_model.keys = CModelObject::Member::Object;
            return Push(Frame::Keys);
        }
        return Skip();
    case Frame::Extkeys:
        // Each object member of extkeys becomes a function record marked taken, whose fields Key
        // and Scalar then fill.
        m_model.extkeyMembers.emplace_back();
        m_model.extkeyMembers.back().name = m_memberName;
        m_model.extkeyMembers.back().taken = true;
        return Push(Frame::Function);
    case Frame::Keys:
        // An object member of keys is listed untaken and its contents ignored.
        m_model.keyMembers.emplace_back();
        m_model.keyMembers.back().name = m_memberName;
        return Skip();
    default:
        // For example an object under an unknown root key, or as the value of a brand or type
        // field.
        return Skip();
    }
}

bool CLibraryTextReader::StartArray()
{
    if (m_skip > 0)
        return Skip();
    const Slot slot = m_slot;
    m_slot = Slot::None;
    // A root array has no libraryName.
    if (m_frames.empty())
        return Decline();
    switch (slot)
    {
    case Slot::Libraries:
        m_librariesSeen = true;
        return Push(Frame::Libraries);
    case Slot::DeviceTypes:
        m_brandTypesSeen = true;
        // The brand is fixed here, before its types are read, from the keys seen so far.
        ResolveBrand();
        return m_brand ? Push(Frame::DeviceTypes) : Skip();
    case Slot::Models:
        m_typeModelsSeen = true;
        // The type is likewise fixed before its models; it uses m_brand, which is set because a
        // Type frame only sits inside a pushed DeviceTypes frame.
        ResolveType();
        return m_type ? Push(Frame::Models) : Skip();
    case Slot::Extkeys:
        // An array for extkeys or keys counts as Other and its contents are not read.
        m_model.extkeys = CModelObject::Member::Other;
        return Skip();
    case Slot::Keys:
        m_model.keys = CModelObject::Member::Other;
        return Skip();
    case Slot::Member:
    {
        // An array member is listed but untaken.
        auto& members = m_frames.back() == Frame::Keys ? m_model.keyMembers : m_model.extkeyMembers;
        members.emplace_back();
        members.back().name = m_memberName;
        return Skip();
    }
    default:
        return Skip();
    }
}

bool CLibraryTextReader::End()
{
    // Closing a skipped container only unwinds the skip count; the frames stay.
    if (m_skip > 0)
    {
        --m_skip;
        return true;
    }
    m_slot = Slot::None;
    const Frame frame = m_frames.back();
    m_frames.pop_back();
    switch (frame)
    {
    case Frame::Brand:
        // A brand without a deviceTypes array is resolved here, so it is still found or added.
        if (!m_brandResolved)
            ResolveBrand();
        // expand is applied after resolving, so its place among the brand's keys does not matter.
        if (m_brandCreated && m_brandExpand >= 0)
            m_brand->m_expand = m_brandExpand != 0;
        break;
    case Frame::Type:
        // A type without a models array is resolved here with the keys it had.
        if (!m_typeResolved)
            ResolveType();
        break;
    case Frame::Model:
        FinishModel();
        break;
    default:
        break;
    }
    return true;
}

void CLibraryTextReader::ResolveBrand()
{
    m_brandResolved = true;
    // Marked resolved even without a name, so End does not try again; m_brand stays null.
    if (!m_brandName.present)
        return;
    // Comparing the count tells a brand FindOrAddBrand added from one it found.
    const std::size_t before = m_library.m_brands.size();
    m_brand = m_library.FindOrAddBrand(m_brandName.text, nullptr);
    m_brandCreated = m_library.m_brands.size() != before;
}

void CLibraryTextReader::ResolveType()
{
    m_typeResolved = true;
    if (!m_typeName.present)
        return;
    // expand is passed only when the key gave a boolean; true is stored as m_typeExpand 1.
    const bool expand = m_typeExpand > 0;
    m_type = m_library.ReadType(m_brand, m_typeName.text, m_typeId,
                                m_categoryName.present ? m_categoryName.text : std::wstring(),
                                m_typeExpand >= 0 ? &expand : nullptr);
}

void CLibraryTextReader::FinishModel()
{
    // A model object without a name is dropped.
    if (!m_model.HasName())
        return;
    // ReadModel calls back with the model to fill and a keysOnly flag, which ApplyTo receives as
    // is.
    m_library.ReadModel(m_brand, m_type, m_model.settings.m_name, m_sourceName, false,
                        [this](CSLibrary& model, bool keysOnly) { m_model.ApplyTo(model, keysOnly, false); });
}

bool CLibraryTextReader::Finish()
{
    // No text libraryName: the caller discards everything built during the parse.
    if (!m_libraryName.present)
        return false;
    m_library.m_name = m_libraryName.text;
    if (m_libraryType.present)
    {
        const int row = LookupLibraryType(m_libraryType.text);
        // An unknown type name leaves the library's current value.
        if (row >= 0)
            m_library.m_libraryType = row;
    }
    if (m_libraryFormat.present)
    {
        const int row = LookupLibraryFormat(m_libraryFormat.text);
        if (row >= 0)
            m_library.m_libraryFormat = row;
    }
    // The header was not known while the models were adopted.
    for (const auto& model : m_library.m_models)
        model->m_control = m_library.m_libraryType;
    return true;
}

std::unique_ptr<CSLibraryManager> ReadLibraryTextDirect(std::string_view text, const std::wstring& sourceName,
                                                        void* owner)
{
    // Only text before the first zero byte is parsed, the same cut the fallback makes; the
    // stop-when-done flag ignores anything after the root value.
    text = text.substr(0, text.find('\0'));
    auto library = std::make_unique<CSLibraryManager>(owner);
    CLibraryTextReader reader(*library, sourceName);
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader parser;
    // A parse error and a decline both return null, so ReadLibraryText falls back.
    if (parser.Parse<kParseFlags>(stream, reader).IsError() || reader.m_declined)
        return nullptr;
    // A document without libraryName yields a new, empty library rather than null, so no fallback
    // runs for it.
    if (!reader.Finish())
        return std::make_unique<CSLibraryManager>(owner);
    return library;
}

std::unique_ptr<CSLibraryManager> ReadLibraryText(std::string_view text, const std::wstring& sourceName, void* owner)
{
    // The direct result is used whenever there is one, the empty library included.
    if (std::unique_ptr<CSLibraryManager> library = ReadLibraryTextDirect(text, sourceName, owner))
        return library;
    Json::Value root;
    // Text the fallback parser refuses too yields null.
    if (!JsonParse(std::string(text.substr(0, text.find('\0'))), root))
        return nullptr;
    auto library = std::make_unique<CSLibraryManager>(owner);
    library->ReadJson(root, sourceName, false, false);
    return library;
}
