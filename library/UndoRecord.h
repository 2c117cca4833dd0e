#pragma once

// One edit of the open library that runs forward (Apply: first run and redo) and
// backward (Revert: undo), then asks the views to refresh. The same type carries
// the program's own clipboard (a library fragment or copied functions).
//
// Records are made only through the factories below. They never keep a pointer
// into a state of the library that a library-wide record may have replaced: the
// objects they name are found again when they run, or kept alive by the record.
// User-interface thread only.

#include "library/LibraryKeyData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CSLibrary;
class CSLibraryBrand;
class CSLibraryManager;
class CSLibraryType;

// What a selection or a record is about; also the main frame's focus context.
enum ObjectKind
{
    OBJECT_NONE = 0,
    OBJECT_LIBRARY = 20,
    OBJECT_BRAND = 21,
    OBJECT_DEVICE_TYPE = 22,
    OBJECT_MODEL = 23,
    OBJECT_FUNCTION = 24
};

enum UndoAction
{
    UNDO_DELETE = 1,
    UNDO_ADD = 2,
    UNDO_DELETE_ADD = 3,
    UNDO_EDIT = 4,
    UNDO_REPLACE = 5,
    UNDO_EDIT_REFRESH_ALL = 6
};

// The views that follow an edit; the main frame implements it, tests record the calls.
class IViewRefresh
{
public:
    virtual ~IViewRefresh() = default;
    virtual void UpdateViewsAfterEdit(int objectKind) = 0;
    virtual void UpdateViewsAfterEditAll(int objectKind) = 0;
    virtual void UpdateViewsAfterAddDelete(int objectKind, CSLibrary* model) = 0;
};

class CUndoRecord final
{
public:
    ~CUndoRecord();
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;

    // Library kind (UNDO_REPLACE): edit runs on the live library on the first
    // Apply (false: the record fails and the library is as it was); undo and redo
    // restore the library as it was before and after. Models the edit does not
    // touch are shared with the history, not copied, and every object keeps its
    // identity: inside edit, change an existing model only through
    // library.ModelForEdit(model) (creating, deleting, merging and relinking
    // through the library's own operations is safe). The library ends as writing
    // it to JSON and reading it back would give it. Used for new model, delete,
    // paste and import.
    static std::unique_ptr<CUndoRecord> EditLibrary(CSLibraryManager& library,
                                                    std::function<bool(CSLibraryManager&)> edit);
    // UNDO_EDIT_REFRESH_ALL of a brand or device type: after holds the new name
    // (and expand state). A type is named by the brand it was selected under.
    static std::unique_ptr<CUndoRecord> EditBrand(CSLibraryManager& library, CSLibraryBrand& brand,
                                                  std::unique_ptr<CSLibraryBrand> after);
    static std::unique_ptr<CUndoRecord> EditType(CSLibraryManager& library, CSLibraryBrand* underBrand,
                                                 CSLibraryType& type, std::unique_ptr<CSLibraryType> after);
    // Model settings (UNDO_EDIT, or UNDO_EDIT_REFRESH_ALL when refreshAll): after is
    // a settings copy (CSLibrary::CloneSettings) with the change made; a rename too.
    static std::unique_ptr<CUndoRecord> EditModel(CSLibraryManager& library, CSLibrary& model,
                                                  std::unique_ptr<CSLibrary> settingsAfter, bool refreshAll);
    // UNDO_REPLACE of a model: after is a whole copy (CSLibrary::Clone) with changed functions.
    static std::unique_ptr<CUndoRecord> ReplaceModel(CSLibraryManager& library, CSLibrary& model,
                                                     std::unique_ptr<CSLibrary> after);
    // UNDO_EDIT of one function, named by its current name, ID and kind; after is
    // its new state (name included).
    static std::unique_ptr<CUndoRecord> EditFunction(CSLibraryManager& library, CSLibrary& model,
                                                     const CFunctionKey& function, const CLibraryKeyData& after);
    // UNDO_ADD: functions inserted at index (negative: at the end), in this order.
    static std::unique_ptr<CUndoRecord> AddFunctions(CSLibraryManager& library, CSLibrary& model,
                                                     std::vector<CLibraryKeyData> functions, int index);
    // UNDO_DELETE of the functions of these names.
    static std::unique_ptr<CUndoRecord> DeleteFunctions(CSLibraryManager& library, CSLibrary& model,
                                                        const std::vector<std::wstring>& names);

    // Clipboard records, never executed themselves.
    // A library fragment: a new library holding the copied brand, device type or model.
    static std::unique_ptr<CUndoRecord> LibraryFragment(std::unique_ptr<CSLibraryManager> fragment);
    // Copied functions of model (UNDO_ADD, index -1); they keep their own copies.
    static std::unique_ptr<CUndoRecord> FunctionClip(CSLibraryManager& library, CSLibrary& model,
                                                     std::vector<CLibraryKeyData> functions);

    bool Apply();
    bool Revert();
    // A copy for pasting: library fragments cloned; functions taken fresh from their
    // model by name while that model still exists, else the copies held, and only
    // those that are defined. Null for records of other kinds.
    std::unique_ptr<CUndoRecord> Clone() const;

    // The fragment of a library clipboard record; null for other records.
    const CSLibraryManager* Fragment() const;
    // The functions of a function clipboard record (or of an add record).
    const std::vector<CLibraryKeyData>& Functions() const;
    // The model a function record works on, found again now; null when it is gone.
    CSLibrary* Model() const;

    int m_action = 0;
    int m_objectKind = OBJECT_NONE;
    int m_functionIndex = -1;
    // Views refreshed after Apply and Revert; null: no refresh.
    IViewRefresh* m_pFrame = nullptr;

private:
    friend class CUndoManager;
    CUndoRecord(int action, int objectKind);
    // A record of library.
    static std::unique_ptr<CUndoRecord> New(int action, int objectKind, CSLibraryManager& library);
    // A record of library that works on model.
    static std::unique_ptr<CUndoRecord> NewForModel(int action, int objectKind, CSLibraryManager& library,
                                                    CSLibrary& model);
    bool Run(bool forward);
    bool RunLibrary(bool forward);
    bool RunBrandOrType(bool forward);
    bool RunModel(bool forward);
    bool RunEditFunction(bool forward);
    bool RunAdd(bool forward);
    bool RunDelete(bool forward);
    void Refresh(bool forward);
    CSLibraryManager* Library() const;
    // The record's model while the library still holds it; else null.
    CSLibrary* LiveModel() const;

    struct State;
    std::unique_ptr<State> m_state;
    // Names the library state this record leaves when applied (see CUndoManager).
    long long m_serial = 0;
};

void DeleteUndoRecord(CUndoRecord* record);
