#include "library/UndoRecord.h"

#include "library/SLibraryManager.h"

#include <algorithm>
#include <set>

namespace
{
// The settings of a model that reading a library resets, as they were.
struct CReadFields
{
    CSLibrary* model;
    int control;
    std::wstring sourceName;
    int checked;
};

// The structure after the last library-wide edit: the next one usually starts
// from it, and then keeps the same skeleton as its state before.
std::weak_ptr<const CLibrarySkeleton> g_lastSkeleton;

std::shared_ptr<const CLibrarySkeleton> Shared(CLibrarySkeleton&& skeleton)
{
    const std::shared_ptr<const CLibrarySkeleton> last = g_lastSkeleton.lock();
    if (last && last->SameAs(skeleton))
        return last;
    auto shared = std::make_shared<const CLibrarySkeleton>(std::move(skeleton));
    g_lastSkeleton = shared;
    return shared;
}
} // namespace

// Every record names the library it edits through the library's life token and
// holds the brand, device type or model it works on by shared pointer: library-wide
// records re-link the very same objects on undo and redo, so an object that a
// record names is the one it changed, and it is checked to be in the library
// before anything is touched. Functions are found by name (and kind) when the
// record runs.
struct CUndoRecord::State
{
    CSLibraryManager* library = nullptr;
    std::weak_ptr<const void> libraryAlive;

    // Library kind: the edit for the first run, then the structure before and after
    // it, and the settings of models that the edit reset as reading does.
    std::function<bool(CSLibraryManager&)> edit;
    std::shared_ptr<const CLibrarySkeleton> before;
    std::shared_ptr<const CLibrarySkeleton> after;
    std::vector<CReadFields> readFields;
    // Library clipboard.
    std::unique_ptr<CSLibraryManager> fragment;

    std::shared_ptr<CSLibraryBrand> brand;
    std::unique_ptr<CSLibraryBrand> brandBefore;
    std::unique_ptr<CSLibraryBrand> brandAfter;
    std::shared_ptr<CSLibraryType> type;
    std::unique_ptr<CSLibraryType> typeBefore;
    std::unique_ptr<CSLibraryType> typeAfter;

    // Model of model and function records; the clipboard only watches its model.
    std::shared_ptr<CSLibrary> model;
    std::weak_ptr<CSLibrary> clipModel;
    std::unique_ptr<CSLibrary> modelBefore;
    std::unique_ptr<CSLibrary> modelAfter;

    // Function edit: the locator names the function as it is now; as it was before the last forward run.
    CLibraryKeyData locator;
    CLibraryKeyData locatorBefore;
    CLibraryKeyData functionAfter;
    // Added functions, or the clipboard's copies.
    std::vector<CLibraryKeyData> functions;
    // Names of the functions to delete.
    std::vector<std::wstring> names;
    // What the last forward run of a function or settings record did to the model's
    // function list; the backward run takes exactly that back.
    CFunctionJournal journal;
};

namespace
{
// Index of the function a record names: the one of that name and kind, else any of that name.
int FindNamed(const CSLibrary& model, const std::wstring& name, bool defined)
{
    const CFunctionNameQuery query(name);
    for (std::size_t i = 0; i < model.m_functions.size(); ++i)
    {
        if (model.m_functions.NameIs(i, query) && model.m_functions.IsDefined(i) == defined)
            return static_cast<int>(i);
    }
    return model.FindFunctionIndex(name);
}

// InsertFunction would refuse a record of this name, or the names repeat.
bool CanInsertAll(const CSLibrary& model, const std::vector<CLibraryKeyData>& functions, int position)
{
    if (functions.empty() || position > static_cast<int>(model.m_functions.size()))
        return false;
    std::set<std::wstring> names;
    for (const CLibraryKeyData& f : functions)
    {
        if (!names.insert(f.m_name).second)
            return false;
        const int present = model.FindFunctionIndex(f.m_name);
        if (present >= 0 && (f.m_defined == 0 || model.m_functions.IsDefined(static_cast<std::size_t>(present))))
            return false;
    }
    return true;
}

// Models as the library reader leaves them: the library's type, no source name,
// not checked. Appends what it changed to changed.
void MarkModelsAsRead(const CSLibraryManager& library, std::vector<CReadFields>& changed)
{
    for (const auto& model : library.m_models)
    {
        if (model->m_control == library.m_libraryType && model->m_sourceName.empty() && model->m_checked == 0)
            continue;
        changed.push_back(CReadFields{model.get(), model->m_control, model->m_sourceName, model->m_checked});
        model->m_control = library.m_libraryType;
        model->m_sourceName.clear();
        model->m_checked = 0;
    }
}

// A brand or device type edit: forward keeps the object as it was and takes
// after's values; backward takes the kept values back.
template <typename T>
bool RunCopy(T& object, std::unique_ptr<T>& before, const T* after, bool forward)
{
    if (!after)
        return false;
    if (forward)
    {
        before = object.Clone();
        return object.CopyFrom(after);
    }
    return object.CopyFrom(before.get());
}

void RestoreReadFields(const std::vector<CReadFields>& fields)
{
    for (auto f = fields.rbegin(); f != fields.rend(); ++f)
    {
        f->model->m_control = f->control;
        f->model->m_sourceName = f->sourceName;
        f->model->m_checked = f->checked;
    }
}
} // namespace

