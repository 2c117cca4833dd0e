/*
 * Checks that each kind of undo record applies an edit to a CSLibraryManager, reverts it back to
 * the exact earlier library text, and applies it again. A table of RecordCase rows pairs a record
 * factory with a check of the forward result and the refresh messages the record's frame must
 * receive in each direction, and one test runs every row on a fresh fixture. Other tests compare
 * library-wide records with editing a JSON clone and copying it back. They also chain records
 * through a CUndoManager to see that object records find their objects after library edits, and
 * check that records which lose their object or library fail without changing anything. Clipboard
 * and fragment records are checked for the copies they hand out.
 */
#include "library/UndoRecord.h"

#include "LibraryTestSupport.h"
#include "UndoTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Parses library text into a manager of its own, used as the fragment a LibraryFragment record
// holds.
std::unique_ptr<CSLibraryManager> FragmentOf(const std::string& text) { return ReadLibraryText(text); }

// What the library-wide edits of the table do.
bool PasteModel(CSLibraryManager& library)
{
    // A copy of TV-1 pasted under its own pair: it gets a unique name.
    Json::Value root;
    // The model is built in a separate manager and given port 99, so the check can tell the pasted
    // copy from the fixture's TV-1.
    auto fragment = std::make_unique<CSLibraryManager>();
    fragment->CreateModel(L"Sony", L"Television", L"TV-1")->m_port = 99;
    fragment->WriteJson(root, L"", -1, true, false);
    // The JSON of the fragment is read into the live library with the last flag true; the "paste
    // model" check expects the result under TV-1_copy01 with port 99.
    return library.ReadJson(root, L"", true, true);
}

// Unlike PasteModel, this passes false as the last ReadJson argument, and the table's check
// expects TV-1 itself to gain the function Imported while the brand New Brand appears beside it.
bool ImportIntoExistingModel(CSLibraryManager& library)
{
    // Merging a document that has TV-1 with one more function changes TV-1 itself.
    Json::Value root;
    // A parse failure is reported through EXPECT_TRUE, but ReadJson still runs on whatever root
    // then holds.
    EXPECT_TRUE(JsonParse(R"({"libraryName":"x","libraries":[{"brand":"Sony","deviceTypes":[{"dtype":"Television",
        "dtid":8,"dtn":"Television","models":[{"model":"TV-1","extkeys":{"Imported":{"id":0,"data":"77"}}}]}]},
        {"brand":"New Brand","deviceTypes":[{"dtype":"Monitor","models":[{"model":"M-9","extkeys":{}}]}]}]})",
                          root));
    return library.ReadJson(root, L"", true, false);
}

// One row of the table that EveryKindAppliesRevertsAndReappliesExactly runs.
struct RecordCase
{
    const char* name;
    // Builds the record from the library as it stands; the test attaches the refresh log and calls
    // Apply itself.
    std::function<std::unique_ptr<CUndoRecord>(CSLibraryManager&)> make;
    // What the forward run must have done.
    std::function<void(CSLibraryManager&)> check;
    // Refresh messages the CRefreshLog must hold after Apply, compared in order; refreshBackward
    // holds those expected after Revert.
    std::vector<std::string> refreshForward;
    std::vector<std::string> refreshBackward;
};

