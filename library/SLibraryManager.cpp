/*
 * Owns a library's brands, types and models through shared pointers and keeps both entries of each
 * brand–type pair, the brand's and the type's, listing the same models. Reading JSON (ReadJson)
 * and copying another library (CopyAsRead) share one path, FindOrAddBrand, ReadType,
 * FindOrAddType, ReadModel and AdoptModel, which look names up through m_readIndex when it is set
 * and by linear search otherwise. Writing builds either a Json::Value or the same layout as text.
 * Snapshots from TakeSkeleton share the models, so ModelForEdit copies a shared model before it is
 * changed, and RestoreSkeleton relinks a snapshot's objects.
 */
#include "library/SLibraryManager.h"

#include "library/JsonUtil.h"
#include "library/LibraryReadIndex.h"
#include "library/TypeNameMigration.h"
#include "library/UniqueName.h"

#include <algorithm>
#include <ctime>
#include <unordered_map>

namespace
{
const std::wstring& CategoryName(int typeId)
{
    // The static empty string keeps the returned reference valid for typeIds that name no category
    // row.
    static const std::wstring none;
    const CDeviceCategory* category = DeviceCategoryAt(typeId);
    return category ? category->m_name : none;
}

int LibraryFormatIndex(int format)
{
    // Formats outside [0, LIBRARY_FORMAT_COUNT) fall back to LIBRARY_FORMAT_MG, so the format
    // table is indexed in range wherever this is used; for example -1 gives LIBRARY_FORMAT_MG.
    return format >= 0 && format < LIBRARY_FORMAT_COUNT ? format : LIBRARY_FORMAT_MG;
}

template <typename List, typename T>
void EraseOwned(List& list, const T* object)
{
    // Drops only the first owning pointer to object; releasing it destroys the object only when no
    // other owner shares it. Nothing happens when the list does not hold it.
    const auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
    if (it != list.end())
        list.erase(it);
}

template <typename T>
void ErasePointer(std::vector<T*>& list, const T* object)
{
    // Removes only the first listed pointer; the object itself is not touched.
    const auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end())
        list.erase(it);
}
} // namespace

CSLibraryManager::CSLibraryManager(void* owner) : m_pOwner(owner) {}

CSLibraryManager::~CSLibraryManager() { Clear(); }

int CSLibraryManager::LookupDeviceTypeId(const std::wstring& name)
{
    // A category name wins over an alias; a name that neither table knows gives 0, the ID
    // ResolveType also treats as missing.
    const int category = LookupDeviceCategory(name);
    if (category >= 0)
        return category;
    const int alias = LookupDeviceTypeAlias(name);
    return alias >= 0 ? alias : 0;
}

