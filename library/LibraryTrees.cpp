// The tree and combo-box operations of models and libraries, and the explorers'
// node paths.

#include "library/LibraryTrees.h"

#include "library/JsonUtil.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"
#include "library/TreeImages.h"
#include "tables/DeviceVocabulary.h"

#include <algorithm>
#include <string>

namespace
{
// Combo text that means "no type filter": FillBrandCombo and FillModelCombo compare the given type
// name with it instead of looking up a type.
const std::wstring kAllTypes = L"All Types";
const std::wstring kAllBrands = L"All Brands";

// Uses the same image for the normal and selected states, and attaches data only when the insert
// gave a real item. The returned handle may be 0, and callers store it as the object's item even
// then.
TreeItemHandle InsertWithData(ITreeSink& tree, const std::wstring& text, int image, TreeItemHandle parent,
                              void* data)
{
    const TreeItemHandle item = tree.InsertItem(text, image, image, parent);
    if (item != 0)
        tree.SetItemData(item, data);
    return item;
}

// Any nonzero m_checked shows as checked, not just 1.
int CheckImage(int checked) { return checked != 0 ? STATE_CHECKED : STATE_UNCHECKED; }

// Text of a listed function with action id in output group output (0: common).
std::wstring FunctionItemText(const CLibraryKeyData& function, int output)
{
    // k is the action id within its output group. Output 0 uses the whole id; otherwise the group
    // part is stripped. Example: a function of output 2 with id 2*FUNCTION_ID_OUTPUT_STEP +
    // FUNCTION_ID_INPUT_BASE + 3 named "Mute" gives "#INPUT 3 <2> (Mute)". Ids up to
    // FUNCTION_ID_CUSTOM show only their name.
    const int id = function.m_id;
    const int k = output == 0 ? id : id % FUNCTION_ID_OUTPUT_STEP;
    if (k <= FUNCTION_ID_CUSTOM)
        return function.m_name;
    std::wstring text = k <= FUNCTION_ID_LAST_STANDARD
                            ? L"#" + g_functionNames[k]
                            : L"#INPUT " + std::to_wstring(k - FUNCTION_ID_INPUT_BASE);
    if (output != 0)
        text += L" <" + std::to_wstring(output) + L">";
    return text + L" (" + function.m_name + L")";
}

// The name and images a standalone brand or type tree shows for a device type.
void TypeLook(const CSLibraryType& type, std::wstring& text, int& image, int& selectedImage)
{
    // A type id of 0 has no category. A category found for the id replaces the type's own name and
    // images. When DeviceCategoryAt gives null, the type's name is used with image 0.
    const CDeviceCategory* category = type.m_typeId != 0 ? DeviceCategoryAt(type.m_typeId) : nullptr;
    if (category != nullptr)
    {
        text = category->m_name;
        image = category->m_image;
        selectedImage = category->m_selectedImage;
        return;
    }
    text = type.m_name;
    image = 0;
    selectedImage = 0;
}

bool IsStandardCategoryName(const std::wstring& name)
{
    // Only the standard rows of the category table count, both ends included.
    for (int row = DEVICE_CATEGORY_FIRST_STANDARD; row <= DEVICE_CATEGORY_LAST_STANDARD; ++row)
    {
        if (g_deviceCategories[row].m_name == name)
            return true;
    }
    return false;
}

// A negative index from AppendString leaves the entry without data.
void AppendModels(IComboSink& combo, const std::vector<CSLibrary*>& models)
{
    for (CSLibrary* model : models)
    {
        const int index = combo.AppendString(model->m_name);
        if (index >= 0)
            combo.SetItemData(index, model);
    }
}
} // namespace

// --- Model --------------------------------------------------------------------------