// The function-local static builds the table once on first call and hands out the same vector by
// reference.
const std::vector<RecordCase>& RecordCases()
{
    static const std::vector<RecordCase> cases = {
        {"new model",
         [](CSLibraryManager& l) {
             // The fixture already holds TV-1, so the check expects the new model under the name
             // TV-1_copy01.
             return LibraryEdit(l, [](CSLibraryManager& lib) { return lib.CreateModel(L"Sony", L"Television", L"TV-1") != nullptr; });
         },
         [](CSLibraryManager& l) { EXPECT_NE(ModelNamed(l, L"TV-1_copy01"), nullptr); },
         {"edit 20"},
         {"edit 20"}},
        {"delete brand",
         [](CSLibraryManager& l) {
             // The check expects one brand and one model left and no Television type, so deleting
             // Sony takes its models and its now unused type with it.
             return LibraryEdit(l, [](CSLibraryManager& lib) { return lib.DeleteBrand(BrandNamed(lib, L"Sony")); });
         },
         [](CSLibraryManager& l) {
             EXPECT_EQ(l.m_brands.size(), 1u);
             EXPECT_EQ(l.m_models.size(), 1u);
             EXPECT_EQ(TypeNamed(l, L"Television"), nullptr);
         },
         {"edit 20"},
         {"edit 20"}},
        {"delete model and type of brand",
         [](CSLibraryManager& l) {
             return LibraryEdit(l, [](CSLibraryManager& lib) {
                 // The && makes RemoveTypeFromBrand run only when DeleteModel succeeded; the check
                 // expects PJ-1 gone too, so removing Projector from Sony takes its models.
                 return lib.DeleteModel(ModelNamed(lib, L"TV-2")) &&
                        lib.RemoveTypeFromBrand(BrandNamed(lib, L"Sony"), TypeNamed(lib, L"Projector"));
             });
         },
         [](CSLibraryManager& l) {
             EXPECT_EQ(ModelNamed(l, L"TV-2"), nullptr);
             EXPECT_EQ(ModelNamed(l, L"PJ-1"), nullptr);
         },
         {"edit 20"},
         {"edit 20"}},
        {"paste model", [](CSLibraryManager& l) { return LibraryEdit(l, PasteModel); },
         [](CSLibraryManager& l) { EXPECT_EQ(ModelNamed(l, L"TV-1_copy01")->m_port, 99); },
         {"edit 20"},
         {"edit 20"}},
        {"import merging into a model", [](CSLibraryManager& l) { return LibraryEdit(l, ImportIntoExistingModel); },
         [](CSLibraryManager& l) {
             EXPECT_NE(ModelNamed(l, L"TV-1")->FindFunction(L"Imported"), nullptr);
             EXPECT_NE(BrandNamed(l, L"New Brand"), nullptr);
         },
         {"edit 20"},
         {"edit 20"}},
        {"rename brand",
         [](CSLibraryManager& l) {
             // The live brand is cloned and the copy renamed; EditBrand receives the live brand
             // and takes the edited copy by move.
             auto after = BrandNamed(l, L"Sony")->Clone();
             after->m_name = L"Sony Pro";
             return CUndoRecord::EditBrand(l, *BrandNamed(l, L"Sony"), std::move(after));
         },
         [](CSLibraryManager& l) { EXPECT_EQ(l.m_brands[0]->m_name, L"Sony Pro"); },
         {"all 21"},
         {"all 21"}},
        {"rename device type",
         [](CSLibraryManager& l) {
             auto after = TypeNamed(l, L"Projector")->Clone();
             after->SetName(L"Beamer");
             return CUndoRecord::EditType(l, BrandNamed(l, L"Sony"), *TypeNamed(l, L"Projector"), std::move(after));
         },
         [](CSLibraryManager& l) { EXPECT_NE(TypeNamed(l, L"Beamer"), nullptr); },
         {"all 22"},
         {"all 22"}},
        {"model setting",
         [](CSLibraryManager& l) {
             // SettingsEdit is passed false for a port change and true for renames and count
             // changes; the table expects "edit" refreshes for the first and "all" refreshes for
             // the second.
             return SettingsEdit(l, *ModelNamed(l, L"TV-1"), false, [](CSLibrary& s) { s.m_port = 8080; });
         },
         [](CSLibraryManager& l) { EXPECT_EQ(ModelNamed(l, L"TV-1")->m_port, 8080); },
         {"edit 23"},
         {"edit 23"}},
        {"model rename",
         [](CSLibraryManager& l) {
             // A non-ASCII name checks that the rename survives the text round trip used for
             // comparison.
             return SettingsEdit(l, *ModelNamed(l, L"PJ-1"), true, [](CSLibrary& s) { s.m_name = L"PJ-\u00e8"; });
         },
         [](CSLibraryManager& l) { EXPECT_NE(ModelNamed(l, L"PJ-\u00e8"), nullptr); },
         {"all 23"},
         {"all 23"}},
        {"fewer outputs and inputs",
         [](CSLibraryManager& l) {
             // The check expects ID 103 gone while the function MUTE <2> stays on the model in
             // memory.
             return SettingsEdit(l, *ModelNamed(l, L"TV-1"), true, [](CSLibrary& s) {
                 s.m_outputCount = 0;
                 s.m_inputCount = 2;
             });
         },
         [](CSLibraryManager& l) {
             const CSLibrary& m = *ModelNamed(l, L"TV-1");
             EXPECT_EQ(m.FindFunctionById(103), nullptr);
             EXPECT_NE(m.FindFunction(L"MUTE <2>"), nullptr); // kept in memory, not written
         },
         {"all 23"},
         {"all 23"}},
        {"more outputs and inputs",
         [](CSLibraryManager& l) {
             // Growing both counts must create functions; the check finds one of them by ID 3118.
             return SettingsEdit(l, *ModelNamed(l, L"TV-2"), true, [](CSLibrary& s) {
                 s.m_outputCount = 3;
                 s.m_inputCount = 18;
             });
         },
         [](CSLibraryManager& l) { EXPECT_NE(ModelNamed(l, L"TV-2")->FindFunctionById(3118), nullptr); },
         {"all 23"},
         {"all 23"}},
        {"replace model",
         [](CSLibraryManager& l) {
             auto after = ModelNamed(l, L"TV-1")->Clone();
             // Index -1 is passed for the new function, and POWER ON is deleted from the same
             // clone, so the replacement both adds and removes.
             after->InsertFunction(L"Copied <2>", DefinedFunction(L"Copied <2>", 2005), -1);
             after->DeleteFunction(L"POWER ON", false);
             return CUndoRecord::ReplaceModel(l, *ModelNamed(l, L"TV-1"), std::move(after));
         },
         [](CSLibraryManager& l) {
             EXPECT_NE(ModelNamed(l, L"TV-1")->FindFunction(L"Copied <2>"), nullptr);
             EXPECT_EQ(ModelNamed(l, L"TV-1")->FindFunction(L"Far"), nullptr); // a clone carries no output 3
         },
         {"edit 23"},
         {"edit 23"}},
        {"function rename and action",
         [](CSLibraryManager& l) {
             // A copy of the Vol+ function gets a new name, ID and data; the key still names it by
             // its old name and ID 0, with true marking the defined function rather than a
             // placeholder.
             CLibraryKeyData after = *ModelNamed(l, L"TV-1")->FindFunction(L"Vol+");
             after.m_name = L"VOLUME UP";
             after.m_id = 20;
             after.m_data = L"0B";
             return CUndoRecord::EditFunction(l, *ModelNamed(l, L"TV-1"), CFunctionKey{L"Vol+", 0, true}, after);
         },
         [](CSLibraryManager& l) {
             EXPECT_EQ(ModelNamed(l, L"TV-1")->FindFunction(L"VOLUME UP")->m_id, 20);
             EXPECT_EQ(CountId(*ModelNamed(l, L"TV-1"), 20), 1); // its placeholder went
         },
         {"edit 24"},
         {"edit 24"}},
        {"add functions",
         [](CSLibraryManager& l) {
             // Inserts at index 1; the check expects New at 1, POWER OFF right after it and one
             // function of ID 2 only, so defining POWER OFF does not leave a second entry of that
             // ID.
             return CUndoRecord::AddFunctions(l, *ModelNamed(l, L"TV-1"),
                                              {DefinedFunction(L"New", 0), DefinedFunction(L"POWER OFF", 2)}, 1);
         },
         [](CSLibraryManager& l) {
             const CSLibrary& m = *ModelNamed(l, L"TV-1");
             EXPECT_EQ(m.FindFunctionIndex(L"New"), 1);
             EXPECT_EQ(m.FindFunctionIndex(L"POWER OFF"), 2);
             EXPECT_EQ(CountId(m, 2), 1);
         },
         {"adddelete 24 TV-1"},
         {"adddelete 24"}},
        {"delete functions",
         [](CSLibraryManager& l) {
             // The check expects Vol+ gone but POWER ON still found with m_defined 0, so deleting
             // a function can leave an undefined entry of its name.
             return CUndoRecord::DeleteFunctions(l, *ModelNamed(l, L"TV-1"), {L"Vol+", L"POWER ON"});
         },
         [](CSLibraryManager& l) {
             EXPECT_EQ(ModelNamed(l, L"TV-1")->FindFunction(L"Vol+"), nullptr);
             EXPECT_EQ(ModelNamed(l, L"TV-1")->FindFunction(L"POWER ON")->m_defined, 0);
         },
         {"adddelete 24"},
         {"adddelete 24 TV-1"}},
    };
    return cases;
}

