#include "library/UndoManager.h"

namespace
{
// Marks the history as walking while an undo or redo runs.
class CWalking
{
public:
    explicit CWalking(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CWalking() { m_flag = false; }
    CWalking(const CWalking&) = delete;
    CWalking& operator=(const CWalking&) = delete;

private:
    bool& m_flag;
};
} // namespace

bool CUndoManager::Execute(std::unique_ptr<CUndoRecord> record)
{
    if (!record || m_bWalking || !record->Apply())
        return false;
    // A new edit ends every redo once it is made: one that fails leaves the history as it was.
    ClearList(m_redoList);
    PushUndo(std::move(record));
    return true;
}

void CUndoManager::Undo()
{
    if (m_undoList.empty() || m_bWalking)
        return;
    const CWalking walking(m_bWalking);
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
    if (m_redoList.empty() || m_bWalking)
        return;
    const CWalking walking(m_bWalking);
    std::unique_ptr<CUndoRecord> record = std::move(m_redoList.back());
    m_redoList.pop_back();
    // A record that fails is discarded; it left the library, and so the current state, as it was.
    if (record->Apply())
        PushUndo(std::move(record));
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
