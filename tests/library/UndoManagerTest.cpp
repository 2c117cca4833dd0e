#include "library/UndoManager.h"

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

} // namespace