int CSLibraryManager::FindBrand(const std::wstring& name) const
{
    for (std::size_t i = 0; i < m_brands.size(); ++i)
    {
        if (m_brands[i]->m_name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int CSLibraryManager::FindType(const std::wstring& name) const
{
    for (std::size_t i = 0; i < m_types.size(); ++i)
    {
        if (m_types[i]->m_name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int CSLibraryManager::FindModel(const std::wstring& name) const
{
    for (std::size_t i = 0; i < m_models.size(); ++i)
    {
        if (m_models[i]->m_name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int CSLibraryManager::IndexOfModel(const CSLibrary* model) const
{
    for (std::size_t i = 0; i < m_models.size(); ++i)
    {
        if (m_models[i].get() == model)
            return static_cast<int>(i);
    }
    return -1;
}

void CSLibraryManager::Clear()
{
    m_name.clear();
    m_spareText.clear();
    m_rootItem = 0;
    m_libraryType = LIBRARY_TYPE_TCP;
    m_libraryFormat = LIBRARY_FORMAT_MG;
    m_pSelected = nullptr;
    m_selectedKind = 0;
    // Brands and types can outlive these lists through other shared owners, so their links are
    // cleared before the lists drop them.
    UnlinkAll();
    m_brands.clear();
    m_types.clear();
    m_models.clear();
}

void CSLibraryManager::UnlinkAll()
{
    // Brands and types that the undo history keeps beyond the library point at nothing.
    for (const auto& brand : m_brands)
    {
        brand->m_types.clear();
        brand->m_entries.clear();
    }
    for (const auto& type : m_types)
    {
        type->m_brands.clear();
        type->m_entries.clear();
    }
}

// --- Unique names -------------------------------------------------------------------

std::wstring CSLibraryManager::MakeUniqueBrandName(const std::wstring& name) const
{
    // Each candidate is tested with a linear FindBrand over the library's brands.
    return MakeUniqueName(name, [this](const std::wstring& candidate) { return FindBrand(candidate) >= 0; });
}

std::wstring CSLibraryManager::MakeUniqueTypeName(const std::wstring& name) const
{
    return MakeUniqueName(name, [this](const std::wstring& candidate) { return FindType(candidate) >= 0; });
}

std::wstring CSLibraryManager::MakeUniqueModelName(const std::wstring& name) const
{
    // While a read is in progress the read index answers name lookups instead of a scan of
    // m_models.
    if (m_readIndex)
        return m_readIndex->MakeUniqueModelName(name);
    return MakeUniqueName(name, [this](const std::wstring& candidate) { return FindModel(candidate) >= 0; });
}

// --- Creating and deleting ------------------------------------------------------------

CSLibrary* CSLibraryManager::CreateModel(const std::wstring& brandName, const std::wstring& typeName,
                                         const std::wstring& modelName)
{
    // Brand and type are found by name or made; the type ID from LookupDeviceTypeId only matters
    // when the type is new. The model gets a library-wide unique name and an empty source name.
    CSLibraryBrand* brand = FindOrAddBrand(brandName, nullptr);
    CSLibraryType* type = FindOrAddType(brand, typeName, LookupDeviceTypeId(typeName), nullptr);
    auto created = std::make_unique<CSLibrary>();
    created->m_name = MakeUniqueModelName(modelName);
    return AdoptModel(std::move(created), brand, type, brand->GetEntry(type), std::wstring());
}

// Only the library's owning pointer goes; entries that still list the type are left as they are.
void CSLibraryManager::RemoveType(CSLibraryType* type) { EraseOwned(m_types, type); }

void CSLibraryManager::DetachTypeFromBrand(const CSLibraryBrand* brand, CSLibraryType* type)
{
    // Removes the pair from the type's side only; the caller handles the brand's side. A type left
    // with no brand leaves the library.
    const int i = type->IndexOfBrand(brand);
    if (i >= 0)
    {
        type->m_entries.erase(type->m_entries.begin() + i);
        type->m_brands.erase(type->m_brands.begin() + i);
    }
    if (type->m_brands.empty())
        RemoveType(type);
}

bool CSLibraryManager::DeleteBrand(CSLibraryBrand* brand)
{
    const auto owned = std::find_if(m_brands.begin(), m_brands.end(), [brand](const auto& p) { return p.get() == brand; });
    // False for null or for a brand this library does not own.
    if (!brand || owned == m_brands.end())
        return false;
    // Every model of every pair of the brand is released from the library first; the entries only
    // list them.
    for (const auto& entry : brand->m_entries)
    {
        for (CSLibrary* model : entry->m_models)
            EraseOwned(m_models, model);
    }
    brand->m_entries.clear();
    for (CSLibraryType* type : brand->m_types)
        DetachTypeFromBrand(brand, type);
    brand->m_types.clear();
    // Erasing the owning pointer destroys the brand unless another owner shares it.
    m_brands.erase(owned);
    return true;
}

bool CSLibraryManager::RemoveTypeFromBrand(CSLibraryBrand* brand, CSLibraryType* type)
{
    const auto owned = [brand](const auto& p) { return p.get() == brand; };
    if (!brand || !type || std::none_of(m_brands.begin(), m_brands.end(), owned))
        return false;
    // True also when there is nothing to remove: a brand with no types or one that does not list
    // this type.
    if (brand->m_types.empty())
        return true;
    const int i = brand->IndexOfType(type);
    if (i < 0)
        return true;
    for (CSLibrary* model : brand->m_entries[i]->m_models)
        EraseOwned(m_models, model);
    // The type's side goes first, which may remove the type from the library; the brand's side is
    // then erased at the same index i, without touching the type.
    DetachTypeFromBrand(brand, type);
    brand->m_entries.erase(brand->m_entries.begin() + i);
    brand->m_types.erase(brand->m_types.begin() + i);
    return true;
}

bool CSLibraryManager::DeleteModel(CSLibrary* model)
{
    if (!model || IndexOfModel(model) < 0)
        return false;
    CSLibraryBrand* brand = model->m_pBrand;
    CSLibraryType* type = model->m_pType;
    // A model with no brand or type is only released from m_models.
    const int i = brand && type ? brand->IndexOfType(type) : -1;
    if (i >= 0)
    {
        CSLibraryEntry* brandEntry = brand->m_entries[i].get();
        ErasePointer(brandEntry->m_models, model);
        const int j = type->IndexOfBrand(brand);
        // Both entries of a pair list the same models, so the brand entry's emptiness decides
        // whether the whole pair goes on both sides.
        if (!brandEntry->m_models.empty())
        {
            if (j >= 0)
                ErasePointer(type->m_entries[j]->m_models, model);
        }
        else
        {
            brand->m_entries.erase(brand->m_entries.begin() + i);
            brand->m_types.erase(brand->m_types.begin() + i);
            if (j >= 0)
            {
                type->m_entries.erase(type->m_entries.begin() + j);
                type->m_brands.erase(type->m_brands.begin() + j);
            }
        }
    }
    EraseOwned(m_models, model);
    return true;
}

CSLibrary* CSLibraryManager::ModelForEdit(CSLibrary* model) { return ModelForEditAt(model, IndexOfModel(model)); }

CSLibrary* CSLibraryManager::ModelForEditAt(CSLibrary* model, int i)
{
    // In place when the library's pointer is the only owner or the model is not owned (i < 0).
    // With a second owner, for example after TakeSkeleton (use_count 2), a Duplicate replaces it
    // in m_models and in every entry of its brand and type, so the other holder keeps the
    // unchanged original.
    if (i < 0 || m_models[i].use_count() == 1)
        return model;
    std::shared_ptr<CSLibrary> copy(model->Duplicate());
    // Duplicate leaves brand and type null, so they are taken from the original.
    copy->m_pBrand = model->m_pBrand;
    copy->m_pType = model->m_pType;
    const auto relink = [model, &copy](std::vector<std::unique_ptr<CSLibraryEntry>>& entries) {
        for (const auto& entry : entries)
            std::replace(entry->m_models.begin(), entry->m_models.end(), model, copy.get());
    };
    if (model->m_pBrand)
        relink(model->m_pBrand->m_entries);
    if (model->m_pType)
        relink(model->m_pType->m_entries);
    // A selection that pointed at the original follows to the copy.
    if (m_pSelected == model)
        m_pSelected = copy.get();
    m_models[i] = std::move(copy);
    return m_models[i].get();
}

namespace
{
template <typename T>
std::shared_ptr<T> FindShared(const std::vector<std::shared_ptr<T>>& list, const T* object)
{
    // Null for a null object or one the list does not hold; otherwise a further owner of it, found
    // by linear scan.
    if (!object)
        return nullptr;
    for (const auto& p : list)
    {
        if (p.get() == object)
            return p;
    }
    return nullptr;
}
} // namespace

std::shared_ptr<CSLibrary> CSLibraryManager::SharedModel(const CSLibrary* model) const
{
    return FindShared(m_models, model);
}

std::shared_ptr<CSLibraryBrand> CSLibraryManager::SharedBrand(const CSLibraryBrand* brand) const
{
    return FindShared(m_brands, brand);
}

std::shared_ptr<CSLibraryType> CSLibraryManager::SharedType(const CSLibraryType* type) const
{
    return FindShared(m_types, type);
}

void CSLibraryManager::SetExpandAll(bool expand)
{
    for (const auto& brand : m_brands)
        brand->SetExpand(expand);
    for (const auto& type : m_types)
        type->SetExpand(expand);
}

void CSLibraryManager::StampDate()
{
    // tm_year (years since 1900) and tm_mon (0 for the first month) are stored as they are;
    // GetDateText adds the offsets back. Every model gets the same stamp.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (const auto& model : m_models)
    {
        model->m_year = local.tm_year;
        model->m_month = local.tm_mon;
        model->m_day = local.tm_mday;
    }
}

std::wstring CSLibraryManager::GetDateText(const std::wstring& sourceName) const
{
    const CSLibrary* chosen = nullptr;
    for (const auto& model : m_models)
    {
        // The first model of that source gives the date; an empty sourceName takes the first model
        // of the library.
        if (sourceName.empty() || model->m_sourceName == sourceName)
        {
            chosen = model.get();
            break;
        }
    }
    // m_year 0 is taken as never stamped, so the text is empty.
    if (!chosen || chosen->m_year == 0)
        return std::wstring();
    // Written month first (1-based), then day, then the full year, separated by dots.
    return std::to_wstring(chosen->m_month + 1) + L"." + std::to_wstring(chosen->m_day) + L"." +
           std::to_wstring(chosen->m_year + 1900);
}

// --- Clone and copy ---------------------------------------------------------------

std::unique_ptr<CSLibraryManager> CSLibraryManager::Clone()
{
    // The source is stamped first, as a write would do before the text is read back.
    StampDate();
    auto clone = std::make_unique<CSLibraryManager>(m_pOwner);
    clone->CopyAsRead(*this);
    return clone;
}

bool CSLibraryManager::CopyFrom(const CSLibraryManager* source)
{
    if (!source)
        return false;
    if (source == this)
    {
        // CopyAsRead begins with Clear, which would empty the source too, so a self-copy goes
        // through a snapshot.
        const std::unique_ptr<CSLibraryManager> snapshot = Clone();
        return CopyFrom(snapshot.get());
    }
    CopyAsRead(*source);
    StampDate();
    return true;
}

// The JSON round trip of Clone and CopyFrom (all models, header always written,
// read back without merge) done directly on the objects: the same reading steps
// are fed with what the writer would have written.
void CSLibraryManager::CopyAsRead(const CSLibraryManager& source)
{
    Clear();
    // JsonRoundTrip gives the text a name has after being written to JSON and read back.
    m_name = JsonRoundTrip(source.m_name);
    // The writers always put the TCP row under "libraryType", so reading back always yields it.
    m_libraryType = LIBRARY_TYPE_TCP;
    m_libraryFormat = LibraryFormatIndex(source.m_libraryFormat);
    m_models.reserve(source.m_models.size());
    const CReadScope scope(*this);
    for (const auto& sourceBrand : source.m_brands)
    {
        const auto hasModels = [](const auto& entry) { return !entry->m_models.empty(); };
        // Brands without any model are skipped, as the writers leave them out.
        if (std::none_of(sourceBrand->m_entries.begin(), sourceBrand->m_entries.end(), hasModels))
            continue;
        CSLibraryBrand* brand = FindOrAddBrand(JsonRoundTrip(sourceBrand->m_name), &sourceBrand->m_expand);
        for (std::size_t i = 0; i < sourceBrand->m_types.size() && i < sourceBrand->m_entries.size(); ++i)
        {
            const CSLibraryEntry& entry = *sourceBrand->m_entries[i];
            if (entry.m_models.empty())
                continue;
            const CSLibraryType& sourceType = *sourceBrand->m_types[i];
            // The writer puts the type's ID under "dtid" and its category name under "dtn", so the
            // type is resolved from these as ReadJson would.
            CSLibraryType* type = ReadType(brand, JsonRoundTrip(sourceType.m_name), sourceType.m_typeId,
                                           CategoryName(sourceType.m_typeId), &sourceType.m_expand);
            for (const CSLibrary* sourceModel : entry.m_models)
            {
                // No source name and no renaming: a second model of one name in a pair is read
                // into the first with keysOnly, as reading the JSON would do.
                ReadModel(brand, type, JsonRoundTrip(sourceModel->m_name), std::wstring(), false,
                          [sourceModel](CSLibrary& model, bool keysOnly) { model.ReadFrom(*sourceModel, keysOnly); });
            }
        }
    }
}

// --- JSON -------------------------------------------------------------------------

void CSLibraryManager::WriteJson(Json::Value& root, const std::wstring& sourceName, int index, bool writeIfEmpty,
                                 bool checkedOnly)
{
    StampDate();
    Json::Value libraries(Json::arrayValue);
    bool anyModel = false;
    // checkedOnly filters brands, pairs and models; sourceName filters models only.
    for (const auto& brand : m_brands)
    {
        if (checkedOnly && brand->m_checked == 0)
            continue;
        Json::Value deviceTypes(Json::arrayValue);
        for (std::size_t i = 0; i < brand->m_types.size() && i < brand->m_entries.size(); ++i)
        {
            const CSLibraryEntry& entry = *brand->m_entries[i];
            if (checkedOnly && entry.m_checked == 0)
                continue;
            Json::Value models(Json::arrayValue);
            int written = 0;
            for (const CSLibrary* model : entry.m_models)
            {
                if (checkedOnly && model->m_checked == 0)
                    continue;
                if (!sourceName.empty() && model->m_sourceName != sourceName)
                    continue;
                // written is the next array index, so models fill the array without gaps.
                model->WriteJson(models, written++);
            }
            // A pair with no written model, and a brand left with no written pair, leave no trace.
            if (written == 0)
                continue;
            const CSLibraryType& type = *brand->m_types[i];
            Json::Value& object = deviceTypes.append(Json::Value(Json::objectValue));
            object["expand"] = type.m_expand;
            object["dtype"] = JsonString(type.m_name);
            object["dtid"] = type.m_typeId;
            object["dtn"] = JsonString(CategoryName(type.m_typeId));
            object["models"] = std::move(models);
            anyModel = true;
        }
        if (deviceTypes.empty())
            continue;
        Json::Value& object = libraries.append(Json::Value(Json::objectValue));
        object["expand"] = brand->m_expand;
        object["brand"] = JsonString(brand->m_name);
        object["deviceTypes"] = std::move(deviceTypes);
    }
    // With writeIfEmpty false and no model written, root is left untouched.
    if (!writeIfEmpty && !anyModel)
        return;
    Json::Value* target = &root;
    if (index >= 0)
    {
        // A root of another type is replaced by an array; element index is then created, with any
        // earlier elements null, as Json::Value indexing grows arrays.
        if (root.type() != Json::nullValue && root.type() != Json::arrayValue)
            root = Json::Value(Json::arrayValue);
        target = &root[static_cast<Json::ArrayIndex>(index)];
    }
    // A target that is an object keeps its other members; one of another type is replaced.
    if (target->type() != Json::nullValue && target->type() != Json::objectValue)
        *target = Json::Value(Json::objectValue);
    (*target)["libraryName"] = JsonString(sourceName.empty() ? m_name : sourceName);
    (*target)["libraryType"] = JsonString(g_libraryTypes[LIBRARY_TYPE_TCP]);
    (*target)["libraryFormat"] = JsonString(g_libraryFormats[LibraryFormatIndex(m_libraryFormat)]);
    (*target)["libraries"] = std::move(libraries);
}

std::wstring CSLibraryManager::FindUnwritableValue() const
{
    for (const auto& model : m_models)
    {
        std::wstring function;
        std::string key;
        // Only the first model with such a value is reported.
        if (!model->FindUnwritableValue(function, key))
            continue;
        std::wstring where = L"Model \"" + model->m_name + L"\"";
        if (!function.empty())
            where += L", function \"" + function + L"\"";
        // The key is widened one byte per character.
        return where + L": \"" + std::wstring(key.begin(), key.end()) + L"\" is not a finite number.";
    }
    return std::wstring();
}

std::string CSLibraryManager::WriteJsonText(const std::wstring& sourceName, bool writeIfEmpty, bool checkedOnly)
{
    StampDate();
    // Brands and types are written optimistically and cut off again when no model follows.
    std::string libraries;
    int brandCount = 0;
    for (const auto& brand : m_brands)
    {
        if (checkedOnly && brand->m_checked == 0)
            continue;
        // Start offsets let a brand or pair that ends up with no model be cut away again with
        // resize.
        const std::size_t brandStart = libraries.size();
        // The separator depends on how many brands were kept, so cutting one leaves no stray
        // comma.
        libraries += brandCount == 0 ? "\n{\n\"brand\" : " : ",\n{\n\"brand\" : ";
        JsonAppendQuoted(libraries, brand->m_name);
        libraries += ",\n\"deviceTypes\" : [";
        int typeCount = 0;
        for (std::size_t i = 0; i < brand->m_types.size() && i < brand->m_entries.size(); ++i)
        {
            const CSLibraryEntry& entry = *brand->m_entries[i];
            if (checkedOnly && entry.m_checked == 0)
                continue;
            const CSLibraryType& type = *brand->m_types[i];
            const std::size_t typeStart = libraries.size();
            // Members are written in byte order of their keys (dtid, dtn, dtype, expand, models),
            // the same sorted order used at every level here.
            libraries += typeCount == 0 ? "\n{\n\"dtid\" : " : ",\n{\n\"dtid\" : ";
            JsonAppendInt(libraries, type.m_typeId);
            libraries += ",\n\"dtn\" : ";
            JsonAppendQuoted(libraries, CategoryName(type.m_typeId));
            libraries += ",\n\"dtype\" : ";
            JsonAppendQuoted(libraries, type.m_name);
            libraries += type.m_expand ? ",\n\"expand\" : true,\n\"models\" : [" : ",\n\"expand\" : false,\n\"models\" : [";
            int written = 0;
            for (const CSLibrary* model : entry.m_models)
            {
                if (checkedOnly && model->m_checked == 0)
                    continue;
                if (!sourceName.empty() && model->m_sourceName != sourceName)
                    continue;
                libraries += written == 0 ? "\n" : ",\n";
                model->WriteJsonText(libraries);
                ++written;
            }
            if (written == 0)
            {
                libraries.resize(typeStart);
                continue;
            }
            libraries += "\n]\n}";
            ++typeCount;
        }
        if (typeCount == 0)
        {
            libraries.resize(brandStart);
            continue;
        }
        libraries += brand->m_expand ? "\n],\n\"expand\" : true\n}" : "\n],\n\"expand\" : false\n}";
        ++brandCount;
    }
    if (!writeIfEmpty && brandCount == 0)
        return "{}\n"; // the new object stays empty
    std::string text;
    text.reserve(libraries.size() + 200);
    text += "{\n\"libraries\" : ";
    // An empty list is written as [] rather than as brackets with a line break.
    if (brandCount == 0)
        text += "[]";
    else
    {
        text += '[';
        text += libraries;
        text += "\n]";
    }
    text += ",\n\"libraryFormat\" : ";
    JsonAppendQuoted(text, g_libraryFormats[LibraryFormatIndex(m_libraryFormat)]);
    text += ",\n\"libraryName\" : ";
    JsonAppendQuoted(text, sourceName.empty() ? m_name : sourceName);
    text += ",\n\"libraryType\" : ";
    JsonAppendQuoted(text, g_libraryTypes[LIBRARY_TYPE_TCP]);
    text += "\n}\n";
    return text;
}

bool CSLibraryManager::ReadJson(const Json::Value& root, const std::wstring& sourceName, bool merge,
                                bool renameDuplicates)
{
    // False only when libraryName is missing or not a string; with merge on, the header is
    // otherwise ignored.
    const Json::Value* libraryName = JsonMember(root, "libraryName");
    if (!libraryName || !JsonIsString(*libraryName))
        return false;
    if (!merge)
    {
        Clear();
        JsonAsString(*libraryName, m_name);
        std::wstring text;
        // Unknown libraryType or libraryFormat text keeps the defaults set by Clear.
        if (JsonGetString(root, "libraryType", text))
        {
            const int row = LookupLibraryType(text);
            if (row >= 0)
                m_libraryType = row;
        }
        if (JsonGetString(root, "libraryFormat", text))
        {
            const int row = LookupLibraryFormat(text);
            if (row >= 0)
                m_libraryFormat = row;
        }
    }
    const Json::Value* libraries = JsonMember(root, "libraries");
    // A file without a libraries array is still a successful read, with only the header taken.
    if (!libraries || !JsonIsArray(*libraries))
        return true;
    const CReadScope scope(*this);
    for (const Json::Value& brandObject : *libraries)
    {
        std::wstring brandName;
        if (!JsonGetString(brandObject, "brand", brandName))
            continue;
        bool brandExpand = true;
        const bool hasBrandExpand = JsonGetBool(brandObject, "expand", brandExpand);
        // The brand is made even when its deviceTypes is missing; a missing "expand" is passed as
        // null, so an existing brand keeps its state.
        CSLibraryBrand* brand = FindOrAddBrand(brandName, hasBrandExpand ? &brandExpand : nullptr);
        const Json::Value* deviceTypes = JsonMember(brandObject, "deviceTypes");
        if (!deviceTypes || !JsonIsArray(*deviceTypes))
            continue;
        for (const Json::Value& typeObject : *deviceTypes)
        {
            std::wstring dtype;
            if (!JsonGetString(typeObject, "dtype", dtype))
                continue;
            int dtid = 0;
            // A missing dtid stays 0, which ResolveType treats as unknown and fills from dtn or
            // the type name.
            JsonGetInt(typeObject, "dtid", dtid);
            std::wstring dtn;
            JsonGetString(typeObject, "dtn", dtn);
            bool typeExpand = true;
            const bool hasTypeExpand = JsonGetBool(typeObject, "expand", typeExpand);
            // As with brands, the type and its pair are made before the models array is checked.
            CSLibraryType* type = ReadType(brand, dtype, dtid, dtn, hasTypeExpand ? &typeExpand : nullptr);
            const Json::Value* models = JsonMember(typeObject, "models");
            if (!models || !JsonIsArray(*models))
                continue;
            for (const Json::Value& modelObject : *models)
            {
                std::wstring modelName;
                if (!JsonGetString(modelObject, "model", modelName))
                    continue;
                ReadModel(brand, type, modelName, sourceName, renameDuplicates,
                          [&modelObject](CSLibrary& model, bool keysOnly) {
                              model.ReadJson(modelObject, 0, keysOnly, false);
                          });
            }
        }
    }
    return true;
}

CSLibraryBrand* CSLibraryManager::FindOrAddBrand(const std::wstring& name, const bool* expand)
{
    // Only a newly made brand takes expand; one found by name keeps its own.
    if (m_readIndex)
    {
        if (CSLibraryBrand* brand = m_readIndex->FindBrand(name))
            return brand;
    }
    else
    {
        const int b = FindBrand(name);
        if (b >= 0)
            return m_brands[b].get();
    }
    m_brands.push_back(std::make_unique<CSLibraryBrand>(name));
    if (expand)
        m_brands.back()->m_expand = *expand;
    if (m_readIndex)
        m_readIndex->AddBrand(m_brands.back().get());
    return m_brands.back().get();
}

CSLibraryType* CSLibraryManager::ReadType(CSLibraryBrand* brand, const std::wstring& dtype, int dtid,
                                          const std::wstring& dtnText, const bool* expand)
{
    std::wstring typeName = dtype;
    int typeId = dtid;
    ResolveType(typeName, typeId, dtnText);
    return FindOrAddType(brand, typeName, typeId, expand);
}

void CSLibraryManager::ResolveType(std::wstring& typeName, int& typeId, const std::wstring& dtnText)
{
    // Resolves in order: migrated names, an ID that names no row becomes 0, dtn overrides when it
    // names a row other than the ID's, and an ID still 0 is looked up from the type name.
    typeName = MigrateTypeName(typeName);
    // An ID that names no category row is taken as missing.
    typeId = DeviceCategoryAt(typeId) ? typeId : 0;
    const std::wstring dtn = MigrateCategoryName(dtnText);
    // For example a dtid of 0 with a dtn naming category row 5 ends with typeId 5.
    if (CategoryName(typeId) != dtn)
    {
        const int row = LookupDeviceCategory(dtn);
        if (row >= 0)
            typeId = row;
    }
    if (typeId == 0)
        typeId = LookupDeviceTypeId(typeName);
    const int controllers = 7;
    const int controlSys = 88;
    // An ID of controllers is moved to controlSys, and the type name becomes that category's name,
    // so such types merge by name with controlSys.
    if (typeId == controllers)
    {
        typeId = controlSys;
        typeName = CategoryName(controlSys);
    }
}

CSLibraryType* CSLibraryManager::FindOrAddType(CSLibraryBrand* brand, const std::wstring& typeName, int typeId,
                                               const bool* expand)
{
    std::unique_ptr<CSLibraryType> newType;
    CSLibraryType* type = nullptr;
    // Types are found by name only; typeId and expand apply only to a type made here.
    if (m_readIndex)
        type = m_readIndex->FindType(typeName);
    else
    {
        const int t = FindType(typeName);
        if (t >= 0)
            type = m_types[t].get();
    }
    if (!type)
    {
        newType = std::make_unique<CSLibraryType>(typeId);
        newType->m_name = typeName;
        if (expand)
            newType->m_expand = *expand;
        type = newType.get();
    }
    // Both sides of the pair are made, so the type's and the brand's entries exist before models
    // are added.
    brand->GetEntry(type);
    type->GetEntry(brand);
    // Owned only once both entries exist.
    if (newType)
    {
        m_types.push_back(std::move(newType));
        if (m_readIndex)
            m_readIndex->AddType(type);
    }
    return type;
}

void CSLibraryManager::ReadModel(CSLibraryBrand* brand, CSLibraryType* type, std::wstring modelName,
                                 const std::wstring& sourceName, bool renameDuplicates, const ModelReader& read)
{
    CSLibraryEntry* brandEntry = brand->GetEntry(type);
    CSLibrary* present = m_readIndex ? m_readIndex->FindModel(brandEntry, modelName, sourceName)
                                     : brandEntry->FindModel(modelName, sourceName);
    // Without renaming, the model already present in the pair (same name and source) receives the
    // read with keysOnly: functions it lacks are added and its settings kept. It is first made
    // private with copy-on-write, and the read index learns the replacement.
    if (present && !renameDuplicates)
    {
        CSLibrary* edited = m_readIndex ? ModelForEditAt(present, m_readIndex->PositionOf(present))
                                        : ModelForEdit(present);
        if (m_readIndex)
            m_readIndex->ReplaceModel(brandEntry, present, edited);
        read(*edited, true);
        return;
    }
    if (present)
        modelName = MakeUniqueModelName(modelName);
    auto created = std::make_unique<CSLibrary>();
    read(*created, false);
    if (renameDuplicates)
        created->m_name = modelName;
    AdoptModel(std::move(created), brand, type, brandEntry, sourceName);
}

CSLibrary* CSLibraryManager::AdoptModel(std::unique_ptr<CSLibrary> created, CSLibraryBrand* brand,
                                        CSLibraryType* type, CSLibraryEntry* brandEntry,
                                        const std::wstring& sourceName)
{
    CSLibrary* model = created.get();
    // The library becomes the owner before the model is listed in the type's and brand's entries
    // of the pair.
    m_models.push_back(std::move(created));
    type->GetEntry(brand)->AddModel(model);
    brandEntry->AddModel(model);
    model->m_pType = type;
    model->m_pBrand = brand;
    model->m_sourceName = sourceName;
    // Every adopted model takes the library's type as its control value.
    model->m_control = m_libraryType;
    if (m_readIndex)
        m_readIndex->AddModel(brandEntry, model, static_cast<int>(m_models.size()) - 1);
    return model;
}

// --- Skeletons ------------------------------------------------------------------------

std::size_t CLibrarySkeleton::OwnBytes() const
{
    // Counts only the skeleton's own storage: the brands, types and models it shares are counted
    // as one pointer each, not by their contents.
    std::size_t bytes = sizeof(*this) + name.capacity() * sizeof(wchar_t);
    bytes += brands.capacity() * sizeof(Brand) + types.capacity() * sizeof(Type) + pairs.capacity() * sizeof(Pair);
    bytes += (typeBrands.capacity() + pairModels.capacity()) * sizeof(std::uint32_t);
    bytes += models.capacity() * sizeof(models[0]);
    for (const Brand& b : brands)
        bytes += b.name.capacity() > 3 ? (b.name.capacity() + 1) * sizeof(wchar_t) : 0;
    for (const Type& t : types)
        bytes += t.name.capacity() > 3 ? (t.name.capacity() + 1) * sizeof(wchar_t) : 0;
    return bytes;
}

bool CLibrarySkeleton::SameAs(const CLibrarySkeleton& o) const
{
    const auto sameBrand = [](const Brand& a, const Brand& b) {
        // Objects compare by identity as well as by value, so two skeletons of equal fields over
        // different objects differ.
        return a.object == b.object && a.name == b.name && a.expand == b.expand && a.firstPair == b.firstPair &&
               a.pairCount == b.pairCount;
    };
    const auto sameType = [](const Type& a, const Type& b) {
        return a.object == b.object && a.name == b.name && a.typeId == b.typeId && a.expand == b.expand &&
               a.firstBrand == b.firstBrand && a.brandCount == b.brandCount;
    };
    const auto samePair = [](const Pair& a, const Pair& b) {
        return a.type == b.type && a.firstModel == b.firstModel && a.modelCount == b.modelCount;
    };
    // All lists must match in order and length; models compare as shared pointers, that is by
    // identity.
    return name == o.name && libraryType == o.libraryType && libraryFormat == o.libraryFormat &&
           models == o.models && pairModels == o.pairModels && typeBrands == o.typeBrands &&
           std::equal(brands.begin(), brands.end(), o.brands.begin(), o.brands.end(), sameBrand) &&
           std::equal(types.begin(), types.end(), o.types.begin(), o.types.end(), sameType) &&
           std::equal(pairs.begin(), pairs.end(), o.pairs.begin(), o.pairs.end(), samePair);
}

namespace
{
template <typename T>
std::unordered_map<const T*, std::uint32_t> IndexMap(const std::vector<std::shared_ptr<T>>& list)
{
    // Maps each object to its position, so the skeleton can store links as indices.
    std::unordered_map<const T*, std::uint32_t> map;
    map.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        map.emplace(list[i].get(), static_cast<std::uint32_t>(i));
    return map;
}

// The ID a new device type made from typeId gets.
int ConstructedTypeId(int typeId)
{
    const CDeviceCategory* category = DeviceCategoryAt(typeId);
    // A typeId without a row uses row 0's ID.
    return category ? category->m_typeId : DeviceCategoryAt(0)->m_typeId;
}
} // namespace

CLibrarySkeleton CSLibraryManager::TakeSkeleton() const
{
    // A flat snapshot: field values of brands and types, shared owners of all objects, and links
    // as index ranges, each brand a run of pairs, each pair a run of pairModels, each type a run
    // of typeBrands.
    CLibrarySkeleton s;
    s.name = m_name;
    s.libraryType = m_libraryType;
    s.libraryFormat = m_libraryFormat;
    // Sharing the models means a later ModelForEdit copies a model instead of changing the one
    // held here.
    s.models = m_models;
    const auto modelIndex = IndexMap(m_models);
    const auto typeIndex = IndexMap(m_types);
    const auto brandIndex = IndexMap(m_brands);
    std::size_t pairCount = 0;
    for (const auto& brand : m_brands)
        pairCount += brand->m_types.size();
    s.brands.reserve(m_brands.size());
    s.pairs.reserve(pairCount);
    s.pairModels.reserve(m_models.size());
    for (const auto& brand : m_brands)
    {
        CLibrarySkeleton::Brand b{brand, brand->m_name, brand->m_expand, static_cast<std::uint32_t>(s.pairs.size()), 0};
        for (std::size_t i = 0; i < brand->m_types.size() && i < brand->m_entries.size(); ++i)
        {
            const auto type = typeIndex.find(brand->m_types[i]);
            // A pair whose type the library does not own is left out, as is any model it does not
            // own.
            if (type == typeIndex.end())
                continue;
            CLibrarySkeleton::Pair pair{type->second, static_cast<std::uint32_t>(s.pairModels.size()), 0};
            for (const CSLibrary* model : brand->m_entries[i]->m_models)
            {
                const auto m = modelIndex.find(model);
                if (m == modelIndex.end())
                    continue;
                s.pairModels.push_back(m->second);
                ++pair.modelCount;
            }
            s.pairs.push_back(pair);
            ++b.pairCount;
        }
        s.brands.push_back(std::move(b));
    }
    s.types.reserve(m_types.size());
    for (const auto& type : m_types)
    {
        CLibrarySkeleton::Type t{type, type->m_name, type->m_typeId, type->m_expand,
                                 static_cast<std::uint32_t>(s.typeBrands.size()), 0};
        for (const CSLibraryBrand* brand : type->m_brands)
        {
            const auto b = brandIndex.find(brand);
            if (b == brandIndex.end())
                continue;
            s.typeBrands.push_back(b->second);
            ++t.brandCount;
        }
        s.types.push_back(std::move(t));
    }
    return s;
}

void CSLibraryManager::RestoreSkeleton(const CLibrarySkeleton& s)
{
    // Current objects are unlinked before the lists are replaced, so brands and types left out of
    // the skeleton keep no entries.
    UnlinkAll();
    m_name = s.name;
    m_libraryType = s.libraryType;
    m_libraryFormat = s.libraryFormat;
    m_rootItem = 0;
    m_pSelected = nullptr;
    m_selectedKind = 0;
    // Models not in the skeleton are released here unless another owner shares them.
    m_models = s.models;
    m_types.clear();
    m_types.reserve(s.types.size());
    for (const CLibrarySkeleton::Type& t : s.types)
    {
        t.object->m_name = t.name;
        t.object->m_typeId = t.typeId;
        t.object->m_expand = t.expand;
        t.object->m_item = 0;
        m_types.push_back(t.object);
    }
    m_brands.clear();
    m_brands.reserve(s.brands.size());
    // Each call makes a new entry listing the pair's models, so the brand's and the type's sides
    // get separate entries with the same models in the same order.
    const auto entryOf = [&s](const CLibrarySkeleton::Pair& pair) {
        auto entry = std::make_unique<CSLibraryEntry>();
        entry->m_models.reserve(pair.modelCount);
        for (std::uint32_t k = 0; k < pair.modelCount; ++k)
            entry->m_models.push_back(s.models[s.pairModels[pair.firstModel + k]].get());
        return entry;
    };
    for (const CLibrarySkeleton::Brand& b : s.brands)
    {
        CSLibraryBrand* brand = b.object.get();
        brand->m_name = b.name;
        brand->m_expand = b.expand;
        brand->m_checked = 0;
        brand->m_item = 0;
        brand->m_types.reserve(b.pairCount);
        brand->m_entries.reserve(b.pairCount);
        for (std::uint32_t p = b.firstPair; p < b.firstPair + b.pairCount; ++p)
        {
            const CLibrarySkeleton::Pair& pair = s.pairs[p];
            CSLibraryType* type = s.types[pair.type].object.get();
            brand->m_types.push_back(type);
            brand->m_entries.push_back(entryOf(pair));
            for (CSLibrary* model : brand->m_entries.back()->m_models)
            {
                // Back pointers are set from the brand side.
                model->m_pBrand = brand;
                model->m_pType = type;
            }
        }
        m_brands.push_back(b.object);
    }
    for (std::uint32_t t = 0; t < s.types.size(); ++t)
    {
        const CLibrarySkeleton::Type& type = s.types[t];
        for (std::uint32_t k = 0; k < type.brandCount; ++k)
        {
            const CLibrarySkeleton::Brand& b = s.brands[s.typeBrands[type.firstBrand + k]];
            type.object->m_brands.push_back(b.object.get());
            const CLibrarySkeleton::Pair* pair = nullptr;
            // The brand's pair for type t is found by linear scan; a link with no such pair gets
            // an empty entry.
            for (std::uint32_t p = b.firstPair; p < b.firstPair + b.pairCount && !pair; ++p)
            {
                if (s.pairs[p].type == t)
                    pair = &s.pairs[p];
            }
            type.object->m_entries.push_back(pair ? entryOf(*pair) : std::make_unique<CSLibraryEntry>());
        }
    }
}

CLibrarySkeleton CSLibraryManager::NormalizeSkeleton(const CLibrarySkeleton& s) const
{
    struct NewPair
    {
        std::uint32_t type;
        std::vector<std::shared_ptr<CSLibrary>> models;
    };
    struct NewBrand
    {
        const CLibrarySkeleton::Brand* from;
        std::wstring name;
        std::vector<NewPair> pairs;
    };
    CLibrarySkeleton n;
    n.name = JsonRoundTrip(s.name);
    n.libraryType = LIBRARY_TYPE_TCP;
    n.libraryFormat = LibraryFormatIndex(s.libraryFormat);

    std::vector<NewBrand> brands;
    std::unordered_map<std::wstring, std::size_t> brandByName;
    std::unordered_map<std::wstring, std::uint32_t> typeByName;
    for (const CLibrarySkeleton::Brand& b : s.brands)
    {
        const auto pairBegin = s.pairs.begin() + b.firstPair;
        const auto pairEnd = pairBegin + b.pairCount;
        // A brand whose pairs all have no models is not written, so it is not read back.
        if (std::all_of(pairBegin, pairEnd, [](const auto& pair) { return pair.modelCount == 0; }))
            continue;
        std::wstring brandName = JsonRoundTrip(b.name);
        // Brands whose names round trip to one name become one, keeping the first one's object and
        // expand state.
        const auto found = brandByName.emplace(brandName, brands.size());
        if (found.second)
            brands.push_back(NewBrand{&b, std::move(brandName), {}});
        NewBrand& brand = brands[found.first->second];
        for (auto p = pairBegin; p != pairEnd; ++p)
        {
            if (p->modelCount == 0)
                continue;
            const CLibrarySkeleton::Type& from = s.types[p->type];
            std::wstring typeName = JsonRoundTrip(from.name);
            int typeId = from.typeId;
            // The writer puts the category name of the type's ID under "dtn", so that is what
            // ResolveType sees.
            ResolveType(typeName, typeId, CategoryName(from.typeId));
            // Types merge by resolved name; the first one keeps its object and expand state.
            const auto t = typeByName.emplace(typeName, static_cast<std::uint32_t>(n.types.size()));
            if (t.second)
                n.types.push_back(CLibrarySkeleton::Type{from.object, typeName, ConstructedTypeId(typeId), from.expand, 0, 0});
            const std::uint32_t type = t.first->second;
            // Two source pairs of a brand whose types merge end in one pair.
            auto pair = std::find_if(brand.pairs.begin(), brand.pairs.end(),
                                     [type](const NewPair& q) { return q.type == type; });
            if (pair == brand.pairs.end())
                pair = brand.pairs.insert(brand.pairs.end(), NewPair{type, {}});
            for (std::uint32_t k = 0; k < p->modelCount; ++k)
            {
                std::shared_ptr<CSLibrary> model = s.models[s.pairModels[p->firstModel + k]];
                // A name that JSON cannot carry comes back changed, on a model of its own.
                if (JsonRoundTrip(model->m_name) != model->m_name)
                    model = model->Clone();
                pair->models.push_back(std::move(model));
            }
        }
    }

    // Two models of one name in a pair read back as one: the later ones merge into a clone of the first.
    for (NewBrand& brand : brands)
    {
        for (NewPair& pair : brand.pairs)
        {
            if (pair.models.size() < 2)
                continue;
            std::vector<const std::wstring*> names;
            names.reserve(pair.models.size());
            for (const auto& model : pair.models)
                names.push_back(&model->m_name);
            std::sort(names.begin(), names.end(), [](const auto* a, const auto* b) { return *a < *b; });
            // A sorted copy of the names finds any duplicate quickly; pairs without one keep their
            // models as they are.
            if (std::adjacent_find(names.begin(), names.end(), [](const auto* a, const auto* b) { return *a == *b; }) ==
                names.end())
                continue;
            // fresh marks kept models already cloned, so each first model is cloned once and every
            // later model of its name merges into that clone with keysOnly, leaving the shared
            // original unchanged. For names A, B, A the result is a clone of the first A with the
            // second A's missing functions, then B.
            std::vector<std::shared_ptr<CSLibrary>> kept;
            std::vector<bool> fresh;
            for (auto& model : pair.models)
            {
                const auto same = std::find_if(kept.begin(), kept.end(),
                                               [&model](const auto& k) { return k->m_name == model->m_name; });
                if (same == kept.end())
                {
                    kept.push_back(std::move(model));
                    fresh.push_back(false);
                    continue;
                }
                const std::size_t i = static_cast<std::size_t>(same - kept.begin());
                if (!fresh[i])
                {
                    kept[i] = kept[i]->Clone();
                    fresh[i] = true;
                }
                kept[i]->ReadFrom(*model, true);
            }
            pair.models = std::move(kept);
        }
    }

    // Flatten: models in reading order, each type's brands in the order they first name it.
    std::vector<std::vector<std::uint32_t>> brandsOfType(n.types.size());
    n.brands.reserve(brands.size());
    for (const NewBrand& brand : brands)
    {
        // Each brand's pairs become a run in n.pairs and their models a run in n.models, in
        // reading order.
        const auto brandIndex = static_cast<std::uint32_t>(n.brands.size());
        n.brands.push_back(CLibrarySkeleton::Brand{brand.from->object, brand.name, brand.from->expand,
                                                   static_cast<std::uint32_t>(n.pairs.size()),
                                                   static_cast<std::uint32_t>(brand.pairs.size())});
        for (const NewPair& pair : brand.pairs)
        {
            // Brands are visited in order, so each type lists its brands in the order they first
            // name it.
            brandsOfType[pair.type].push_back(brandIndex);
            n.pairs.push_back(CLibrarySkeleton::Pair{pair.type, static_cast<std::uint32_t>(n.pairModels.size()),
                                                     static_cast<std::uint32_t>(pair.models.size())});
            for (const auto& model : pair.models)
            {
                n.pairModels.push_back(static_cast<std::uint32_t>(n.models.size()));
                n.models.push_back(model);
            }
        }
    }
    for (std::size_t t = 0; t < n.types.size(); ++t)
    {
        // Each type's brands are stored as one run of typeBrands, in type order.
        n.types[t].firstBrand = static_cast<std::uint32_t>(n.typeBrands.size());
        n.types[t].brandCount = static_cast<std::uint32_t>(brandsOfType[t].size());
        n.typeBrands.insert(n.typeBrands.end(), brandsOfType[t].begin(), brandsOfType[t].end());
    }
    return n;
}
