// Long random sequences of every kind of edit, with undo and redo mixed in: every
// undo and redo must give back exactly the library of that point of the history.

#include "library/ActionIds.h"
#include "library/UndoManager.h"

#include "LibraryTestSupport.h"
#include "UndoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

namespace
{
// A second fixture: the older "keys" form (again counts from the data), an
// accented device type, a model without outputs and inputs.
const char* LegacyFixtureText()
{
    return R"({"libraryName":"L\u00e9gacy","libraries":[
{"brand":"\u00c5ber","deviceTypes":[
 {"dtype":"T\u00e9l\u00e9","dtid":0,"dtn":"Other","models":[
  {"model":"Old","swout":1,"swin":2,"keys":{"POWER ON":"01-02-03","Z\u00fcrich":"AB","INPUT 1 <1>":"11"}},
  {"model":"Bare","swout":0,"swin":0,"extkeys":{"Lone":{"id":0,"data":"00"}}}]}]},
{"brand":"Sony","deviceTypes":[{"dtype":"Television","dtid":8,"dtn":"Television","models":[
  {"model":"S1","swout":3,"swin":1,"extkeys":{"Out3":{"id":3004,"data":"34"},"POWER OFF":{"id":2,"data":"02"}}}]}]}]})";
}

// A state of the library: everything its text shows, and more of what memory
// holds: every defined function in list order (also those of outputs above the
// count) and the IDs that have a placeholder in the generated set.
struct CLibraryState
{
    // LibraryText of the whole library, followed by one block per model, in m_models order, that
    // lists its counts and every defined function.
    std::string text;
    // One set per model, in m_models order, holding the IDs of the placeholders that lie within
    // that model's current output and input counts.
    std::vector<std::set<int>> placeholders;
};

// Builds a comparable snapshot by walking each model's functions through AllFunctions. That covers
// functions above the counts too. Defined ones go into the text, and in-range undefined ones go
// into the model's placeholder set.
CLibraryState StateOf(CSLibraryManager& library)
{
    CLibraryState state{LibraryText(library), {}};
    for (const auto& model : library.m_models)
    {
        // The counts are written out so that a settings undo which gets a count wrong is caught by
        // the text comparison alone.
        state.text += "\nmodel " + std::to_string(model->m_outputCount) + "/" + std::to_string(model->m_inputCount);
        // A set is added for every model, even one with no placeholders, so the two vectors line
        // up index by index when compared.
        std::set<int>& placeholders = state.placeholders.emplace_back();
        for (const CLibraryKeyData& f : AllFunctions(model->m_functions))
        {
            // An undefined function is only a placeholder. It never appears in the text, so a
            // regenerated placeholder cannot make two equal states differ.
            if (f.m_defined == 0)
            {
                // An ID is split as section * FUNCTION_ID_OUTPUT_STEP + k. The section is the
                // output it belongs to, and k is its position inside that output.
                const int section = f.m_id / FUNCTION_ID_OUTPUT_STEP;
                const int k = f.m_id % FUNCTION_ID_OUTPUT_STEP;
                // A placeholder is recorded only if it is inside the current counts: standard k in
                // any existing output, or an input k (offset by 100) up to the input count.
                // Placeholders above the counts are never required back.
                if (section <= model->m_outputCount && (k <= FUNCTION_ID_LAST_STANDARD || k - 100 <= model->m_inputCount))
                    placeholders.insert(f.m_id);
                continue;
            }
            // Name and data are widened-to-narrow character by character. Every field of a defined
            // function, including m_once, m_again and m_show, takes part in the comparison.
            state.text += "\n " + std::string(f.m_name.begin(), f.m_name.end()) + " " + std::to_string(f.m_id) + " " +
                          std::string(f.m_data.begin(), f.m_data.end()) + " " + std::to_string(f.m_once) + " " +
                          std::to_string(f.m_again) + " " + std::to_string(f.m_show);
        }
    }
    return state;
}

