#pragma once

// One device library in memory: its name, type and format, and the brands, device
// types and models it owns. Brands and types are linked in pairs (see
// SLibraryEntry.h); every model is in exactly one pair. User-interface thread only.

#include "library/SLibrary.h"
#include "library/SLibraryBrand.h"
#include "library/SLibrarySkeleton.h"
#include "library/SLibraryType.h"
#include "platform/ComboSink.h"
#include "platform/TreeSink.h"
#include "tables/DeviceVocabulary.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Json
{
class Value;
}

class CLibraryReadIndex;

class CSLibraryManager final
{
public:
    explicit CSLibraryManager(void* owner = nullptr);
    ~CSLibraryManager();
    CSLibraryManager(const CSLibraryManager&) = delete;
    CSLibraryManager& operator=(const CSLibraryManager&) = delete;

    // Stamps today's date into every model, then writes the library object into
    // root (index < 0) or root's element index. A non-empty sourceName writes only
    // the models read from that file; checkedOnly only checked brands, pairs and
    // models. Without writeIfEmpty nothing is written when no model passes.
    virtual void WriteJson(Json::Value& root, const std::wstring& sourceName, int index, bool writeIfEmpty,
                           bool checkedOnly);
    // The library text that WriteJson into a new object (index -1) and
    // JsonWriteStyled give, written straight from the objects: "{}" when nothing
    // is written.
    std::string WriteJsonText(const std::wstring& sourceName, bool writeIfEmpty, bool checkedOnly);
    // Why a model cannot be written so that reading gives it back (see
    // CSLibrary::FindUnwritableValue), naming the model and function; empty when
    // every model can.
    std::wstring FindUnwritableValue() const;
    // False (nothing changed) when root has no string "libraryName". Without merge
    // the library is cleared first; renameDuplicates turns a model already present
    // in its pair into a new model with a unique name.
    virtual bool ReadJson(const Json::Value& root, const std::wstring& sourceName, bool merge,
                          bool renameDuplicates);
    // Tree and combo slots; filled in with the explorers.
    virtual TreeItemHandle BuildTree(ITreeSink& tree, TreeItemHandle parent, bool byBrand, bool modelItemsOnly);
    virtual TreeItemHandle BuildCheckTree(ITreeSink& tree, TreeItemHandle parent, int unused, bool setItemData);
    virtual TreeItemHandle BuildBrandTree(ITreeSink& tree, TreeItemHandle parent, const std::wstring& brandName);
    virtual TreeItemHandle BuildTypeTree(ITreeSink& tree, TreeItemHandle parent, const std::wstring& typeName);
    virtual TreeItemHandle BuildFunctionTree(ITreeSink& tree, TreeItemHandle parent, const std::wstring& modelName,
                                             const std::wstring& sourceName);
    virtual void FillBrandCombo(IComboSink& combo, const std::wstring& typeName);
    virtual void FillTypeCombo(IComboSink& combo, const std::wstring& brandName, bool skipStandard);
    virtual void FillModelCombo(IComboSink& combo, const std::wstring& brandName, const std::wstring& typeName);

    // Category row of that name, else the ID of the alias of that name, else 0.
    static int LookupDeviceTypeId(const std::wstring& name);
    int FindBrand(const std::wstring& name) const;
    int FindType(const std::wstring& name) const;
    int FindModel(const std::wstring& name) const;

    // Releases every brand, device type and model; name, type and format to their defaults.
    void Clear();
    // Stamps this library's models, then gives what writing it to JSON and reading it back gives.
    std::unique_ptr<CSLibraryManager> Clone();
    // This library becomes what writing source to JSON and reading it back gives; models dated today.
    bool CopyFrom(const CSLibraryManager* source);

    std::wstring MakeUniqueBrandName(const std::wstring& name) const;
    std::wstring MakeUniqueTypeName(const std::wstring& name) const;
    std::wstring MakeUniqueModelName(const std::wstring& name) const;

    CSLibrary* CreateModel(const std::wstring& brandName, const std::wstring& typeName, const std::wstring& modelName);
    // Each returns false and changes nothing for null or for an object not in this library.
    bool DeleteBrand(CSLibraryBrand* brand);
    bool RemoveTypeFromBrand(CSLibraryBrand* brand, CSLibraryType* type);
    bool DeleteModel(CSLibrary* model);