TEST(UndoRecord, EveryKindAppliesRevertsAndReappliesExactly)
{
    // Each case gets a fresh fixture, so no case sees the edits of another.
    for (const RecordCase& c : RecordCases())
    {
        SCOPED_TRACE(c.name);
        auto library = UndoFixture();
        // The raw pointer is kept to check that Revert restores the same object rather than a
        // rebuilt copy.
        CSLibrary* tv1 = ModelNamed(*library, L"TV-1");
        // Function names are taken by position, for comparison after Revert.
        const std::vector<std::wstring> tv1Functions = FunctionNames(*tv1);
        const std::string start = LibraryText(*library);
        CRefreshLog log;
        std::unique_ptr<CUndoRecord> record = c.make(*library);
        // The frame is attached after make, so only Apply and Revert can feed the log, and each
        // Take is compared with one direction's list alone.
        record->m_pFrame = &log;

        // An ASSERT here returns from the whole test, so a failing case also stops the cases after
        // it.
        ASSERT_TRUE(record->Apply());
        EXPECT_EQ(log.Take(), c.refreshForward);
        c.check(*library);
        const std::string end = LibraryText(*library);
        // A case that left the text unchanged would make the later comparison with start prove
        // nothing.
        EXPECT_NE(end, start);

        ASSERT_TRUE(record->Revert());
        EXPECT_EQ(log.Take(), c.refreshBackward);
        EXPECT_EQ(LibraryText(*library), start);
        // The views' model is the very object it was, with its functions in their places.
        EXPECT_EQ(ModelNamed(*library, L"TV-1"), tv1);
        EXPECT_EQ(ModelNamed(*library, L"TV-1")->m_functions.size(), tv1Functions.size());
        // Bounded by both sizes, so a size mismatch already reported above cannot index past the
        // end; undefined entries are skipped.
        for (std::size_t i = 0; i < tv1Functions.size() && i < tv1->m_functions.size(); ++i)
        {
            if (tv1->m_functions[i].m_defined != 0)
            {
                EXPECT_EQ(tv1->m_functions[i].m_name, tv1Functions[i]);
            }
        }

        // A second Apply must reproduce the forward text exactly, as a redo would.
        ASSERT_TRUE(record->Apply());
        EXPECT_EQ(LibraryText(*library), end);
        c.check(*library);
        ASSERT_TRUE(record->Revert());
        EXPECT_EQ(LibraryText(*library), start);
    }
}