// The library is in state: the same text and defined functions, and no placeholder
// lost (settings changes regenerate the placeholders of a model that lacked some).
void ExpectState(CSLibraryManager& library, const CLibraryState& state, const std::string& where)
{
    // Every failure inside this check is labelled with the step that produced it.
    SCOPED_TRACE(where);
    const CLibraryState now = StateOf(library);
    // A failed ASSERT returns only from ExpectState, so RunRandomHistory checks HasFailure
    // afterwards to stop the run.
    ASSERT_EQ(now.text, state.text);
    ASSERT_EQ(now.placeholders.size(), state.placeholders.size());
    for (std::size_t m = 0; m < state.placeholders.size(); ++m)
    {
        // Only missing placeholders fail. Extra ones in the current state are allowed, because
        // settings edits may regenerate placeholders that were absent before.
        for (int id : state.placeholders[m])
            EXPECT_EQ(now.placeholders[m].count(id), 1u) << "model " << m << " lost the placeholder of " << id;
    }
}

// Makes random undo records for whatever the library holds at the moment, and all randomness comes
// from one seeded generator. Lambdas capture names, not pointers, and look each object up again in
// the library they are handed.
class CRandomEditor
{
public:
    explicit CRandomEditor(unsigned seed) : m_random(seed) {}

    // A random edit of any kind for the library as it is now.
    std::unique_ptr<CUndoRecord> Make(CSLibraryManager& library)
    {
        // Every other case picks an existing model or brand, so an empty library can only receive
        // a new model.
        if (library.m_models.empty())
            return NewModel(library);
        // There are 17 outcomes. Cases 0 to 15 are listed and 16 falls to the default. Settings
        // and function edits take two slots each, so they come up twice as often.
        switch (Pick(17))
        {
        case 0:
            return NewModel(library);
        case 1:
        {
            const std::wstring brand = RandomBrand(library)->m_name;
            return LibraryEdit(library, [brand](CSLibraryManager& lib) { return lib.DeleteBrand(BrandNamed(lib, brand)); });
        }
        case 2:
        {
            const std::wstring model = RandomModel(library)->m_name;
            return LibraryEdit(library, [model](CSLibraryManager& lib) { return lib.DeleteModel(ModelNamed(lib, model)); });
        }
        case 3:
        {
            const CSLibrary* model = RandomModel(library);
            const std::wstring brand = model->m_pBrand->m_name;
            const std::wstring type = model->m_pType->m_name;
            return LibraryEdit(library, [brand, type](CSLibraryManager& lib) {
                return lib.RemoveTypeFromBrand(BrandNamed(lib, brand), TypeNamed(lib, type));
            });
        }
        case 4:
        {
            CSLibraryBrand* brand = RandomBrand(library);
            auto after = brand->Clone();
            // Half the time the brand keeps its own name as the starting point, so
            // MakeUniqueBrandName is exercised on a name that already exists.
            after->m_name = library.MakeUniqueBrandName(Pick(2) ? L"Br\u00e4nd" : brand->m_name);
            after->m_expand = Pick(2) != 0;
            return CUndoRecord::EditBrand(library, *brand, std::move(after));
        }
        case 5:
        {
            CSLibrary* model = RandomModel(library);
            auto after = model->m_pType->Clone();
            after->SetName(library.MakeUniqueTypeName(Pick(2) ? L"Monitor" : L"Typ\u00e9"));
            return CUndoRecord::EditType(library, model->m_pBrand, *model->m_pType, std::move(after));
        }
        case 6:
            return Paste(library, true);
        case 7:
            return Paste(library, false);
        case 8:
        case 9:
            return Settings(library);
        case 10:
        case 11:
            return EditFunction(library);
        case 12:
            return AddFunctions(library);
        case 13:
            return DeleteFunctions(library);
        case 14:
        {
            CSLibrary* model = RandomModel(library);
            auto after = model->Clone();
            const std::wstring name = after->MakeUniqueFunctionName(L"Copied");
            after->InsertFunction(name, DefinedFunction(name, Pick(2) ? 0 : 1000 + 1 + Pick(5)), -1);
            return CUndoRecord::ReplaceModel(library, *model, std::move(after));
        }
        case 15:
            return PasteBrand(library);
        default:
        {
            // Edits that must fail and change nothing.
            CSLibrary* model = RandomModel(library);
            // Deleting a function that does not exist must make the record fail.
            if (Pick(2))
                return CUndoRecord::DeleteFunctions(library, *model, {L"no such function"});
            // This library edit deletes the first model and then reports failure. The record has
            // to leave the library exactly as it was, which RunRandomHistory checks after each
            // failed edit.
            return LibraryEdit(library, [](CSLibraryManager& lib) {
                lib.DeleteModel(lib.m_models.front().get());
                return false;
            });
        }
        }
    }

private:
    // Uniform in 0..n-1, so n must be at least 1. Callers size n from non-empty containers.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    CSLibraryBrand* RandomBrand(CSLibraryManager& library)
    {
        return library.m_brands[Pick(static_cast<int>(library.m_brands.size()))].get();
    }

