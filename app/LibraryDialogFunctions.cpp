// The pane's commands on the functions of the current model. Every change goes
// through an undo record that the main frame executes.

#include "app/LibraryDialog.h"

#include "app/FunctionCommands.h"
#include "app/ListFrame.h"
#include "app/MainFrame.h"
#include "library/CopyOutput.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"

namespace
{
// Function commands act only while the frame's focus context is the function list.
bool FunctionListHasFocus(const CMainFrame& frame)
{
    return frame.m_focusContext == OBJECT_FUNCTION;
}
} // namespace

void CLibraryDialog::OnEditFunction()
{
    CMainFrame* frame = Frame();
    // Editing needs a frame, a current model and focus on the function list; without a current
    // function nothing opens.
    if (frame == nullptr || frame->m_pCurrentModel == nullptr || !FunctionListHasFocus(*frame))
        return;
    CSLibrary& model = *frame->m_pCurrentModel;
    const CLibraryKeyData* current = model.CurrentFunction();
    if (current == nullptr)
        return;
    RunFunctionProperties(*frame, model, CFunctionKey::Of(*current), this);
}

void CLibraryDialog::OnAddFunction()
{
    CMainFrame* frame = Frame();
    if (frame == nullptr || frame->m_pCurrentModel == nullptr || frame->m_pLibrary == nullptr)
        return;
    CSLibrary& model = *frame->m_pCurrentModel;
    CLibraryKeyData function;
    function.m_name = model.MakeUniqueFunctionName(L"New");
    function.m_defined = 1;
    // The new function's id is the list's current page times FUNCTION_ID_OUTPUT_STEP, or 0 without
    // a list frame.
    function.m_id = (frame->m_pListFrame != nullptr ? frame->m_pListFrame->m_nCurrentPage : 0) * FUNCTION_ID_OUTPUT_STEP;
    const int selected = model.CurrentFunctionIndex();

    // The flag stays 1 for the whole execution of the record, marking the change as the pane's
    // own.
    m_bChangingModel = 1;
    std::unique_ptr<CUndoRecord> record =
        CUndoRecord::AddFunctions(*frame->m_pLibrary, model, {function}, selected >= 0 ? selected + 1 : -1);
    frame->SetFocusContext(OBJECT_FUNCTION);
    frame->ExecuteUndoRecord(std::move(record));
    m_bChangingModel = 0;
}

void CLibraryDialog::OnDeleteFunction()
{
    CMainFrame* frame = Frame();
    if (frame == nullptr || !FunctionListHasFocus(*frame))
        return;
    // Delete and duplicate are the frame's own item commands; the pane only adds the function-list
    // focus check.
    frame->OnItemDelete();
}

void CLibraryDialog::OnDuplicateFunction()
{
    CMainFrame* frame = Frame();
    if (frame == nullptr || !FunctionListHasFocus(*frame))
        return;
    frame->OnItemDouble();
}

void CLibraryDialog::OnCopyOutput()
{
    CMainFrame* frame = Frame();
    if (frame == nullptr || frame->m_pListFrame == nullptr || frame->m_pCurrentModel == nullptr ||
        frame->m_pLibrary == nullptr)
        return;
    const int target = frame->m_pListFrame->m_nCurrentPage;
    // Page 0 is no copy target; only pages 1 and up take a copy.
    if (target < 1)
        return;
    CSLibrary& model = *frame->m_pCurrentModel;
    const int source = m_copyOutput;
    // A source above the model's output count is reset to 1 and shown, with no copy; for example,
    // source 5 of 4 outputs shows 1.
    if (source > model.m_outputCount)
    {
        m_copyOutput = 1;
        UpdateData(false);
        return;
    }
    if (source == target)
        return;
    // The copy replaces the whole model with BuildCopyOutput's result, so one undo restores it.
    std::unique_ptr<CUndoRecord> record =
        CUndoRecord::ReplaceModel(*frame->m_pLibrary, model, BuildCopyOutput(model, source, target));
    m_bChangingModel = 1;
    frame->ExecuteUndoRecord(std::move(record));
    m_bChangingModel = 0;
}
