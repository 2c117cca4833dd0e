/*
 * Finds models again by brand, type and name, and runs function edits as undo records of the main
 * frame, either directly or after the Function Properties dialog has edited a copy.
 */
#include "app/FunctionCommands.h"

#include "app/DialogRepeat.h"
#include "app/MainFrame.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"

#include <wx/msgdlg.h>

// The flags tell a model without a brand or type apart from one whose brand or type has an empty
// name.
CModelPath CModelPath::Of(const CSLibrary& model)
{
    CModelPath path;
    path.m_hasBrand = model.m_pBrand != nullptr;
    path.m_hasType = model.m_pType != nullptr;
    if (path.m_hasBrand)
        path.m_brand = model.m_pBrand->m_name;
    if (path.m_hasType)
        path.m_type = model.m_pType->m_name;
    path.m_model = model.m_name;
    return path;
}

// Returns the first model, in library order, whose name, brand presence and brand name, and type
// presence and type name all match.
CSLibrary* CModelPath::Find(const CSLibraryManager* library) const
{
    if (library == nullptr)
        return nullptr;
    for (const auto& model : library->m_models)
    {
        if (model->m_name != m_model || (model->m_pBrand != nullptr) != m_hasBrand ||
            (model->m_pType != nullptr) != m_hasType)
            continue;
        if (m_hasBrand && model->m_pBrand->m_name != m_brand)
            continue;
        if (m_hasType && model->m_pType->m_name != m_type)
            continue;
        return model.get();
    }
    return nullptr;
}

void ShowFunctionMessage(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, wxT("Vantorel"), wxOK | wxICON_EXCLAMATION, parent);
}

bool ExecuteFunctionEdit(CMainFrame& frame, CSLibrary& model, CFunctionKey function, const CLibraryKeyData& after)
{
    if (frame.m_pLibrary == nullptr)
        return false;
    CLibraryKeyData next = after;
    // Two defined functions of one name would be one to every look-up and to the file.
    if (next.m_defined != 0 && !function.m_defined)
    {
        const int named = model.FindFunctionIndex(next.m_name);
        if (named >= 0 && model.m_functions.IsDefined(static_cast<std::size_t>(named)))
            next.m_name = model.MakeUniqueFunctionName(next.m_name, next.m_id);
    }
    // The record keeps a renamed function current on every run.
    std::unique_ptr<CUndoRecord> record = CUndoRecord::EditFunction(*frame.m_pLibrary, model, function, next);
    // False when the library is missing, when no record could be built, or when the frame did not
    // execute it.
    return record && frame.ExecuteUndoRecord(std::move(record));
}

bool RunFunctionProperties(CMainFrame& frame, CSLibrary& model, CFunctionKey function, wxWindow* parent)
{
    std::unique_ptr<CLibraryKeyData> copy = model.CopyFunction(function);
    if (!copy)
        return false;
    CDialogRepeat dialog(parent);
    dialog.m_dataFormat = model.m_dataFormat;
    dialog.SetFunction(copy.get());
    // A cancelled or unchanged dialog ends without a record.
    if (dialog.ShowModal() != wxID_OK || dialog.m_bChanged == 0)
        return false;
    copy->m_orig = 0;
    copy->m_defined = 1;
    if (copy->m_name != function.m_name)
        copy->m_name = model.MakeUniqueFunctionName(copy->m_name, copy->m_id);
    return ExecuteFunctionEdit(frame, model, function, *copy);
}
