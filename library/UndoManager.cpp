#include "library/UndoManager.h"

bool CUndoManager::Execute(std::unique_ptr<CUndoRecord> record)
{
    ClearList(m_redoList);
    return record && ApplyAndKeep(std::move(record));
}

void CUndoManager::Undo()
{
    if (m_undoList.empty())
        return;
    std::unique_ptr<CUndoRecord> record = std::move(m_undoList.back());
    m_undoList.pop_back();
    if (!record->Revert())
    {
        m_currentState = NewSerial();
        return;
    }
    m_currentState = m_undoList.empty() ? m_baseState : m_undoList.back()->m_serial;
    m_redoList.push_back(std::move(record));
}

void CUndoManager::Redo()
{
    if (m_redoList.empty())
        return;
    std::unique_ptr<CUndoRecord> record = std::move(m_redoList.back());
    m_redoList.pop_back();
    ApplyAndKeep(std::move(record));
}

bool CUndoManager::ApplyAndKeep(std::unique_ptr<CUndoRecord> record)
{
    if (!record->Apply())
    {
        // What a failed record left is no saved state.
        m_currentState = NewSerial();
        return false;
    }
    PushUndo(std::move(record));
    return true;
}

void CUndoManager::PushUndo(std::unique_ptr<CUndoRecord> record)
{
    if (!record)
        return;
    // A new edit gets a new state; a redone one comes back to its own.
    if (record->m_serial == 0)
        record->m_serial = NewSerial();
    if (static_cast<int>(m_undoList.size()) >= m_capacity && !m_undoList.empty())
    {
        m_baseState = m_undoList.front()->m_serial;
        m_undoList.pop_front();
    }
    m_currentState = record->m_serial;
    m_undoList.push_back(std::move(record));
}

void CUndoManager::ClearList(std::list<std::unique_ptr<CUndoRecord>>& list)
{
    if (&list == &m_undoList)
        m_baseState = m_currentState;
    list.clear();
}

void CUndoManager::Clear()
{
    ClearList(m_undoList);
    ClearList(m_redoList);
    SetSavePoint();
}

void CUndoManager::SetSavePoint() { m_savedState = m_currentState; }

bool CUndoManager::IsModified() const { return m_currentState != m_savedState; }
