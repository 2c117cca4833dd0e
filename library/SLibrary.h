#pragma once

// One device model: its connection settings and its functions in list order.
// Created with new and deleted by its owner (the library manager, or an undo
// record for clones and settings holders). User-interface thread only.

#include "library/FunctionList.h"
#include "library/LibraryKeyData.h"
#include "platform/TreeSink.h"
#include "tables/FunctionVocabulary.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Json
{
class Value;
}

class CSLibraryBrand;
class CSLibraryType;

// The changes an edit made to a model's function list, in order, so that they can
// be taken back exactly (see CSLibrary::BeginJournal).
struct CFunctionJournal
{
    enum StepKind
    {
        STEP_INSERT,
        STEP_ERASE,
        STEP_MODIFY
    };
    // The entry at index as it was before the step (erase, modify) or nothing (insert).
    struct Step
    {
        StepKind kind;
        int index;
        TreeItemHandle item;
        CFunctionEntry entry;
    };
    std::vector<Step> steps;
    std::wstring currentFunction;
    bool currentDefined = true;
    int currentIndex = -1;
};

class CSLibrary final
{
public:
    CSLibrary();
    ~CSLibrary();

    // Writes the model object into root (index < 0) or into element index of root,
    // which becomes an array when it was null. Placeholders and defined functions
    // of outputs above m_outputCount are left out.
    virtual void WriteJson(Json::Value& root, int index) const;
    // Appends the model object as library text: the same text that WriteJson and
    // JsonWriteStyled give, without building a Json::Value.
    void WriteJsonText(std::string& out) const;
    // The first value that the writers would write so that the reader refuses it or
    // reads another value (a number that is not finite): true with its key and the
    // name of its function (empty for a setting of the model); false when there is none.
    bool FindUnwritableValue(std::wstring& function, std::string& key) const;
    // Reads one model object; false (model unchanged) when "model" is not a string.
    // keysOnly adds the functions whose names the model lacks and keeps its settings;
    // settingsOnly reads no function and makes no placeholder.
    virtual bool ReadJson(const Json::Value& value, int unused, bool keysOnly, bool settingsOnly);
    // Tree slots; filled in with the explorers.
    virtual TreeItemHandle BuildTree(ITreeSink& tree, TreeItemHandle parent, bool expand, bool modelItemOnly,
                                     bool sortById, bool noModelItem);
    virtual TreeItemHandle InsertCheckItem(ITreeSink& tree, TreeItemHandle parent, int unused,
                                           bool setItemData);

    void Reset();

    // The function of that name: the first defined one, else the first placeholder
    // (with placeholdersOnly: the first placeholder); -1 if none.
    int FindFunctionIndex(const std::wstring& name, bool placeholdersOnly = false) const;
    CLibraryKeyData* FindFunction(const std::wstring& name);
    const CLibraryKeyData* FindFunction(const std::wstring& name) const;
    CLibraryKeyData* FindFunctionById(int id);
    const CLibraryKeyData* FindFunctionById(int id) const;
    CLibraryKeyData* FindFunctionByListItem(int listItem, int output);
    // Makes the function of name current. Where a defined function and a
    // placeholder share the name, defined chooses between them; else the one the
    // model holds is taken. An empty or unknown name selects none.
    void SelectFunction(const std::wstring& name, bool defined = true);
    // The current function's index, -1 if none.
    int CurrentFunctionIndex() const;
    CLibraryKeyData* CurrentFunction();
    const CLibraryKeyData* CurrentFunction() const;

    bool DeleteFunction(const std::wstring& name, bool placeholderOnly);
    // Deletes entry i (in range) as DeleteFunction does: selection to the
    // neighbour, the ID's placeholder appended unless placeholderOnly.
    void DeleteFunctionAt(int i, bool placeholderOnly);
    // Inserts a copy of record under name at position (negative = append). Only a
    // defined function blocks the name of a defined record; a placeholder goes
    // only when the new function takes its ID.
    bool InsertFunction(const std::wstring& name, const CLibraryKeyData& record, int position);
    // The action ID InsertFunction gives a record of action ID id: the user function
    // of its section when a defined function holds id.
    int InsertedFunctionId(int id) const;
    // A copy of the first function named name that remembers its list position; null if none.
    std::unique_ptr<CLibraryKeyData> CopyFunction(const std::wstring& name) const;
    // The same for the function of exactly that name, ID and kind.
    std::unique_ptr<CLibraryKeyData> CopyFunction(const CFunctionKey& key) const;
    // Gives the function that oldRecord names the fields of newRecord; false, and
    // nothing changed, when no function has oldRecord's name. A locator outside
    // the list becomes newRecord with the ID to give back on the way back (see the
    // undo records).
    bool ReplaceFunction(const CLibraryKeyData* newRecord, CLibraryKeyData* oldRecord);