TreeItemHandle CSLibrary::InsertCheckItem(ITreeSink& tree, TreeItemHandle parent, int, bool setItemData)
{
    // The int parameter is unused. m_item is set even when the insert fails (0), so an older
    // handle is never kept.
    const TreeItemHandle item =
        tree.InsertItemWithState(m_name, IMAGE_MODEL, IMAGE_MODEL, CheckImage(m_checked), parent);
    if (setItemData && item != 0)
        tree.SetItemData(item, this);
    m_item = item;
    return item;
}

// With noModelItem the functions go straight under parent and the model's m_item becomes parent.
// With modelItemOnly only the model item is made, with the model as its data, and m_functionItems
// is left as it was.
TreeItemHandle CSLibrary::BuildTree(ITreeSink& tree, TreeItemHandle parent, bool expand, bool modelItemOnly,
                                    bool sortById, bool noModelItem)
{
    TreeItemHandle top = parent;
    if (!noModelItem)
    {
        top = tree.InsertItem(m_name, IMAGE_MODEL, IMAGE_MODEL, parent);
        if (modelItemOnly && top != 0)
            tree.SetItemData(top, this);
    }
    m_item = top;
    if (modelItemOnly)
        return top;

    const int functionImage = noModelItem ? 0 : IMAGE_FUNCTION;
    // Group items, sized by the model's own output count: entry 0 "Common/All", entry o output o.
    const int outputs = std::max(0, m_outputCount);
    std::vector<TreeItemHandle> groups;
    if (outputs > 0)
    {
        groups.resize(static_cast<std::size_t>(outputs) + 1);
        groups[0] = tree.InsertItem(L"Common/All", IMAGE_FUNCTION_GROUP, IMAGE_FUNCTION_GROUP, top);
        for (int o = 1; o <= outputs; ++o)
        {
            groups[static_cast<std::size_t>(o)] = tree.InsertItem(L"Output " + std::to_wstring(o),
                                                                  IMAGE_FUNCTION_GROUP, IMAGE_FUNCTION_GROUP, top);
        }
    }
    // One slot per function; 0 means not listed yet. This is what keeps the sort passes and the
    // final pass from inserting a function twice.
    m_functionItems.assign(m_functions.size(), 0);

    const auto list = [&](std::size_t index) {
        // Skips undefined slots and functions already placed by an earlier pass.
        if (!m_functions.IsDefined(index) || m_functionItems[index] != 0)
            return;
        CLibraryKeyData& function = m_functions[index];
        if (function.m_show == 0 || function.m_data.empty())
            return;
        const int id = function.m_id;
        TreeItemHandle groupItem = top;
        int output = 0;
        // Without outputs, functions of an output group (id >= FUNCTION_ID_OUTPUT_STEP) are
        // dropped. With outputs, ids below the step go to "Common/All" and the rest go to group id
        // / step, or are dropped past the count. Example: with 2 outputs, an id of 3*step + k is
        // not listed.
        if (outputs == 0)
        {
            if (id >= FUNCTION_ID_OUTPUT_STEP)
                return;
        }
        else if (id < FUNCTION_ID_OUTPUT_STEP)
        {
            groupItem = groups[0];
        }
        else
        {
            output = id / FUNCTION_ID_OUTPUT_STEP;
            if (output > outputs)
                return;
            groupItem = groups[static_cast<std::size_t>(output)];
        }
        const TreeItemHandle item =
            tree.InsertItem(FunctionItemText(function, output), functionImage, functionImage, groupItem);
        if (item != 0)
            tree.SetItemData(item, &function);
        m_functionItems[index] = item;
    };

    // Sorting lists standard ids in order across all groups, then inputs up to m_inputCount. The
    // unsorted pass below then adds what is left, such as custom ids and higher inputs, in stored
    // order.
    if (sortById)
    {
        const auto passFor = [&](int k) {
            for (std::size_t i = 0; i < m_functions.size(); ++i)
            {
                if (m_functions.Id(i) % FUNCTION_ID_OUTPUT_STEP == k)
                    list(i);
            }
        };
        for (int k = FUNCTION_ID_CUSTOM + 1; k <= FUNCTION_ID_LAST_STANDARD; ++k)
            passFor(k);
        for (int k = FUNCTION_ID_INPUT_BASE + 1; k <= FUNCTION_ID_INPUT_BASE + m_inputCount; ++k)
            passFor(k);
    }
    for (std::size_t i = 0; i < m_functions.size(); ++i)
        list(i);

    // When noModelItem is set, this expands or collapses parent itself.
    tree.Expand(top, expand);
    return top;
}