    CSLibrary* RandomModel(CSLibraryManager& library)
    {
        return library.m_models[Pick(static_cast<int>(library.m_models.size()))].get();
    }

    std::unique_ptr<CUndoRecord> NewModel(CSLibraryManager& library)
    {
        // Small fixed name sets make repeats likely, so new models often land in brands and types
        // that already exist, or collide with model names already used.
        const wchar_t* brands[] = {L"Sony", L"D\u00e9non", L"New \u00c6", L"Acme"};
        const wchar_t* types[] = {L"Television", L"Projector", L"T\u00e9l\u00e9", L"Monitor"};
        const std::wstring brand = brands[Pick(4)];
        const std::wstring type = types[Pick(4)];
        const std::wstring name = Pick(2) ? L"M\u00f6del" : L"TV-1";
        return LibraryEdit(library, [brand, type, name](CSLibraryManager& lib) {
            return lib.CreateModel(brand, type, name) != nullptr;
        });
    }

    // Paste of a copied model into its own pair (renamed), or an import that
    // merges a copy with one more function into the model itself.
    std::unique_ptr<CUndoRecord> Paste(CSLibraryManager& library, bool rename)
    {
        CSLibrary* model = RandomModel(library);
        // The copy is built in a separate manager so that WriteJson produces a fragment holding
        // just this one model.
        CSLibraryManager fragment;
        CSLibrary* copy = fragment.CreateModel(model->m_pBrand->m_name, model->m_pType->m_name, model->m_name);
        copy->CopyFrom(model);
        // The model's own name is set again after CopyFrom, so the fragment refers to the model
        // being pasted over or into.
        copy->m_name = model->m_name;
        // The random suffix makes the extra function's name vary between pastes of the same model.
        const std::wstring extra = L"Imp\u00f6rt " + std::to_wstring(Pick(1000));
        copy->InsertFunction(extra, DefinedFunction(extra, 0), -1);
        // The JSON is held by a shared pointer, so copies of the lambda share one fragment and it
        // lives as long as the record does.
        auto root = std::make_shared<Json::Value>();
        fragment.WriteJson(*root, L"", -1, true, false);
        // The rename flag selects between the two forms described above: a renamed paste when
        // true, and a merging import into the same model when false.
        return LibraryEdit(library, [root, rename](CSLibraryManager& lib) { return lib.ReadJson(*root, L"", true, rename); });
    }

    std::unique_ptr<CUndoRecord> PasteBrand(CSLibraryManager& library)
    {
        CSLibraryBrand* brand = RandomBrand(library);
        auto root = std::make_shared<Json::Value>();
        {
            // The library is cloned and every brand except the chosen one is deleted. Each one is
            // found by name in the clone, because pointers into the original do not apply there.
            // The clone is gone before the record is made.
            auto fragment = library.Clone();
            for (const auto& other : library.m_brands)
            {
                if (other.get() != brand)
                    fragment->DeleteBrand(fragment->m_brands[fragment->FindBrand(other->m_name)].get());
            }
            fragment->WriteJson(*root, L"", -1, true, false);
        }
        return LibraryEdit(library, [root](CSLibraryManager& lib) { return lib.ReadJson(*root, L"", true, true); });
    }

