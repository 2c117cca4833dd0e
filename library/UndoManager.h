#pragma once

// The history of edits of the open library: an undo list and a redo list of
// records, the undo list holding at most m_capacity records. "Modified" is a clean
// point in that history, not "the undo list is not empty". User-interface thread only.

#include "library/UndoRecord.h"

#include <list>
#include <memory>

class CUndoManager
{
public:
    CUndoManager() = default;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // A new edit: the record is applied and kept, and the redo list cleared. False
    // (record discarded, history and saved point as they were) when it fails or
    // when an undo or redo is running: the views it refreshes make no new edit.
    bool Execute(std::unique_ptr<CUndoRecord> record);
    void Undo();
    void Redo();
    void PushUndo(std::unique_ptr<CUndoRecord> record);
    void ClearList(std::list<std::unique_ptr<CUndoRecord>>& list);
    // Both lists emptied and the library taken as saved (New, Open, Save).
    void Clear();
    // The current state is the saved one (after Save or Open).
    void SetSavePoint();
    // The library differs from its saved state.
    bool IsModified() const;
    bool CanUndo() const { return !m_undoList.empty(); }
    bool CanRedo() const { return !m_redoList.empty(); }

    std::list<std::unique_ptr<CUndoRecord>> m_undoList;
    std::list<std::unique_ptr<CUndoRecord>> m_redoList;
    int m_capacity = 100;

private:
    // States are named by serials: a record's serial names the state it leaves when
    // applied; m_baseState the state below the oldest record kept. A serial is never
    // used twice, so a state that left the history can never be current again.
    long long NewSerial() { return ++m_lastSerial; }
    long long m_lastSerial = 0;
    long long m_baseState = 0;
    long long m_currentState = 0;
    long long m_savedState = 0;
    bool m_bWalking = false;
};