// --- Library trees --------------------------------------------------------------------

TreeItemHandle CSLibraryManager::BuildTree(ITreeSink& tree, TreeItemHandle parent, bool byBrand, bool modelItemsOnly)
{
    // The library's own root item is made only at TREE_ITEM_ROOT. Otherwise brands or types go
    // directly under parent. The result is the last top-level brand or type item, or the root when
    // the library has none.
    const TreeItemHandle root =
        parent == TREE_ITEM_ROOT ? tree.InsertItem(LibraryRootText(m_name), IMAGE_LIBRARY, IMAGE_LIBRARY, parent)
                                 : parent;
    m_rootItem = root;
    if (root == 0)
        return 0;

    TreeItemHandle last = root;
    // Each model builds its own expanded subtree, with functions unless modelItemsOnly.
    const auto addModels = [&](CSLibraryEntry& entry, TreeItemHandle pairItem) {
        for (CSLibrary* model : entry.m_models)
            model->BuildTree(tree, pairItem, true, modelItemsOnly, false, false);
    };
    if (byBrand)
    {
        for (const auto& brand : m_brands)
        {
            const TreeItemHandle brandItem = InsertWithData(tree, brand->m_name, IMAGE_BRAND, root, brand.get());
            brand->m_item = brandItem;
            // Pairs are kept by index: m_types[j] goes with m_entries[j], and the loop stops at
            // the shorter list.
            for (std::size_t j = 0; j < brand->m_types.size() && j < brand->m_entries.size(); ++j)
            {
                CSLibraryType* type = brand->m_types[j];
                const TreeItemHandle typeItem = InsertWithData(tree, type->m_name, IMAGE_DEVICE_TYPE, brandItem, type);
                // A type listed under several brands keeps only the item of its last pair. Node
                // lookups use the entry's item instead (CLibraryNode::Item).
                type->m_item = typeItem;
                brand->m_entries[j]->m_item = typeItem;
                addModels(*brand->m_entries[j], typeItem);
                tree.Expand(typeItem, type->m_expand);
            }
            tree.Expand(brandItem, brand->m_expand);
            last = brandItem;
        }
    }
    else
    {
        for (const auto& type : m_types)
        {
            const TreeItemHandle typeItem = InsertWithData(tree, type->m_name, IMAGE_DEVICE_TYPE, root, type.get());
            type->m_item = typeItem;
            for (std::size_t j = 0; j < type->m_brands.size() && j < type->m_entries.size(); ++j)
            {
                CSLibraryBrand* brand = type->m_brands[j];
                const TreeItemHandle brandItem = InsertWithData(tree, brand->m_name, IMAGE_BRAND, typeItem, brand);
                brand->m_item = brandItem;
                type->m_entries[j]->m_item = brandItem;
                addModels(*type->m_entries[j], brandItem);
                tree.Expand(brandItem, brand->m_expand);
            }
            tree.Expand(typeItem, type->m_expand);
            last = typeItem;
        }
    }
    // The root is expanded only when it was made here.
    if (parent == TREE_ITEM_ROOT)
        tree.Expand(root, true);
    return last;
}