    // What writing this model to JSON and reading it back gives, with this model's selection.
    std::unique_ptr<CSLibrary> Clone() const;
    // This model becomes what writing source to JSON and reading it back gives; brand and type stay.
    bool CopyFrom(const CSLibrary* source);
    std::wstring MakeUniqueFunctionName(const std::wstring& name) const;
    // The same for a function that is to have action ID id: a user function of the
    // common section (ID 0) does not take the name of a standard function's
    // placeholder, also where the model holds no such placeholder, since reading it
    // back would make it that standard function.
    std::wstring MakeUniqueFunctionName(const std::wstring& name, int id) const;

    // While a journal is set, every insert, erase and change of an entry of the
    // function list is written to it, with the selection at the start.
    void BeginJournal(CFunctionJournal* journal);
    void EndJournal() { m_journal = nullptr; }
    // Takes back the changes of journal, last first, and its selection: the list is
    // again what it was when the journal began, provided nothing else changed it
    // since. False, and nothing changed, when a step does not fit the list.
    bool RollBack(const CFunctionJournal& journal);

    // An exact copy of every field (list order, and functions of outputs above
    // m_outputCount, included) but brand and type, which stay null.
    std::unique_ptr<CSLibrary> Duplicate() const;
    // This model takes every field of source but its brand and type.
    void Restore(const CSLibrary& source);

    // Settings holder: the travelling settings of this model and no functions.
    std::unique_ptr<CSLibrary> CloneSettings() const;
    bool ApplySettings(const CSLibrary* source);
    bool AddPlaceholder(int id);
    void GetFreeFunctionNames(std::vector<std::wstring>& names, int section) const;

    static std::wstring GetFunctionName(int id);
    static int FindStandardFunctionId(const std::wstring& name);

    // Model-level part of the library's JSON round trip without JSON: this model
    // becomes (keysOnly false) or gains (keysOnly true) what reading source's
    // model object would give.
    void ReadFrom(const CSLibrary& source, bool keysOnly);

    // The tree item of each entry of m_functions; empty until a tree lists the functions.
    std::vector<TreeItemHandle> m_functionItems;
    CFunctionList m_functions;
    std::wstring m_name;
    std::wstring m_baudRate = L"57600";
    std::wstring m_dataBits = L"8";
    std::wstring m_parity = L"None";
    std::wstring m_stopBits = L"1";
    std::wstring m_dataFormat = L"ASCII";
    std::wstring m_flowControl = L"None";
    double m_delay = 0.02;
    int m_outputCount = 0;
    int m_inputCount = 16;
    int m_repeat = 0;
    int m_minRepeat = 1;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    double m_firstDelay = 0.1;
    double m_nextDelay = 0.1;
    double m_level = -5.0;
    int m_terminator = 0;
    int m_transport = 0;
    int m_port = 23;
    std::wstring m_url;
    int m_head = 0;
    std::uint16_t m_polynomial = 0xA001;
    std::wstring m_handshaking = L"0";
    std::wstring m_telnet = L"0";
    std::wstring m_official = L"0";
    std::wstring m_interCharDelay = L"0";
    std::wstring m_comment;
    std::wstring m_sourceName;
    int m_checked = 0;
    int m_control = LIBRARY_TYPE_OTHER;
    CSLibraryBrand* m_pBrand = nullptr;
    CSLibraryType* m_pType = nullptr;
    std::wstring m_currentFunction;
    // The current function is the defined one of its name, not a placeholder.
    bool m_currentDefined = true;
    int m_currentIndex = -1;
    TreeItemHandle m_item = 0;

private:
    friend struct CModelObject;

    CFunctionJournal* m_journal = nullptr;
    CSLibrary(const CSLibrary&) = default;
    CSLibrary& operator=(const CSLibrary&) = default;
    void CopySettingMembers(const CSLibrary& s);
    using SeenIds = std::bitset<FUNCTION_ID_LAST_STANDARD + 1>;
    using WrittenFunctions = std::vector<std::pair<std::wstring, const CLibraryKeyData*>>;

    // The functions the writer puts under "extkeys", by name as JSON carries it,
    // in byte order of the names; of two of one name the later in the list.
    WrittenFunctions CollectWrittenFunctions() const;

    // A copy of entry i that remembers its position; null for -1.
    std::unique_ptr<CLibraryKeyData> CopyFunctionAt(int i) const;
    void AppendFunction(CFunctionEntry&& entry);
    void InsertEntry(int index, CFunctionEntry&& entry);
    void ReserveFunctions(std::size_t count);
    void EraseFunction(int index);
    // Erases the entries at the ascending indices at in one pass. List, journal and
    // selection end as erasing them one by one would, with the entry at last going last.
    void EraseFunctions(const std::vector<std::size_t>& at, std::size_t last);
    // Some function of the model, defined or placeholder, has exactly this name.
    bool HasFunctionNamed(const std::wstring& name) const;
    // Index of the first function with that ID; -1 if none.
    int FindIndexById(int id) const;
    // One function read from a model object: skipped when a defined function has
    // its name; its ID completed from its name unless seen.
    void AddReadFunction(CLibraryKeyData&& record, bool keysOnly, bool mayCollide, SeenIds& seen);
    void FillGeneratedSet(const SeenIds& seen);
    void ReadSettingsFrom(const CSLibrary& source);
};

// Runs the model's destructor and releases it.
void DestroyModel(CSLibrary* model);
