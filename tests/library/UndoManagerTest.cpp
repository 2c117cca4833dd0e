#include "library/UndoManager.h"

#include "LibraryTestSupport.h"
#include "UndoTestSupport.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<CUndoRecord> PortEdit(CSLibraryManager& library, int port)
{
    return SettingsEdit(library, *ModelNamed(library, L"TV-2"), false, [port](CSLibrary& s) { s.m_port = port; });
}

int Port(const CSLibraryManager& library) { return ModelNamed(library, L"TV-2")->m_port; }

TEST(UndoHistory, HoldsTheLastHundredEdits)
{
    auto library = UndoFixture();
    CUndoManager history;
    for (int port = 1; port <= 101; ++port)
        ASSERT_TRUE(history.Execute(PortEdit(*library, port)));
    EXPECT_EQ(history.m_undoList.size(), 100u);
    for (int i = 0; i < 100; ++i)
        history.Undo();
    EXPECT_EQ(Port(*library), 1); // the first edit stays
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.IsModified());
    history.Undo(); // nothing left
    EXPECT_EQ(Port(*library), 1);
    EXPECT_EQ(history.m_redoList.size(), 100u);
    history.Redo();
    EXPECT_EQ(Port(*library), 2);
}

TEST(UndoHistory, ANewEditEndsTheRedoList)
{
    auto library = UndoFixture();
    CUndoManager history;
    ASSERT_TRUE(history.Execute(PortEdit(*library, 1)));
    ASSERT_TRUE(history.Execute(PortEdit(*library, 2)));
    history.Undo();
    EXPECT_TRUE(history.CanRedo());
    ASSERT_TRUE(history.Execute(PortEdit(*library, 3)));
    EXPECT_FALSE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(Port(*library), 3);
    history.Undo();
    history.Undo();
    EXPECT_EQ(Port(*library), 23);
}

TEST(UndoHistory, ModifiedIsACleanPointInTheHistory)
{
    auto library = UndoFixture();
    CUndoManager history;
    history.Clear(); // opened
    EXPECT_FALSE(history.IsModified());
    ASSERT_TRUE(history.Execute(PortEdit(*library, 1)));
    ASSERT_TRUE(history.Execute(PortEdit(*library, 2)));
    EXPECT_TRUE(history.IsModified());
    history.SetSavePoint(); // saved with its history
    EXPECT_FALSE(history.IsModified());
    history.Undo();
    EXPECT_TRUE(history.IsModified());
    history.Redo();
    EXPECT_FALSE(history.IsModified());
    history.Undo();
    history.Undo();
    EXPECT_TRUE(history.IsModified()); // back at the opened state, not the saved one
    // A new edit after undoing past the save point: the saved state is gone for good.
    ASSERT_TRUE(history.Execute(PortEdit(*library, 2)));
    EXPECT_TRUE(history.IsModified());
    history.Undo();
    EXPECT_TRUE(history.IsModified());
    history.Clear();
    EXPECT_FALSE(history.IsModified());
    EXPECT_FALSE(history.CanUndo() || history.CanRedo());
}

TEST(UndoHistory, AStateThatLeftTheHistoryNeverCountsAsSaved)
{
    auto library = UndoFixture();
    CUndoManager history;
    history.m_capacity = 3;
    history.Clear(); // opened and saved
    for (int port = 1; port <= 4; ++port)
        ASSERT_TRUE(history.Execute(PortEdit(*library, port)));
    for (int i = 0; i < 3; ++i)
        history.Undo();
    EXPECT_EQ(Port(*library), 1);
    EXPECT_TRUE(history.IsModified());

    // Saved after an edit whose record then falls off the list: undoing down to
    // that state is clean, one undo further is impossible.
    history.Clear();
    ASSERT_TRUE(history.Execute(PortEdit(*library, 5)));
    history.SetSavePoint();
    for (int port = 6; port <= 8; ++port)
        ASSERT_TRUE(history.Execute(PortEdit(*library, port)));
    EXPECT_TRUE(history.IsModified());
    for (int i = 0; i < 4; ++i)
        history.Undo();
    EXPECT_EQ(Port(*library), 5);
    EXPECT_FALSE(history.IsModified());
}