// The int parameter is unused and the tree is always brand > type. The root gets state 0, brands
// show their own mark, and a type item shows its pair entry's mark, not the type's. Models take
// data only when setItemData is set.
TreeItemHandle CSLibraryManager::BuildCheckTree(ITreeSink& tree, TreeItemHandle parent, int, bool setItemData)
{
    const TreeItemHandle root =
        parent == TREE_ITEM_ROOT
            ? tree.InsertItemWithState(LibraryRootText(m_name), IMAGE_LIBRARY, IMAGE_LIBRARY, 0, parent)
            : parent;
    m_rootItem = root;
    if (root == 0)
        return 0;

    TreeItemHandle last = root;
    for (const auto& brand : m_brands)
    {
        const TreeItemHandle brandItem =
            tree.InsertItemWithState(brand->m_name, IMAGE_BRAND, IMAGE_BRAND, CheckImage(brand->m_checked), root);
        if (brandItem != 0)
            tree.SetItemData(brandItem, brand.get());
        brand->m_item = brandItem;
        for (std::size_t j = 0; j < brand->m_types.size() && j < brand->m_entries.size(); ++j)
        {
            CSLibraryType* type = brand->m_types[j];
            CSLibraryEntry& entry = *brand->m_entries[j];
            const TreeItemHandle typeItem = tree.InsertItemWithState(type->m_name, IMAGE_DEVICE_TYPE,
                                                                     IMAGE_DEVICE_TYPE, CheckImage(entry.m_checked),
                                                                     brandItem);
            if (typeItem != 0)
                tree.SetItemData(typeItem, type);
            type->m_item = typeItem;
            entry.m_item = typeItem;
            for (CSLibrary* model : entry.m_models)
                model->InsertCheckItem(tree, typeItem, 1, setItemData);
            tree.Expand(typeItem, type->m_expand);
        }
        tree.Expand(brandItem, brand->m_expand);
        last = brandItem;
    }
    if (parent == TREE_ITEM_ROOT)
        tree.Expand(root, true);
    return last;
}

// An unknown brand clears m_rootItem and gives 0. Brand and type items carry no data, and their
// handles are not stored in the objects. Only the models record items, through their BuildTree.
TreeItemHandle CSLibraryManager::BuildBrandTree(ITreeSink& tree, TreeItemHandle parent, const std::wstring& brandName)
{
    const int index = FindBrand(brandName);
    if (index < 0)
    {
        m_rootItem = 0;
        return 0;
    }
    CSLibraryBrand& brand = *m_brands[static_cast<std::size_t>(index)];
    const TreeItemHandle brandItem = tree.InsertItem(brand.m_name, 0, 0, parent);
    for (std::size_t j = 0; j < brand.m_types.size() && j < brand.m_entries.size(); ++j)
    {
        std::wstring text;
        int image = 0;
        int selectedImage = 0;
        TypeLook(*brand.m_types[j], text, image, selectedImage);
        const TreeItemHandle typeItem = tree.InsertItem(text, image, selectedImage, brandItem);
        for (CSLibrary* model : brand.m_entries[j]->m_models)
            model->BuildTree(tree, typeItem, false, false, false, false);
    }
    m_rootItem = brandItem;
    tree.Expand(brandItem, true);
    return brandItem;
}

// Every type with this name gets its own item. m_rootItem and the result are the last one, or 0
// when no type matches.
TreeItemHandle CSLibraryManager::BuildTypeTree(ITreeSink& tree, TreeItemHandle parent, const std::wstring& typeName)
{
    TreeItemHandle lastType = 0;
    for (const auto& type : m_types)
    {
        if (type->m_name != typeName)
            continue;
        std::wstring text;
        int image = 0;
        int selectedImage = 0;
        TypeLook(*type, text, image, selectedImage);
        const TreeItemHandle typeItem = tree.InsertItem(text, image, selectedImage, parent);
        for (std::size_t j = 0; j < type->m_brands.size() && j < type->m_entries.size(); ++j)
        {
            const TreeItemHandle brandItem = tree.InsertItem(type->m_brands[j]->m_name, 0, 0, typeItem);
            for (CSLibrary* model : type->m_entries[j]->m_models)
                model->BuildTree(tree, brandItem, false, false, false, false);
        }
        lastType = typeItem;
    }
    m_rootItem = lastType;
    if (lastType != 0)
        tree.Expand(lastType, true);
    return lastType;
}