    std::unique_ptr<CUndoRecord> Settings(CSLibraryManager& library)
    {
        CSLibrary* model = RandomModel(library);
        auto holder = model->CloneSettings();
        // One of five settings changes is picked. Counts can rise or fall, which exercises
        // placeholder regeneration and the hiding of functions above the counts.
        switch (Pick(5))
        {
        case 0:
            holder->m_outputCount = Pick(5);
            break;
        case 1:
            holder->m_inputCount = Pick(20);
            break;
        case 2:
            holder->m_outputCount = Pick(4);
            holder->m_inputCount = Pick(6);
            break;
        case 3:
            holder->m_name = library.MakeUniqueModelName(Pick(2) ? L"R\u00e9named" : model->m_name);
            break;
        default:
            holder->m_url = L"h\u00f4te-" + std::to_wstring(Pick(100));
            holder->m_port = Pick(65536);
            holder->m_dataFormat = Pick(2) ? L"HEX" : L"ASCII";
            break;
        }
        // The last flag is chosen at random so that both forms of EditModel get covered.
        return CUndoRecord::EditModel(library, *model, std::move(holder), Pick(2) != 0);
    }

    // An ID for a function of model: a free placeholder's, CUSTOM, or one a defined function has.
    int RandomId(const CSLibrary& model)
    {
        // This needs at least one function. EditFunction checks for that, and AddFunctions calls
        // it only when the list is non-empty.
        const CLibraryKeyData& any = model.m_functions[Pick(static_cast<int>(model.m_functions.size()))];
        switch (Pick(3))
        {
        case 0:
            return 0;
        case 1:
            return any.m_id;
        default:
            // This gives the base of any's section plus 1 to 3. For example, if any.m_id is 2 *
            // FUNCTION_ID_OUTPUT_STEP + 7, the result is 2 * STEP + 1, + 2 or + 3.
            return any.m_id - any.m_id % FUNCTION_ID_OUTPUT_STEP + 1 + Pick(3);
        }
    }

    std::unique_ptr<CUndoRecord> EditFunction(CSLibraryManager& library)
    {
        CSLibrary* model = RandomModel(library);
        if (model->m_functions.empty())
            return AddFunctions(library);
        // The key is taken from the function before it changes, so the record can find it. Since
        // after is always defined, picking a placeholder here defines it.
        const CLibraryKeyData& f = model->m_functions[Pick(static_cast<int>(model->m_functions.size()))];
        CLibraryKeyData after = f;
        after.m_defined = 1;
        after.m_data = L"D" + std::to_wstring(Pick(100));
        if (Pick(2))
        {
            const wchar_t* names[] = {L"POWER ON", L"Renamed", L"\u00c9dit\u00e9", L"MUTE <1>"};
            after.m_name = model->MakeUniqueFunctionName(names[Pick(4)]);
        }
        if (Pick(2))
            after.m_id = RandomId(*model);
        return CUndoRecord::EditFunction(library, *model, CFunctionKey::Of(f), after);
    }

    std::unique_ptr<CUndoRecord> AddFunctions(CSLibraryManager& library)
    {
        CSLibrary* model = RandomModel(library);
        std::vector<CLibraryKeyData> added;
        const int count = 1 + Pick(3);
        for (int i = 0; i < count; ++i)
        {
            const std::wstring name = model->MakeUniqueFunctionName(L"N\u00e9w " + std::to_wstring(i));
            added.push_back(DefinedFunction(name, model->m_functions.empty() ? 0 : RandomId(*model)));
        }
        // Half the time the position is -1. Otherwise it is any index from 0 to the list size
        // inclusive, so the end is also reached through an explicit index.
        const int index = Pick(2) ? -1 : Pick(static_cast<int>(model->m_functions.size()) + 1);
        return CUndoRecord::AddFunctions(library, *model, std::move(added), index);
    }

    std::unique_ptr<CUndoRecord> DeleteFunctions(CSLibraryManager& library)
    {
        CSLibrary* model = RandomModel(library);
        std::vector<std::wstring> names;
        // AllFunctions also reaches functions above the counts. Each defined function is chosen
        // with probability one in three.
        for (const CLibraryKeyData& f : AllFunctions(model->m_functions))
        {
            if (f.m_defined != 0 && Pick(3) == 0)
                names.push_back(f.m_name);
        }
        if (names.empty())
            return AddFunctions(library);
        // The names are shuffled so the record cannot depend on them arriving in list order.
        std::shuffle(names.begin(), names.end(), m_random);
        return CUndoRecord::DeleteFunctions(library, *model, names);
    }