TEST(UndoHistory, FailingRecordsLeaveTheHistoryAndRefreshNothing)
{
    auto library = UndoFixture();
    CUndoManager history;
    CRefreshLog log;
    CSLibrary& tv1 = *ModelNamed(*library, L"TV-1");
    CLibraryKeyData renamed = *tv1.FindFunction(L"Vol+");
    renamed.m_name = L"Louder";
    auto record = CUndoRecord::EditFunction(*library, tv1, CFunctionKey{L"Vol+", 0, true}, renamed);
    record->m_pFrame = &log;
    ASSERT_TRUE(history.Execute(std::move(record)));
    history.SetSavePoint();
    log.Take();
    // Changed behind the history's back: the undo cannot find its function.
    const int i = tv1.FindFunctionIndex(L"Louder");
    tv1.m_functions[i].m_name = L"Elsewhere";
    history.Undo();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.IsModified());
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(history.Execute(nullptr));
}

TEST(UndoHistory, ARecordThatFailsChangesNeitherTheHistoryNorModified)
{
    auto library = UndoFixture();
    CUndoManager history;
    history.Clear(); // opened
    ASSERT_TRUE(history.Execute(PortEdit(*library, 1)));
    ASSERT_TRUE(history.Execute(PortEdit(*library, 2)));
    history.Undo();
    history.SetSavePoint(); // saved with one step to redo
    const std::string text = LibraryText(*library);

    // A function that is not there cannot be edited: the new edit fails.
    CSLibrary& tv1 = *ModelNamed(*library, L"TV-1");
    EXPECT_FALSE(history.Execute(CUndoRecord::EditFunction(*library, tv1, CFunctionKey{L"Missing", 0, true}, DefinedFunction(L"X", 0))));
    EXPECT_EQ(LibraryText(*library), text);
    EXPECT_FALSE(history.IsModified());
    EXPECT_EQ(history.m_undoList.size(), 1u);
    ASSERT_EQ(history.m_redoList.size(), 1u);
    history.Redo();
    EXPECT_EQ(Port(*library), 2);
    EXPECT_TRUE(history.IsModified());

    // A redo that fails is dropped and leaves the library as it was, so not modified.
    CLibraryKeyData renamed = *tv1.FindFunction(L"Vol+");
    const CFunctionKey volume = CFunctionKey::Of(renamed);
    renamed.m_name = L"Louder";
    ASSERT_TRUE(history.Execute(CUndoRecord::EditFunction(*library, tv1, volume, renamed)));
    history.Undo();
    history.SetSavePoint();
    tv1.m_functions[static_cast<std::size_t>(tv1.FindFunctionIndex(L"Vol+"))].m_name = L"Elsewhere";
    history.Redo();
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.m_undoList.size(), 2u);
    EXPECT_FALSE(history.IsModified());
}

// A view refresh that makes an edit of its own, as an open editor that loses the focus does.
class CEditingRefresh : public CRefreshLog
{
public:
    CEditingRefresh(CUndoManager& history, CSLibraryManager& library) : m_history(history), m_library(library) {}
    void UpdateViewsAfterEdit(int objectKind) override
    {
        CRefreshLog::UpdateViewsAfterEdit(objectKind);
        m_accepted.push_back(m_history.Execute(PortEdit(m_library, 99)));
    }
    std::vector<bool> m_accepted;

private:
    CUndoManager& m_history;
    CSLibraryManager& m_library;
};

TEST(UndoHistory, NoEditIsTakenWhileAnUndoOrRedoRuns)
{
    auto library = UndoFixture();
    CUndoManager history;
    CEditingRefresh views(history, *library);
    ASSERT_TRUE(history.Execute(PortEdit(*library, 1)));
    ASSERT_TRUE(history.Execute(PortEdit(*library, 2)));
    history.m_undoList.back()->m_pFrame = &views;

    history.Undo();
    history.Redo();
    history.Undo();
    EXPECT_EQ(views.m_accepted, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Port(*library), 1);
    EXPECT_EQ(history.m_undoList.size(), 1u);
    ASSERT_EQ(history.m_redoList.size(), 1u);
    history.Redo();
    EXPECT_EQ(Port(*library), 2);
    // Outside a walk the same edit is taken.
    EXPECT_TRUE(history.Execute(PortEdit(*library, 99)));
}

} // namespace