// An empty sourceName matches models from any source. The data of each item points to the
// function's name string, not to the function. The result is the last item inserted, or 0.
TreeItemHandle CSLibraryManager::BuildFunctionTree(ITreeSink& tree, TreeItemHandle parent,
                                                   const std::wstring& modelName, const std::wstring& sourceName)
{
    TreeItemHandle last = 0;
    for (const auto& model : m_models)
    {
        if (model->m_name != modelName || (!sourceName.empty() && model->m_sourceName != sourceName))
            continue;
        for (std::size_t i = 0; i < model->m_functions.size(); ++i)
        {
            CLibraryKeyData& function = model->m_functions[i];
            const TreeItemHandle item = tree.InsertItem(function.m_name, 0, 0, parent);
            if (item != 0)
            {
                tree.SetItemData(item, &function.m_name);
                last = item;
            }
        }
    }
    return last;
}

// --- Combo boxes ------------------------------------------------------------------------

void CSLibraryManager::FillBrandCombo(IComboSink& combo, const std::wstring& typeName)
{
    // Items carry no data. Several types with the same name list their brands one after another,
    // so a brand can appear more than once.
    if (typeName == kAllTypes)
    {
        for (const auto& brand : m_brands)
            combo.AppendString(brand->m_name);
        return;
    }
    for (const auto& type : m_types)
    {
        if (type->m_name != typeName)
            continue;
        for (const CSLibraryBrand* brand : type->m_brands)
            combo.AppendString(brand->m_name);
    }
}

// skipStandard is applied only in the all-brands list; a named brand lists all its types.
void CSLibraryManager::FillTypeCombo(IComboSink& combo, const std::wstring& brandName, bool skipStandard)
{
    if (brandName == kAllBrands)
    {
        for (const auto& type : m_types)
        {
            if (!skipStandard || !IsStandardCategoryName(type->m_name))
                combo.AppendString(type->m_name);
        }
        return;
    }
    for (const auto& brand : m_brands)
    {
        if (brand->m_name != brandName)
            continue;
        for (const CSLibraryType* type : brand->m_types)
            combo.AppendString(type->m_name);
    }
}

// In all three cases the items carry the model pointers. A single brand and type lists the models
// of the matching pair, and a brand with all types lists every pair of that brand.
void CSLibraryManager::FillModelCombo(IComboSink& combo, const std::wstring& brandName, const std::wstring& typeName)
{
    const bool allBrands = brandName == kAllBrands;
    const bool allTypes = typeName == kAllTypes;
    if (allBrands && allTypes)
    {
        for (const auto& model : m_models)
        {
            const int index = combo.AppendString(model->m_name);
            if (index >= 0)
                combo.SetItemData(index, model.get());
        }
        return;
    }
    if (allBrands)
    {
        for (const auto& type : m_types)
        {
            if (type->m_name != typeName)
                continue;
            for (const auto& entry : type->m_entries)
                AppendModels(combo, entry->m_models);
        }
        return;
    }
    for (const auto& brand : m_brands)
    {
        if (brand->m_name != brandName)
            continue;
        for (std::size_t j = 0; j < brand->m_types.size() && j < brand->m_entries.size(); ++j)
        {
            if (allTypes || brand->m_types[j]->m_name == typeName)
                AppendModels(combo, brand->m_entries[j]->m_models);
        }
    }
}

// --- Explorer helpers -----------------------------------------------------------------------

std::wstring LibraryRootText(const std::wstring& name)
{
    // "Home.js" gives "Home" and "Home.lib" gives "Home". A name no longer than the part cut off,
    // such as ".js", gives an empty text.
    const bool js = name.size() >= 3 && name.compare(name.size() - 3, 3, L".js") == 0;
    const std::size_t cut = js ? 3 : 4;
    return name.size() <= cut ? std::wstring() : name.substr(0, name.size() - cut);
}

