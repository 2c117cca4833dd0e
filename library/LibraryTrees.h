#pragma once

// What the explorers need besides the tree builders of the library classes: the
// root text, forgetting the items of a tree that was emptied, the name filter of
// a rename, and finding the objects of a node again by its path (brand, device
// type, model names) in the live library. User-interface thread only.

#include "library/UndoRecord.h"
#include "platform/TreeSink.h"

#include <memory>
#include <string>

namespace Json
{
class Value;
}

class CSLibrary;
class CSLibraryBrand;
class CSLibraryEntry;
class CSLibraryManager;
class CSLibraryType;

// Text of the library's root item: the name less ".js", else less its last four characters.
std::wstring LibraryRootText(const std::wstring& name);

// Sets every tree item the library remembers (root, brands, types, entries, models,
// functions) to 0: the tree that held them has been emptied.
void ForgetTreeItems(CSLibraryManager& library);

// The name typed into a label editor as a rename takes it: leading blanks, TAB,
// CR, LF, '"' and '\' dropped.
std::wstring FilterNodeName(const std::wstring& typed);

// Where a node stands: its kind (OBJECT_BRAND, OBJECT_DEVICE_TYPE, OBJECT_MODEL or
// OBJECT_NONE) and the names of its brand, device type and model, as far as the
// tree gives them. A model is the occurrence-th of its name in its pair.
struct CLibraryNodePath
{
    int kind = OBJECT_NONE;
    std::wstring brand;
    std::wstring type;
    std::wstring model;
    int occurrence = 0;

    bool operator==(const CLibraryNodePath& other) const
    {
        return kind == other.kind && brand == other.brand && type == other.type && model == other.model &&
               occurrence == other.occurrence;
    }
};

// The objects of a node in a library; what was not found is null.
struct CLibraryNode
{
    int kind = OBJECT_NONE;
    CSLibraryBrand* brand = nullptr;
    CSLibraryType* type = nullptr;
    // The brand-side entry of the pair of brand and type.
    CSLibraryEntry* entry = nullptr;
    CSLibrary* model = nullptr;

    // The node's own object (brand, type or model); null when it was not found.
    void* Object() const;
    // The node's item in the tree built last: the brand's, the pair's (a type
    // under its brand) or the model's; 0 when none.
    TreeItemHandle Item() const;
};

// The path of item in a tree of brand > device type > model (or device type >
// brand > model), read from the texts and images of the item and its parents.
CLibraryNodePath NodePath(const ITreeSink& tree, TreeItemHandle item);

// The objects on path in library. A device type is found under the path's brand
// when it names one; a model only in its pair.
CLibraryNode FindNode(CSLibraryManager& library, const CLibraryNodePath& path);

// The path of object (a brand, type or model of library, by identity) of kind;
// kind OBJECT_NONE when object is none of library's. A type is placed under
// underBrand (compared by identity) while library holds that brand, else under
// the brand named underBrandName; it has no path when that brand does not list it.
CLibraryNodePath PathOfObject(const CSLibraryManager& library, const void* object, int kind,
                              const CSLibraryBrand* underBrand, const std::wstring& underBrandName);

// A new library (owned by owner) holding node: what writing library's checked part
// gives with node marked as well; with onlyNode, node alone. The marks of library
// are as they were afterwards. Null when node has no object (a device type needs
// its pair) or the copy cannot be read back.
std::unique_ptr<CSLibraryManager> CopyNodeFragment(CSLibraryManager& library, const CLibraryNode& node,
                                                   bool onlyNode, void* owner);

// The JSON text form of a whole library, for reading it into another one.
void WriteLibraryValue(const CSLibraryManager& library, Json::Value& value);
