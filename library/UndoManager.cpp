#include "library/UndoManager.h"

bool CUndoManager::Execute(std::unique_ptr<CUndoRecord> record)
{
    ClearList(m_redoList);
    if (!record || !record->Apply())
        return false;
    PushUndo(std::move(record));
    return true;
}

void CUndoManager::Undo()
{
    if (m_undoList.empty())
        return;
    std::unique_ptr<CUndoRecord> record = std::move(m_undoList.back());
    m_undoList.pop_back();
    if (record->Revert())
        m_redoList.push_back(std::move(record));
}

void CUndoManager::Redo()
{
    if (m_redoList.empty())
        return;
    std::unique_ptr<CUndoRecord> record = std::move(m_redoList.back());
    m_redoList.pop_back();
    if (record->Apply())
        PushUndo(std::move(record));
}

void CUndoManager::PushUndo(std::unique_ptr<CUndoRecord> record)
{
    if (static_cast<int>(m_undoList.size()) >= m_capacity && !m_undoList.empty())
        m_undoList.pop_front();
    m_undoList.push_back(std::move(record));
}

void CUndoManager::ClearList(std::list<std::unique_ptr<CUndoRecord>>& list) { list.clear(); }

void CUndoManager::Clear()
{
    ClearList(m_undoList);
    ClearList(m_redoList);
    SetSavePoint();
}

void CUndoManager::SetSavePoint() {}

bool CUndoManager::IsModified() const { return !m_undoList.empty(); }