// Function items are cleared rather than zeroed; CSLibrary::BuildTree sizes the list again.
// Entries are reached from both the brand side and the type side.
void ForgetTreeItems(CSLibraryManager& library)
{
    library.m_rootItem = 0;
    for (const auto& brand : library.m_brands)
    {
        brand->m_item = 0;
        for (const auto& entry : brand->m_entries)
            entry->m_item = 0;
    }
    for (const auto& type : library.m_types)
    {
        type->m_item = 0;
        for (const auto& entry : type->m_entries)
            entry->m_item = 0;
    }
    for (const auto& model : library.m_models)
    {
        model->m_item = 0;
        model->m_functionItems.clear();
    }
}

// Only spaces count as leading blanks, and a space that follows dropped characters while nothing
// is kept yet is dropped too. Example: "\"  My TV \"" gives "My TV " because trailing spaces stay.
std::wstring FilterNodeName(const std::wstring& typed)
{
    std::wstring kept;
    for (const wchar_t c : typed)
    {
        if (c == L'\t' || c == L'\r' || c == L'\n' || c == L'"' || c == L'\\')
            continue;
        if (c == L' ' && kept.empty())
            continue;
        kept += c;
    }
    return kept;
}

// Chosen by kind alone; the other pointers of the node are ignored.
void* CLibraryNode::Object() const
{
    switch (kind)
    {
    case OBJECT_BRAND:
        return brand;
    case OBJECT_DEVICE_TYPE:
        return type;
    case OBJECT_MODEL:
        return model;
    default:
        return nullptr;
    }
}

// A device type prefers its pair's item (the type under its brand) and falls back to the type's
// own item.
TreeItemHandle CLibraryNode::Item() const
{
    switch (kind)
    {
    case OBJECT_BRAND:
        return brand != nullptr ? brand->m_item : 0;
    case OBJECT_DEVICE_TYPE:
        if (entry != nullptr)
            return entry->m_item;
        return type != nullptr ? type->m_item : 0;
    case OBJECT_MODEL:
        return model != nullptr ? model->m_item : 0;
    default:
        return 0;
    }
}

// The kind comes from the item's image alone, so items with other images, such as those of
// BuildBrandTree, give OBJECT_NONE. Looking at both the parent and the grandparent lets the same
// code read brand > type and type > brand trees.
CLibraryNodePath NodePath(const ITreeSink& tree, TreeItemHandle item)
{
    CLibraryNodePath path;
    if (item == 0)
        return path;
    const int image = tree.GetItemImage(item);
    const TreeItemHandle parent = tree.GetParentItem(item);
    const int parentImage = parent != 0 ? tree.GetItemImage(parent) : -1;
    // The name of the ancestor of kind image, looking at parent and grandparent.
    const auto nameAbove = [&](int wanted) {
        if (parentImage == wanted)
            return tree.GetItemText(parent);
        const TreeItemHandle grand = parent != 0 ? tree.GetParentItem(parent) : 0;
        if (grand != 0 && tree.GetItemImage(grand) == wanted)
            return tree.GetItemText(grand);
        return std::wstring();
    };
    switch (image)
    {
    case IMAGE_BRAND:
        path.kind = OBJECT_BRAND;
        path.brand = tree.GetItemText(item);
        path.type = nameAbove(IMAGE_DEVICE_TYPE);
        break;
    case IMAGE_DEVICE_TYPE:
        path.kind = OBJECT_DEVICE_TYPE;
        path.type = tree.GetItemText(item);
        path.brand = nameAbove(IMAGE_BRAND);
        break;
    case IMAGE_MODEL:
        path.kind = OBJECT_MODEL;
        path.model = tree.GetItemText(item);
        path.brand = nameAbove(IMAGE_BRAND);
        path.type = nameAbove(IMAGE_DEVICE_TYPE);
        // occurrence counts the earlier siblings with the model image and the same text. FindNode
        // and PathOfObject count the same way, so duplicate model names resolve to the same
        // object.
        for (TreeItemHandle sibling = tree.GetPrevSibling(item); sibling != 0; sibling = tree.GetPrevSibling(sibling))
        {
            if (tree.GetItemImage(sibling) == IMAGE_MODEL && tree.GetItemText(sibling) == path.model)
                ++path.occurrence;
        }
        break;
    default:
        break;
    }
    return path;
}