// The library-wide records give what the JSON clone of the library, edited and
// copied back, gives (dates aside), while untouched models keep their objects.
TEST(UndoRecord, LibraryEditEqualsEditingAJsonClone)
{
    // Each edit runs once on a clone of the reference and once through EditLibrary on the live
    // library.
    const std::vector<std::function<bool(CSLibraryManager&)>> edits = {
        [](CSLibraryManager& lib) { return lib.CreateModel(L"Dénon", L"Monitor", L"AVR-\u00e9") != nullptr; },
        [](CSLibraryManager& lib) { return lib.DeleteModel(ModelNamed(lib, L"PJ-1")); },
        [](CSLibraryManager& lib) { return lib.DeleteBrand(BrandNamed(lib, L"Sony")); },
        PasteModel,
        ImportIntoExistingModel,
    };
    for (std::size_t e = 0; e < edits.size(); ++e)
    {
        SCOPED_TRACE("edit " + std::to_string(e));
        auto live = UndoFixture();
        // Shrinking outputs leaves functions in memory that the JSON form drops.
        ASSERT_TRUE(SettingsEdit(*live, *ModelNamed(*live, L"AVR-\u00e9"), true, [](CSLibrary& s) {
                        s.m_outputCount = 2;
                    })->Apply());
        auto reference = ReadLibraryText(live->WriteJsonText(L"", true, false));
        // Empty brands and types of the live library go as the clone drops them.
        live->CreateModel(L"Lonely", L"Monitor", L"Gone");
        live->DeleteModel(ModelNamed(*live, L"Gone"));
        // Kept to check that a model no edit touches keeps its object.
        const CSLibrary* untouched = ModelNamed(*live, L"TV-2");

        // Taken before the edit, and later compared with the live library after Revert, so live
        // and reference must start out with equal text.
        const std::string before = LibraryText(*reference);
        // The clone is edited and copied back into the reference, which is the result the live
        // record must match.
        auto clone = reference->Clone();
        ASSERT_TRUE(edits[e](*clone));
        ASSERT_TRUE(reference->CopyFrom(clone.get()));

        auto record = CUndoRecord::EditLibrary(*live, edits[e]);
        ASSERT_TRUE(record->Apply());
        EXPECT_EQ(LibraryText(*live), LibraryText(*reference));
        ASSERT_EQ(live->m_types.size(), reference->m_types.size());
        for (std::size_t t = 0; t < live->m_types.size(); ++t)
            EXPECT_EQ(live->m_types[t]->m_name, reference->m_types[t]->m_name);
        ASSERT_EQ(live->m_brands.size(), reference->m_brands.size());
        // Edit 2 deletes Sony, so TV-2's identity is not checked there.
        if (e != 2)
        {
            EXPECT_EQ(ModelNamed(*live, L"TV-2"), untouched);
        }
        for (const auto& model : live->m_models)
        {
            // After any of the edits, every model of the live library is expected to carry TCP
            // control and an empty source name.
            EXPECT_EQ(model->m_control, LIBRARY_TYPE_TCP);
            EXPECT_TRUE(model->m_sourceName.empty());
        }
        // Undo gives back the library as it was, not as the clone had it.
        ASSERT_TRUE(record->Revert());
        EXPECT_EQ(LibraryText(*live), before);
        // Lonely, which the reference never had, comes back on Revert because undo restores the
        // live state.
        EXPECT_NE(BrandNamed(*live, L"Lonely"), nullptr);
    }
}

