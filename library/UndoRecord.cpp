#include "library/UndoRecord.h"

#include "library/SLibraryManager.h"

struct CUndoRecord::State
{
    std::unique_ptr<CSLibraryManager> fragment;
    std::vector<CLibraryKeyData> functions;
};

CUndoRecord::CUndoRecord(int action, int objectKind)
    : m_action(action), m_objectKind(objectKind), m_state(std::make_unique<State>())
{
}

CUndoRecord::~CUndoRecord() = default;

std::unique_ptr<CUndoRecord> CUndoRecord::EditLibrary(CSLibraryManager&, std::function<bool(CSLibraryManager&)>)
{
    return std::unique_ptr<CUndoRecord>(new CUndoRecord(UNDO_REPLACE, OBJECT_LIBRARY));
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditBrand(CSLibraryManager&, CSLibraryBrand&, std::unique_ptr<CSLibraryBrand>)
{
    return std::unique_ptr<CUndoRecord>(new CUndoRecord(UNDO_EDIT_REFRESH_ALL, OBJECT_BRAND));
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditType(CSLibraryManager&, CSLibraryBrand*, CSLibraryType&,
                                                   std::unique_ptr<CSLibraryType>)
{
    return std::unique_ptr<CUndoRecord>(new CUndoRecord(UNDO_EDIT_REFRESH_ALL, OBJECT_DEVICE_TYPE));
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditModel(CSLibraryManager&, CSLibrary&, std::unique_ptr<CSLibrary>,
                                                    bool refreshAll)
{
    return std::unique_ptr<CUndoRecord>(new CUndoRecord(refreshAll ? UNDO_EDIT_REFRESH_ALL : UNDO_EDIT, OBJECT_MODEL));
}

std::unique_ptr<CUndoRecord> CUndoRecord::ReplaceModel(CSLibraryManager&, CSLibrary&, std::unique_ptr<CSLibrary>)
{
    return std::unique_ptr<CUndoRecord>(new CUndoRecord(UNDO_REPLACE, OBJECT_MODEL));
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditFunction(CSLibraryManager&, CSLibrary&, const std::wstring&,
                                                       const CLibraryKeyData&)
{
    return std::unique_ptr<CUndoRecord>(new CUndoRecord(UNDO_EDIT, OBJECT_FUNCTION));
}

std::unique_ptr<CUndoRecord> CUndoRecord::AddFunctions(CSLibraryManager&, CSLibrary&,
                                                       std::vector<CLibraryKeyData> functions, int index)
{
    std::unique_ptr<CUndoRecord> record(new CUndoRecord(UNDO_ADD, OBJECT_FUNCTION));
    record->m_state->functions = std::move(functions);
    record->m_functionIndex = index;
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::DeleteFunctions(CSLibraryManager&, CSLibrary&,
                                                          const std::vector<std::wstring>&)
{
    return std::unique_ptr<CUndoRecord>(new CUndoRecord(UNDO_DELETE, OBJECT_FUNCTION));
}

std::unique_ptr<CUndoRecord> CUndoRecord::LibraryFragment(std::unique_ptr<CSLibraryManager> fragment)
{
    std::unique_ptr<CUndoRecord> record(new CUndoRecord(UNDO_REPLACE, OBJECT_LIBRARY));
    record->m_state->fragment = std::move(fragment);
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::FunctionClip(CSLibraryManager&, CSLibrary&,
                                                       std::vector<CLibraryKeyData> functions)
{
    std::unique_ptr<CUndoRecord> record(new CUndoRecord(UNDO_ADD, OBJECT_FUNCTION));
    record->m_state->functions = std::move(functions);
    return record;
}

bool CUndoRecord::Apply() { return false; }
bool CUndoRecord::Revert() { return false; }
std::unique_ptr<CUndoRecord> CUndoRecord::Clone() const { return nullptr; }
const CSLibraryManager* CUndoRecord::Fragment() const { return m_state->fragment.get(); }
const std::vector<CLibraryKeyData>& CUndoRecord::Functions() const { return m_state->functions; }
CSLibrary* CUndoRecord::Model() const { return nullptr; }

void DeleteUndoRecord(CUndoRecord* record) { delete record; }
