#pragma once

// The history of edits of the open library: an undo list and a redo list of
// records, the undo list holding at most m_capacity records. The records and the
// operations that walk the history arrive with the undo records.

#include <list>

class CUndoRecord;

class CUndoManager
{
public:
    CUndoManager() = default;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    void Undo() {}
    void Redo() {}

    std::list<CUndoRecord*> m_undoList;
    std::list<CUndoRecord*> m_redoList;
    int m_capacity = 100;
};