TEST(UndoRecord, UndoingOutputShrinkAndALibraryEditGivesBackTheHiddenFunctions)
{
    auto library = UndoFixture();
    CUndoManager history;
    CSLibrary* avr = ModelNamed(*library, L"AVR-\u00e9");
    const std::string start = LibraryText(*library);
    // Two outputs hide functions of outputs 3 and 4 on AVR-é; the library edit and the whole-model
    // replacement then run on top of that.
    ASSERT_TRUE(history.Execute(SettingsEdit(*library, *avr, true, [](CSLibrary& s) { s.m_outputCount = 2; })));
    ASSERT_TRUE(history.Execute(LibraryEdit(*library, [](CSLibraryManager& lib) {
        return lib.CreateModel(L"Sony", L"Television", L"TV-9") != nullptr;
    })));
    // Copy Output: a whole copy, which carries no function of outputs 3 and 4.
    auto copied = avr->Clone();
    copied->InsertFunction(L"Main <2>", DefinedFunction(L"Main <2>", 2005), -1);
    // The replacement clone holds no Zone3, as the next check confirms.
    ASSERT_TRUE(history.Execute(CUndoRecord::ReplaceModel(*library, *avr, std::move(copied))));
    EXPECT_EQ(avr->FindFunction(L"Zone3"), nullptr);
    // Three undos in reverse order must return the text, the object and the hidden functions with
    // their IDs.
    history.Undo();
    history.Undo();
    history.Undo();
    EXPECT_EQ(LibraryText(*library), start);
    EXPECT_EQ(ModelNamed(*library, L"AVR-\u00e9"), avr);
    ASSERT_NE(avr->FindFunction(L"Zone3"), nullptr);
    ASSERT_NE(avr->FindFunction(L"Zone4"), nullptr);
    EXPECT_EQ(avr->FindFunction(L"Zone3")->m_id, 3001);
    EXPECT_EQ(avr->FindFunction(L"Zone4")->m_id, 4002);
}