    // The model to change in place: when the undo history shares it, a private
    // exact copy takes its place (pairs, list position, brand and type) first.
    CSLibrary* ModelForEdit(CSLibrary* model);
    // The shared pointer of a model of this library; null when it is not one.
    std::shared_ptr<CSLibrary> SharedModel(const CSLibrary* model) const;
    std::shared_ptr<CSLibraryBrand> SharedBrand(const CSLibraryBrand* brand) const;
    std::shared_ptr<CSLibraryType> SharedType(const CSLibraryType* type) const;

    // The structure of the library (see SLibrarySkeleton.h): taking one is cheap,
    // restoring one re-links the very objects it names.
    CLibrarySkeleton TakeSkeleton() const;
    void RestoreSkeleton(const CLibrarySkeleton& skeleton);
    // What writing the library of skeleton to JSON and reading it back gives for
    // its structure: brands and types without models dropped, names merged, types
    // migrated and in the order brands first name them. Models keep their objects
    // unless two of one name in a pair merge (into a fresh clone).
    CLibrarySkeleton NormalizeSkeleton(const CLibrarySkeleton& skeleton) const;

    void SetExpandAll(bool expand);
    void StampDate();
    // "month.day.year" of the first model (of sourceName, when given); empty when undated.
    std::wstring GetDateText(const std::wstring& sourceName) const;

    std::wstring m_name;
    int m_libraryType = LIBRARY_TYPE_TCP;
    int m_libraryFormat = LIBRARY_FORMAT_MG;
    // Shared with the undo history, which keeps brands, types and models that an
    // edit took out of the library, and re-links the very same objects on undo.
    std::vector<std::shared_ptr<CSLibraryBrand>> m_brands;
    std::vector<std::shared_ptr<CSLibraryType>> m_types;
    std::vector<std::shared_ptr<CSLibrary>> m_models;
    void* m_pOwner = nullptr;
    TreeItemHandle m_rootItem = 0;
    void* m_pSelected = nullptr;
    int m_selectedKind = 0;
    std::wstring m_spareText;

    // Expires with this library object: records and the clipboard hold it to know
    // that the library they name still exists.
    std::weak_ptr<const void> LifeToken() const { return m_lifeToken; }

private:
    friend class CLibraryTextReader;

    // Indexes the library's names while one read runs (see LibraryReadIndex.h);
    // a read within a read uses the outer one's index.
    class CReadScope;
    CLibraryReadIndex* m_readIndex = nullptr;

    std::shared_ptr<const int> m_lifeToken = std::make_shared<const int>(0);

    using ModelReader = std::function<void(CSLibrary& model, bool keysOnly)>;

    // The reading steps shared by ReadJson and the direct copy.
    CSLibraryBrand* FindOrAddBrand(const std::wstring& name, const bool* expand);
    CSLibraryType* ReadType(CSLibraryBrand* brand, const std::wstring& dtype, int dtid, const std::wstring& dtn,
                            const bool* expand);
    // The name and ID under which the reader files a device type of a file.
    static void ResolveType(std::wstring& typeName, int& typeId, const std::wstring& dtnText);
    void ReadModel(CSLibraryBrand* brand, CSLibraryType* type, std::wstring modelName, const std::wstring& sourceName,
                   bool renameDuplicates, const ModelReader& read);
    // The type named typeName (new, with typeId and expand if given, when there is
    // none), with the entries that link it and brand.
    CSLibraryType* FindOrAddType(CSLibraryBrand* brand, const std::wstring& typeName, int typeId, const bool* expand);
    // Takes ownership of created and files it under brand and type; brandEntry is brand's entry for type.
    CSLibrary* AdoptModel(std::unique_ptr<CSLibrary> created, CSLibraryBrand* brand, CSLibraryType* type,
                          CSLibraryEntry* brandEntry, const std::wstring& sourceName);
    void CopyAsRead(const CSLibraryManager& source);
    // Empties the pair lists of every brand and type of the library.
    void UnlinkAll();
    int IndexOfModel(const CSLibrary* model) const;
    // ModelForEdit of the model at index i of m_models.
    CSLibrary* ModelForEditAt(CSLibrary* model, int i);
    void RemoveType(CSLibraryType* type);
    // Drops type's entry for brand (the brand side stays) and type itself once no brand has it.
    void DetachTypeFromBrand(const CSLibraryBrand* brand, CSLibraryType* type);
};