// A brand is looked up when the path names one. For a brand node it is looked up even with an
// empty name.
CLibraryNode FindNode(CSLibraryManager& library, const CLibraryNodePath& path)
{
    CLibraryNode node;
    node.kind = path.kind;
    if (path.kind == OBJECT_NONE)
        return node;
    if (!path.brand.empty() || path.kind == OBJECT_BRAND)
    {
        const int b = library.FindBrand(path.brand);
        if (b >= 0)
            node.brand = library.m_brands[static_cast<std::size_t>(b)].get();
    }
    if (path.kind == OBJECT_BRAND)
        return node;

    if (node.brand != nullptr)
    {
        // Under a brand, the first pair whose type has the path's name gives both the type and the
        // entry. When the named brand is missing, neither is found.
        for (std::size_t j = 0; j < node.brand->m_types.size() && j < node.brand->m_entries.size(); ++j)
        {
            if (node.brand->m_types[j]->m_name == path.type)
            {
                node.type = node.brand->m_types[j];
                node.entry = node.brand->m_entries[j].get();
                break;
            }
        }
    }
    else if (path.brand.empty() && path.kind == OBJECT_DEVICE_TYPE)
    {
        const int t = library.FindType(path.type);
        if (t >= 0)
            node.type = library.m_types[static_cast<std::size_t>(t)].get();
    }
    // A model is found only through its pair entry, as the occurrence-th model with that name.
    if (path.kind == OBJECT_MODEL && node.entry != nullptr)
    {
        int seen = 0;
        for (CSLibrary* model : node.entry->m_models)
        {
            if (model->m_name == path.model && seen++ == path.occurrence)
            {
                node.model = model;
                break;
            }
        }
    }
    return node;
}

// A null object gives an OBJECT_NONE path.
CLibraryNodePath PathOfObject(const CSLibraryManager& library, const void* object, int kind,
                              const CSLibraryBrand* underBrand, const std::wstring& underBrandName)
{
    CLibraryNodePath path;
    if (object == nullptr)
        return path;
    switch (kind)
    {
    case OBJECT_BRAND:
        // The loop does not stop at a match; brands are distinct objects, so at most one sets the
        // path.
        for (const auto& brand : library.m_brands)
        {
            if (brand.get() == object)
            {
                path.kind = kind;
                path.brand = brand->m_name;
            }
        }
        break;
    case OBJECT_DEVICE_TYPE:
        for (const auto& type : library.m_types)
        {
            if (type.get() != object)
                continue;
            // The brand's name serves only once the brand itself has left the library.
            const CSLibraryBrand* brand = library.SharedBrand(underBrand).get();
            if (brand == nullptr)
            {
                const int b = library.FindBrand(underBrandName);
                brand = b >= 0 ? library.m_brands[static_cast<std::size_t>(b)].get() : nullptr;
            }
            // This break leaves the type loop, so a type that the brand does not list keeps an
            // empty path.
            if (brand == nullptr || type->IndexOfBrand(brand) < 0)
                break;
            path.kind = kind;
            path.type = type->m_name;
            path.brand = brand->m_name;
        }
        break;
    case OBJECT_MODEL:
        for (const auto& model : library.m_models)
        {
            // A model without both a brand and a type is skipped and has no path.
            if (model.get() != object || model->m_pBrand == nullptr || model->m_pType == nullptr)
                continue;
            path.kind = kind;
            path.model = model->m_name;
            path.brand = model->m_pBrand->m_name;
            path.type = model->m_pType->m_name;
            // The occurrence counts earlier models of the same name in the brand's pair entry.
            // When the brand does not list the type, it stays 0.
            const int j = model->m_pBrand->IndexOfType(model->m_pType);
            if (j >= 0)
            {
                for (const CSLibrary* other : model->m_pBrand->m_entries[static_cast<std::size_t>(j)]->m_models)
                {
                    if (other == model.get())
                        break;
                    if (other->m_name == model->m_name)
                        ++path.occurrence;
                }
            }
        }
        break;
    default:
        break;
    }
    return path;
}