TEST(UndoRecord, ObjectRecordsFollowTheirObjectsThroughLibraryEdits)
{
    // Edits of a model, its function and its brand, then library edits that delete
    // and rebuild them; undone and redone in turn, each record finds its own object.
    auto library = UndoFixture();
    CUndoManager history;
    std::vector<std::string> states{LibraryText(*library)};
    // Executes a record and stores the text after it, so states[i] is the text after i records.
    const auto run = [&](std::unique_ptr<CUndoRecord> record) {
        ASSERT_TRUE(history.Execute(std::move(record)));
        states.push_back(LibraryText(*library));
    };
    CSLibrary* tv1 = ModelNamed(*library, L"TV-1");
    run(SettingsEdit(*library, *tv1, false, [](CSLibrary& s) { s.m_url = L"127.0.0.2"; }));
    CLibraryKeyData renamed = *tv1->FindFunction(L"POWER ON");
    renamed.m_name = L"On";
    renamed.m_id = 0;
    // Key ID 1 and the defined flag pick POWER ON; setting ID 0 and renaming to On frees the name
    // POWER ON, which the later AddFunctions reuses.
    run(CUndoRecord::EditFunction(*library, *tv1, CFunctionKey{L"POWER ON", 1, true}, renamed));
    // Deleting Sony removes TV-1, which the brand edit and AddFunctions after the paste must then
    // find again.
    run(LibraryEdit(*library, [](CSLibraryManager& lib) { return lib.DeleteBrand(BrandNamed(lib, L"Sony")); }));
    run(LibraryEdit(*library, PasteModel));
    auto brandAfter = BrandNamed(*library, L"Sony")->Clone();
    brandAfter->m_name = L"Sony 2";
    run(CUndoRecord::EditBrand(*library, *BrandNamed(*library, L"Sony"), std::move(brandAfter)));
    run(CUndoRecord::AddFunctions(*library, *ModelNamed(*library, L"TV-1"), {DefinedFunction(L"POWER ON", 1)}, 0));
    run(CUndoRecord::DeleteFunctions(*library, *ModelNamed(*library, L"AVR-\u00e9"), {L"Main"}));

    for (int round = 0; round < 2; ++round)
    {
        // The i-- > 0 form decrements before the body, so with eight states the undos go to states
        // 6 down to 0.
        for (std::size_t i = states.size() - 1; i-- > 0;)
        {
            history.Undo();
            ASSERT_EQ(LibraryText(*library), states[i]) << "round " << round << " undo to state " << i;
        }
        EXPECT_FALSE(history.CanUndo());
        // After undoing everything, TV-1 must be the object captured at the start, even though a
        // library edit deleted it in between.
        EXPECT_EQ(ModelNamed(*library, L"TV-1"), tv1);
        for (std::size_t i = 1; i < states.size(); ++i)
        {
            history.Redo();
            ASSERT_EQ(LibraryText(*library), states[i]) << "redo to state " << i;
        }
    }
}

TEST(UndoRecord, ARecordThatCannotFindItsObjectFailsAndChangesNothing)
{
    auto library = UndoFixture();
    CSLibrary* tv2 = ModelNamed(*library, L"TV-2");
    CSLibrary* tv1 = ModelNamed(*library, L"TV-1");
    // These three records are made while TV-2 and Sony exist and executed after Sony is deleted,
    // so none can find its object.
    auto settings = SettingsEdit(*library, *tv2, false, [](CSLibrary& s) { s.m_port = 1; });
    auto function = CUndoRecord::EditFunction(*library, *tv2, CFunctionKey{L"POWER OFF", 2, true}, DefinedFunction(L"X", 0));
    auto brand = CUndoRecord::EditBrand(*library, *BrandNamed(*library, L"Sony"), std::make_unique<CSLibraryBrand>(L"S"));
    CUndoManager history;
    ASSERT_TRUE(history.Execute(
        LibraryEdit(*library, [](CSLibraryManager& lib) { return lib.DeleteBrand(BrandNamed(lib, L"Sony")); })));
    const std::string text = LibraryText(*library);

    std::vector<std::unique_ptr<CUndoRecord>> failing;
    failing.push_back(std::move(settings));
    failing.push_back(std::move(function));
    failing.push_back(std::move(brand));
    failing.push_back(CUndoRecord::EditFunction(*library, *ModelNamed(*library, L"AVR-\u00e9"), CFunctionKey{L"Missing", 0, true},
                                                DefinedFunction(L"Y", 0)));
    // One missing name makes the whole deletion fail, so Main must stay.
    failing.push_back(CUndoRecord::DeleteFunctions(*library, *ModelNamed(*library, L"AVR-\u00e9"), {L"Main", L"Missing"}));
    // Placeholders are no functions to delete.
    failing.push_back(CUndoRecord::DeleteFunctions(*library, *ModelNamed(*library, L"AVR-\u00e9"), {L"POWER ON"}));
    // Zone3 already exists on AVR-é, so the add fails and Fresh must not be added either.
    failing.push_back(CUndoRecord::AddFunctions(*library, *ModelNamed(*library, L"AVR-\u00e9"),
                                                {DefinedFunction(L"Fresh", 0), DefinedFunction(L"Zone3", 0)}, -1));
    // A rename onto the name of another defined function could not be told apart on undo.
    failing.push_back(CUndoRecord::EditFunction(*library, *ModelNamed(*library, L"AVR-\u00e9"), CFunctionKey{L"Main", 1005, true},
                                                DefinedFunction(L"Zone3", 1005)));
    // An edit that fails after changing the library leaves it as it was.
    failing.push_back(LibraryEdit(*library, [](CSLibraryManager& lib) {
        // The edit changes the library and then reports failure; the record must undo its partial
        // changes.
        lib.CreateModel(L"Half", L"Done", L"Edit");
        lib.DeleteBrand(lib.m_brands[0].get());
        return false;
    }));
    const CSLibrary* avr = ModelNamed(*library, L"AVR-\u00e9");
    for (std::size_t i = 0; i < failing.size(); ++i)
    {
        SCOPED_TRACE("record " + std::to_string(i));
        // Each failing Execute must leave the text and the AVR-é object as they were.
        EXPECT_FALSE(history.Execute(std::move(failing[i])));
        EXPECT_EQ(LibraryText(*library), text);
        EXPECT_EQ(ModelNamed(*library, L"AVR-\u00e9"), avr);
    }
    EXPECT_EQ(history.m_undoList.size(), 1u); // the failures left nothing in the history
    // TV-1 went with Sony in the one record that succeeded.
    EXPECT_EQ(ModelNamed(*library, L"TV-1"), nullptr);
    (void)tv1;
}