    std::mt19937 m_random;
};

void RunRandomHistory(const std::string& fixture, unsigned seed, int steps)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto library = ReadLibraryText(fixture);
    CUndoManager history;
    CRandomEditor editor(seed);
    // The choice between undo, redo and edit comes from its own generator, so it does not shift
    // the editor's random sequence.
    std::mt19937 choose(seed * 7919u);
    // The states of the history: done oldest first, the last is the current one.
    std::deque<CLibraryState> done{StateOf(*library)};
    std::vector<CLibraryState> undone;
    for (int step = 0; step < steps; ++step)
    {
        const std::string where = "step " + std::to_string(step);
        // Values 0 to 1 undo (20%), 2 redoes (10%), and 3 to 9 make an edit (70%).
        const int action = std::uniform_int_distribution<int>(0, 9)(choose);
        if (action < 2)
        {
            history.Undo();
            // The model keeps done.size() equal to the undo list size plus one. When nothing can
            // be undone, Undo must leave the library unchanged.
            if (done.size() > 1)
            {
                undone.push_back(done.back());
                done.pop_back();
            }
            ExpectState(*library, done.back(), "undo at " + where);
        }
        else if (action < 3)
        {
            history.Redo();
            if (!undone.empty())
            {
                done.push_back(undone.back());
                undone.pop_back();
            }
            ExpectState(*library, done.back(), "redo at " + where);
        }
        else
        {
            const bool ok = history.Execute(editor.Make(*library));
            if (ok)
            {
                // Only an edit that was made ends the redo list.
                undone.clear();
                done.push_back(StateOf(*library));
                // At most 101 states are kept: the current state plus one per undo record. The
                // assertions below check this matches the history's own list sizes.
                if (done.size() > 101)
                    done.pop_front();
            }
            else
                ExpectState(*library, done.back(), "failed edit at " + where);
        }
        // Stops at the first failure, so one broken state does not cascade into hundreds of
        // messages.
        if (::testing::Test::HasFailure())
            return;
        ASSERT_EQ(history.m_undoList.size() + 1, done.size());
        ASSERT_EQ(history.m_redoList.size(), undone.size());
    }
    // Redo what is left to redo, undo everything, then redo everything.
    std::vector<CLibraryState> states(done.begin(), done.end());
    // undone.back() was undone last, so it is the next redo. Inserting in reverse puts the states
    // in redo order after the current one.
    states.insert(states.end(), undone.rbegin(), undone.rend());
    for (std::size_t i = done.size(); i < states.size(); ++i)
    {
        history.Redo();
        ExpectState(*library, states[i], "redoing the rest, state " + std::to_string(i));
    }
    // The oldest states fell off as the history filled up again.
    states.erase(states.begin(), states.end() - static_cast<std::ptrdiff_t>(history.m_undoList.size() + 1));
    // Counts i down from states.size() - 2 to 0, with one undo per earlier state.
    for (std::size_t i = states.size() - 1; i-- > 0;)
    {
        history.Undo();
        ExpectState(*library, states[i], "undoing all, state " + std::to_string(i));
    }
    EXPECT_FALSE(history.CanUndo());
    // Walks forward again so that every redo after a full unwind is checked too.
    for (std::size_t i = 1; i < states.size(); ++i)
    {
        history.Redo();
        ExpectState(*library, states[i], "redoing all, state " + std::to_string(i));
    }
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoProperty, RandomHistoriesUndoAndRedoExactly)
{
    // Four seeds run on the main fixture and three on the legacy one, 400 steps each. A fixed seed
    // makes any failure reproducible.
    for (unsigned seed : {1u, 2u, 3u, 4u})
        RunRandomHistory(UndoFixtureText(), seed, 400);
    for (unsigned seed : {11u, 12u, 13u})
        RunRandomHistory(LegacyFixtureText(), seed, 400);
}

} // namespace