CUndoRecord::CUndoRecord(int action, int objectKind)
    : m_action(action), m_objectKind(objectKind), m_state(std::make_unique<State>())
{
}

CUndoRecord::~CUndoRecord() = default;

// --- Factories ----------------------------------------------------------------------

std::unique_ptr<CUndoRecord> CUndoRecord::New(int action, int objectKind, CSLibraryManager& library)
{
    std::unique_ptr<CUndoRecord> record(new CUndoRecord(action, objectKind));
    record->m_state->library = &library;
    record->m_state->libraryAlive = library.LifeToken();
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::NewForModel(int action, int objectKind, CSLibraryManager& library,
                                                      CSLibrary& model)
{
    std::unique_ptr<CUndoRecord> record = New(action, objectKind, library);
    record->m_state->model = library.SharedModel(&model);
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditLibrary(CSLibraryManager& library,
                                                      std::function<bool(CSLibraryManager&)> edit)
{
    std::unique_ptr<CUndoRecord> record = New(UNDO_REPLACE, OBJECT_LIBRARY, library);
    record->m_state->edit = std::move(edit);
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditBrand(CSLibraryManager& library, CSLibraryBrand& brand,
                                                    std::unique_ptr<CSLibraryBrand> after)
{
    std::unique_ptr<CUndoRecord> record = New(UNDO_EDIT_REFRESH_ALL, OBJECT_BRAND, library);
    record->m_state->brand = library.SharedBrand(&brand);
    record->m_state->brandAfter = std::move(after);
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditType(CSLibraryManager& library, CSLibraryBrand*, CSLibraryType& type,
                                                   std::unique_ptr<CSLibraryType> after)
{
    // A device type is one object whatever brand it was selected under.
    std::unique_ptr<CUndoRecord> record = New(UNDO_EDIT_REFRESH_ALL, OBJECT_DEVICE_TYPE, library);
    record->m_state->type = library.SharedType(&type);
    record->m_state->typeAfter = std::move(after);
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditModel(CSLibraryManager& library, CSLibrary& model,
                                                    std::unique_ptr<CSLibrary> settingsAfter, bool refreshAll)
{
    std::unique_ptr<CUndoRecord> record =
        NewForModel(refreshAll ? UNDO_EDIT_REFRESH_ALL : UNDO_EDIT, OBJECT_MODEL, library, model);
    record->m_state->modelAfter = std::move(settingsAfter);
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::ReplaceModel(CSLibraryManager& library, CSLibrary& model,
                                                       std::unique_ptr<CSLibrary> after)
{
    std::unique_ptr<CUndoRecord> record = NewForModel(UNDO_REPLACE, OBJECT_MODEL, library, model);
    record->m_state->modelAfter = std::move(after);
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::EditFunction(CSLibraryManager& library, CSLibrary& model,
                                                       const CFunctionKey& function, const CLibraryKeyData& after)
{
    std::unique_ptr<CUndoRecord> record = NewForModel(UNDO_EDIT, OBJECT_FUNCTION, library, model);
    State& state = *record->m_state;
    const int i = model.m_functions.Find(function);
    if (i >= 0)
        state.locator = model.m_functions.Entry(static_cast<std::size_t>(i)).ToRecord();
    else
    {
        state.locator.m_name = function.m_name;
        state.locator.m_id = function.m_id;
        state.locator.m_defined = function.m_defined ? 1 : 0;
    }
    state.functionAfter = after;
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::AddFunctions(CSLibraryManager& library, CSLibrary& model,
                                                       std::vector<CLibraryKeyData> functions, int index)
{
    std::unique_ptr<CUndoRecord> record = NewForModel(UNDO_ADD, OBJECT_FUNCTION, library, model);
    record->m_state->functions = std::move(functions);
    record->m_functionIndex = index;
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::DeleteFunctions(CSLibraryManager& library, CSLibrary& model,
                                                          const std::vector<std::wstring>& names)
{
    std::unique_ptr<CUndoRecord> record = NewForModel(UNDO_DELETE, OBJECT_FUNCTION, library, model);
    record->m_state->names = names;
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::LibraryFragment(std::unique_ptr<CSLibraryManager> fragment)
{
    std::unique_ptr<CUndoRecord> record(new CUndoRecord(UNDO_REPLACE, OBJECT_LIBRARY));
    record->m_state->fragment = std::move(fragment);
    return record;
}

std::unique_ptr<CUndoRecord> CUndoRecord::FunctionClip(CSLibraryManager& library, CSLibrary& model,
                                                       std::vector<CLibraryKeyData> functions)
{
    std::unique_ptr<CUndoRecord> record = New(UNDO_ADD, OBJECT_FUNCTION, library);
    record->m_state->clipModel = library.SharedModel(&model);
    record->m_state->functions = std::move(functions);
    return record;
}

// --- Running ------------------------------------------------------------------------

CSLibraryManager* CUndoRecord::Library() const
{
    return m_state->libraryAlive.expired() ? nullptr : m_state->library;
}

CSLibrary* CUndoRecord::LiveModel() const
{
    CSLibrary* model = m_state->model.get();
    return model && m_state->library->SharedModel(model) ? model : nullptr;
}

bool CUndoRecord::Apply()
{
    if (!Run(true))
        return false;
    Refresh(true);
    return true;
}

bool CUndoRecord::Revert()
{
    if (!Run(false))
        return false;
    Refresh(false);
    return true;
}

bool CUndoRecord::Run(bool forward)
{
    // Clipboard records are never run.
    if (m_state->fragment || !Library())
        return false;
    switch (m_objectKind)
    {
    case OBJECT_LIBRARY:
        return m_action == UNDO_REPLACE && RunLibrary(forward);
    case OBJECT_BRAND:
    case OBJECT_DEVICE_TYPE:
        return (m_action == UNDO_EDIT || m_action == UNDO_EDIT_REFRESH_ALL) && RunBrandOrType(forward);
    case OBJECT_MODEL:
        return (m_action == UNDO_EDIT || m_action == UNDO_EDIT_REFRESH_ALL || m_action == UNDO_REPLACE) &&
               RunModel(forward);
    case OBJECT_FUNCTION:
        if (m_action == UNDO_EDIT || m_action == UNDO_EDIT_REFRESH_ALL)
            return RunEditFunction(forward);
        if (m_action == UNDO_ADD)
            return RunAdd(forward);
        if (m_action == UNDO_DELETE)
            return RunDelete(forward);
        return false;
    default:
        return false;
    }
}

void CUndoRecord::Refresh(bool forward)
{
    if (!m_pFrame)
        return;
    switch (m_action)
    {
    case UNDO_DELETE:
    case UNDO_ADD:
    case UNDO_DELETE_ADD:
    {
        // The model to show: after adding, or after putting deleted functions back.
        const bool shows = (m_action == UNDO_ADD) == forward;
        m_pFrame->UpdateViewsAfterAddDelete(m_objectKind, shows ? m_state->model.get() : nullptr);
        break;
    }
    case UNDO_EDIT:
    case UNDO_REPLACE:
        m_pFrame->UpdateViewsAfterEdit(m_objectKind);
        break;
    case UNDO_EDIT_REFRESH_ALL:
        m_pFrame->UpdateViewsAfterEditAll(m_objectKind);
        break;
    default:
        break;
    }
}

bool CUndoRecord::RunLibrary(bool forward)
{
    State& state = *m_state;
    CSLibraryManager& library = *state.library;
    if (!forward || state.after)
    {
        if (!state.before || !state.after)
            return false;
        library.RestoreSkeleton(forward ? *state.after : *state.before);
        if (forward)
        {
            std::vector<CReadFields> again;
            MarkModelsAsRead(library, again);
        }
        else
            RestoreReadFields(state.readFields);
        library.StampDate();
        return true;
    }
    if (!state.edit)
        return false;
    // The edit works on the library as writing it to JSON and reading it back
    // gives it, and leaves it so; models it does not touch keep their objects.
    // Undo gives back the library exactly as it was.
    state.before = Shared(library.TakeSkeleton());
    library.RestoreSkeleton(library.NormalizeSkeleton(*state.before));
    MarkModelsAsRead(library, state.readFields);
    if (!state.edit(library))
    {
        library.RestoreSkeleton(*state.before);
        RestoreReadFields(state.readFields);
        state.readFields.clear();
        state.before.reset();
        return false;
    }
    CLibrarySkeleton after = library.NormalizeSkeleton(library.TakeSkeleton());
    library.RestoreSkeleton(after);
    state.after = Shared(std::move(after));
    MarkModelsAsRead(library, state.readFields);
    state.edit = nullptr;
    library.StampDate();
    return true;
}

bool CUndoRecord::RunBrandOrType(bool forward)
{
    State& state = *m_state;
    const CSLibraryManager& library = *state.library;
    if (m_objectKind == OBJECT_BRAND)
    {
        if (!state.brand || !library.SharedBrand(state.brand.get()))
            return false;
        return RunCopy(*state.brand, state.brandBefore, state.brandAfter.get(), forward);
    }
    if (!state.type || !library.SharedType(state.type.get()))
        return false;
    return RunCopy(*state.type, state.typeBefore, state.typeAfter.get(), forward);
}

bool CUndoRecord::RunModel(bool forward)
{
    State& state = *m_state;
    CSLibrary* model = LiveModel();
    if (!model || !state.modelAfter)
        return false;
    if (m_action == UNDO_REPLACE)
    {
        // The state before is kept whole, with the functions of outputs above the
        // output count that the model still holds.
        if (forward)
        {
            state.modelBefore = model->Duplicate();
            return model->CopyFrom(state.modelAfter.get());
        }
        if (!state.modelBefore)
            return false;
        model->Restore(*state.modelBefore);
        return true;
    }
    if (forward)
    {
        state.modelBefore = model->CloneSettings();
        model->BeginJournal(&state.journal);
        const bool ok = model->ApplySettings(state.modelAfter.get());
        model->EndJournal();
        return ok;
    }
    if (!state.modelBefore)
        return false;
    // The settings come back; the placeholders they add or remove go again, and
    // the list becomes exactly what it was.
    CFunctionJournal settingsBack;
    model->BeginJournal(&settingsBack);
    model->ApplySettings(state.modelBefore.get());
    model->EndJournal();
    return model->RollBack(settingsBack) && model->RollBack(state.journal);
}

bool CUndoRecord::RunEditFunction(bool forward)
{
    State& state = *m_state;
    CSLibrary* model = LiveModel();
    if (!model)
        return false;
    // Forward, the locator is the function exactly as it was: a defined function and
    // a placeholder of another ID may share its name.
    const int i = forward ? model->m_functions.Find(CFunctionKey::Of(state.locator))
                          : FindNamed(*model, state.locator.m_name, state.locator.m_defined != 0);
    if (i < 0)
        return false;
    // A renamed function stays the current one, under the name each run gives it.
    if (!forward)
    {
        if (!model->RollBack(state.journal))
            return false;
        state.locator = state.locatorBefore;
        if (state.locator.m_name != state.functionAfter.m_name)
            model->SelectFunction(state.locator.m_name, state.locator.m_defined != 0);
        return true;
    }
    const bool renamed = state.locator.m_name != state.functionAfter.m_name;
    const CLibraryKeyData& next = state.functionAfter;
    // A name that another defined function has would make the two indistinguishable,
    // also when a placeholder becomes defined under its own name.
    const CFunctionList& functions = model->m_functions;
    if (next.m_defined != 0 &&
        (next.m_name != functions.Name(static_cast<std::size_t>(i)) || !functions.IsDefined(static_cast<std::size_t>(i))))
    {
        const CFunctionNameQuery query(next.m_name);
        for (std::size_t k = 0; k < functions.size(); ++k)
        {
            if (static_cast<int>(k) != i && functions.IsDefined(k) && functions.NameIs(k, query))
                return false;
        }
    }
    state.locatorBefore = state.locator;
    model->BeginJournal(&state.journal);
    const bool ok = model->ReplaceFunction(&next, &state.locator);
    model->EndJournal();
    if (ok && renamed)
        model->SelectFunction(next.m_name, next.m_defined != 0);
    return ok;
}

bool CUndoRecord::RunAdd(bool forward)
{
    State& state = *m_state;
    CSLibrary* model = LiveModel();
    if (!model || state.functions.empty())
        return false;
    if (!forward)
    {
        for (const CLibraryKeyData& f : state.functions)
        {
            if (FindNamed(*model, f.m_name, f.m_defined != 0) < 0)
                return false;
        }
        return model->RollBack(state.journal);
    }
    if (!CanInsertAll(*model, state.functions, m_functionIndex))
        return false;
    // The functions end up at the position in their order; at the end when it is negative.
    bool ok = true;
    model->BeginJournal(&state.journal);
    if (m_functionIndex < 0)
    {
        for (const CLibraryKeyData& f : state.functions)
            ok = model->InsertFunction(f.m_name, f, -1) && ok;
    }
    else
    {
        for (auto f = state.functions.rbegin(); f != state.functions.rend(); ++f)
            ok = model->InsertFunction(f->m_name, *f, m_functionIndex) && ok;
    }
    model->EndJournal();
    return ok;
}

bool CUndoRecord::RunDelete(bool forward)
{
    State& state = *m_state;
    CSLibrary* model = LiveModel();
    if (!model || state.names.empty())
        return false;
    if (!forward)
    {
        for (const std::wstring& name : state.names)
        {
            const int i = FindNamed(*model, name, true);
            if (i >= 0 && model->m_functions.IsDefined(static_cast<std::size_t>(i)))
                return false;
        }
        return model->RollBack(state.journal);
    }
    std::vector<int> at;
    for (const std::wstring& name : state.names)
    {
        // Only defined functions are deleted; a placeholder would only move to the end.
        const int i = model->FindFunctionIndex(name);
        if (i < 0 || !model->m_functions.IsDefined(static_cast<std::size_t>(i)) ||
            std::find(at.begin(), at.end(), i) != at.end())
            return false;
        at.push_back(i);
    }
    // Last first, so that the positions of the others hold.
    bool ok = true;
    model->BeginJournal(&state.journal);
    for (std::size_t k = at.size(); k-- > 0;)
        ok = model->DeleteFunction(state.names[k], false) && ok;
    model->EndJournal();
    return ok;
}

// --- Clipboard ------------------------------------------------------------------------

std::unique_ptr<CUndoRecord> CUndoRecord::Clone() const
{
    const State& state = *m_state;
    if (state.fragment)
        return LibraryFragment(state.fragment->Clone());
    if (m_objectKind != OBJECT_FUNCTION || !Library())
        return nullptr;
    const CSLibrary* source = Model();
    std::vector<CLibraryKeyData> copies;
    for (const CLibraryKeyData& f : state.functions)
    {
        std::unique_ptr<CLibraryKeyData> copy =
            source ? source->CopyFunction(f.m_name) : std::make_unique<CLibraryKeyData>(f);
        // Only defined functions: once a standard function is cut, its placeholder has its name.
        if (copy && copy->m_defined != 0)
            copies.push_back(std::move(*copy));
    }
    std::unique_ptr<CUndoRecord> record(new CUndoRecord(m_action, m_objectKind));
    record->m_state->library = state.library;
    record->m_state->libraryAlive = state.libraryAlive;
    record->m_state->clipModel = state.model ? state.model : state.clipModel.lock();
    record->m_state->functions = std::move(copies);
    record->m_functionIndex = m_functionIndex;
    record->m_pFrame = m_pFrame;
    return record;
}

const CSLibraryManager* CUndoRecord::Fragment() const { return m_state->fragment.get(); }

const std::vector<CLibraryKeyData>& CUndoRecord::Functions() const { return m_state->functions; }

CSLibrary* CUndoRecord::Model() const
{
    const CSLibraryManager* library = Library();
    if (!library)
        return nullptr;
    const std::shared_ptr<CSLibrary> model = m_state->model ? m_state->model : m_state->clipModel.lock();
    return model && library->SharedModel(model.get()) ? model.get() : nullptr;
}

void DeleteUndoRecord(CUndoRecord* record) { delete record; }