TEST(UndoRecord, RecordsOfADestroyedLibraryFailSafely)
{
    auto library = UndoFixture();
    CSLibrary* tv1 = ModelNamed(*library, L"TV-1");
    auto edit = SettingsEdit(*library, *tv1, false, [](CSLibrary& s) { s.m_port = 1; });
    // The clip holds a copy of Vol+ made while the library lives.
    auto clip = CUndoRecord::FunctionClip(*library, *tv1, {*tv1->CopyFunction(L"Vol+")});
    ASSERT_TRUE(edit->Apply());
    // Destroying the library makes Revert return false, Model return null and Clone return null.
    library.reset();
    EXPECT_FALSE(edit->Revert());
    EXPECT_EQ(clip->Model(), nullptr);
    auto pasted = clip->Clone();
    ASSERT_EQ(pasted, nullptr);
}

TEST(UndoRecord, ClipboardRecordsCopyFreshFunctionsWhileTheirModelLives)
{
    auto library = UndoFixture();
    CSLibrary* tv1 = ModelNamed(*library, L"TV-1");
    auto clip = CUndoRecord::FunctionClip(*library, *tv1, {*tv1->CopyFunction(L"Vol+"), *tv1->CopyFunction(L"Far")});
    // The existing comment covers Apply; Model must still point at TV-1.
    EXPECT_FALSE(clip->Apply()); // never run itself
    EXPECT_EQ(clip->Model(), tv1);
    // The data changes after the clip was made, and Clone is expected to carry FF, so it copies
    // the function from the live model.
    tv1->FindFunction(L"Vol+")->m_data = L"FF";
    auto pasted = clip->Clone();
    ASSERT_EQ(pasted->Functions().size(), 2u);
    EXPECT_EQ(pasted->Functions()[0].m_data, L"FF");
    EXPECT_EQ(pasted->m_action, UNDO_ADD);
    EXPECT_EQ(pasted->m_objectKind, OBJECT_FUNCTION);
    // The pasted record is an add of functions at index -1.
    EXPECT_EQ(pasted->m_functionIndex, -1);

    // Once the model has left the library the copies held are pasted.
    CUndoManager history;
    ASSERT_TRUE(history.Execute(
        LibraryEdit(*library, [](CSLibraryManager& lib) { return lib.DeleteModel(ModelNamed(lib, L"TV-1")); })));
    EXPECT_EQ(clip->Model(), nullptr);
    pasted = clip->Clone();
    ASSERT_EQ(pasted->Functions().size(), 2u);
    // With TV-1 deleted, Clone falls back on the copies taken when the clip was made, whose data
    // is 02.
    EXPECT_EQ(pasted->Functions()[0].m_data, L"02");
    history.Undo();
    // Undo brings back the same TV-1 object, and the clip finds it again.
    EXPECT_EQ(clip->Model(), tv1);

    auto fragment = CUndoRecord::LibraryFragment(FragmentOf(UndoFixtureText()));
    EXPECT_FALSE(fragment->Apply());
    // Clone gives its own fragment, a different object from the original's, holding four models.
    auto copy = fragment->Clone();
    ASSERT_NE(copy->Fragment(), nullptr);
    EXPECT_NE(copy->Fragment(), fragment->Fragment());
    EXPECT_EQ(copy->Fragment()->m_models.size(), 4u);
    EXPECT_EQ(copy->m_objectKind, OBJECT_LIBRARY);
}