namespace
{
// The check marks of a library's brands, brand-side pairs and models, in list order.
struct CCheckMarks
{
    // Each list holds the marks in list order. brands and entries come from the brand side only.
    std::vector<int> brands;
    std::vector<int> entries;
    std::vector<int> models;

    explicit CCheckMarks(const CSLibraryManager& library)
    {
        for (const auto& brand : library.m_brands)
        {
            brands.push_back(brand->m_checked);
            for (const auto& entry : brand->m_entries)
                entries.push_back(entry->m_checked);
        }
        for (const auto& model : library.m_models)
            models.push_back(model->m_checked);
    }

    // Restore assumes the library still has the same brands, entries and models, in the same order
    // and number, as when the marks were taken. The lists are indexed without bounds checks.
    void Restore(CSLibraryManager& library) const
    {
        std::size_t b = 0;
        std::size_t e = 0;
        for (const auto& brand : library.m_brands)
        {
            brand->m_checked = brands[b++];
            for (const auto& entry : brand->m_entries)
                entry->m_checked = entries[e++];
        }
        for (std::size_t m = 0; m < library.m_models.size(); ++m)
            library.m_models[m]->m_checked = models[m];
    }
};
} // namespace

std::unique_ptr<CSLibraryManager> CopyNodeFragment(CSLibraryManager& library, const CLibraryNode& node,
                                                   bool onlyNode, void* owner)
{
    // A device type counts as found only with its pair entry. A brand or model needs its own
    // object.
    const bool found = node.kind == OBJECT_BRAND         ? node.brand != nullptr
                       : node.kind == OBJECT_DEVICE_TYPE ? node.entry != nullptr
                       : node.kind == OBJECT_MODEL       ? node.model != nullptr
                                                         : false;
    if (!found)
        return nullptr;
    // The marks are taken before any change, so every change made below can be undone.
    const CCheckMarks marks(library);
    if (onlyNode)
    {
        for (const auto& brand : library.m_brands)
            brand->SetChecked(false);
    }
    switch (node.kind)
    {
    case OBJECT_BRAND:
        node.brand->SetChecked(true);
        break;
    // The pair entry is checked, and the brand then recomputes its own mark from its entries.
    case OBJECT_DEVICE_TYPE:
        node.entry->SetChecked(true);
        node.brand->UpdateChecked();
        break;
    // Only models reach here, because found is false for every other kind.
    default:
        node.model->m_checked = 1;
        if (node.model->m_pBrand != nullptr)
            node.model->m_pBrand->UpdateChecked();
        break;
    }
    Json::Value value;
    library.WriteJson(value, std::wstring(), -1, true, true);
    // The marks are restored before reading, so the library gets its marks back even when the read
    // fails.
    marks.Restore(library);
    auto fragment = std::make_unique<CSLibraryManager>(owner);
    if (!fragment->ReadJson(value, std::wstring(), false, false))
        return nullptr;
    return fragment;
}

void WriteLibraryValue(const CSLibraryManager& library, Json::Value& value)
{
    // Writing stamps the date into the models: write a copy, the source stays as it is.
    CSLibraryManager copy(library.m_pOwner);
    copy.CopyFrom(&library);
    // The last flag is false here, while CopyNodeFragment passes true to write only the checked
    // part.
    copy.WriteJson(value, std::wstring(), -1, true, false);
}