TEST(UndoRecord, DeletedFunctionsComeBackAtTheirPlacesWithAllTheirData)
{
    auto library = UndoFixture();
    CSLibrary& tv1 = *ModelNamed(*library, L"TV-1");
    // Two defined functions of one ID, as a file may hold them.
    tv1.InsertFunction(L"Twin", DefinedFunction(L"Twin", 0), 0);
    // Twin is defined with ID 1, the ID that POWER ON also has.
    tv1.FindFunction(L"Twin")->m_id = 1;
    const std::vector<CLibraryKeyData> functions = AllFunctions(tv1.m_functions);
    // Names given out of list order.
    auto record = CUndoRecord::DeleteFunctions(*library, tv1, {L"\u00c9teindre", L"POWER ON", L"Vol+"});
    ASSERT_TRUE(record->Apply());
    ASSERT_TRUE(record->Revert());
    for (const CLibraryKeyData& f : functions)
    {
        if (f.m_defined == 0)
            continue;
        const int i = tv1.FindFunctionIndex(f.m_name);
        ASSERT_GE(i, 0);
        CLibraryKeyData expected = f;
        // List index and list item are taken from the restored entry and excluded from the
        // comparison.
        expected.m_listIndex = tv1.m_functions[i].m_listIndex;
        expected.m_listItem = tv1.m_functions[i].m_listItem;
        ExpectSameRecord(tv1.m_functions[i], expected, std::string(f.m_name.begin(), f.m_name.end()));
        // The function's position in the snapshot must equal its index after Revert.
        EXPECT_EQ(&f - functions.data(), i);
    }
    EXPECT_EQ(CountId(tv1, 1), 2); // no placeholder of ID 1 beside the two defined ones
    EXPECT_EQ(tv1.m_functions.size(), functions.size());
}

} // namespace

TEST(UndoRecord, AFunctionEditFindsThePlaceholderThatSharesADefinedFunctionsName)
{
    auto library = UndoFixture();
    CSLibrary* tv1 = ModelNamed(*library, L"TV-1");
    CUndoManager history;
    // "POWER ON" set to CUSTOM leaves the placeholder "POWER ON" of ID 1 beside it.
    CLibraryKeyData custom = *tv1->FindFunction(L"POWER ON");
    custom.m_id = 0;
    // Setting POWER ON to ID 0 leaves an undefined entry named POWER ON with ID 1, which the key
    // with false then addresses.
    ASSERT_TRUE(history.Execute(CUndoRecord::EditFunction(*library, *tv1, CFunctionKey{L"POWER ON", 1, true}, custom)));
    const CFunctionKey placeholder{L"POWER ON", 1, false};
    ASSERT_GE(tv1->m_functions.Find(placeholder), 0);
    const std::string before = LibraryText(*library);

    // Defined under the name the defined function has, the two could not be told apart.
    CLibraryKeyData defined = DefinedFunction(L"POWER ON", 1, L"0F");
    // Defining the placeholder under POWER ON fails and leaves the text unchanged.
    EXPECT_FALSE(history.Execute(CUndoRecord::EditFunction(*library, *tv1, placeholder, defined)));
    EXPECT_EQ(LibraryText(*library), before);

    // A unique name makes the same edit succeed; the checks expect POWER ON_copy01.
    defined.m_name = tv1->MakeUniqueFunctionName(L"POWER ON");
    ASSERT_TRUE(history.Execute(CUndoRecord::EditFunction(*library, *tv1, placeholder, defined)));
    const std::string after = LibraryText(*library);
    // Two rounds of undo and redo must each restore the text, and the placeholder must be found
    // again after each undo.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(tv1->FindFunctionById(1)->m_data, L"0F");
        EXPECT_EQ(tv1->FindFunctionById(1)->m_name, L"POWER ON_copy01");
        EXPECT_EQ(tv1->FindFunctionById(0)->m_name, L"POWER ON");
        EXPECT_EQ(tv1->FindFunctionById(0)->m_data, L"01");
        history.Undo();
        EXPECT_EQ(LibraryText(*library), before);
        EXPECT_GE(tv1->m_functions.Find(placeholder), 0);
        history.Redo();
        EXPECT_EQ(LibraryText(*library), after);
    }
}
