/*
 * Tests the Create New Model dialog: how the static PresetIndex picks a combo item for a text,
 * which texts and types the dialog opens with, and how OK checks the fields. Each modal run is
 * driven by CExpectNewModel, which receives the shown dialog, lets the test read or type into its
 * controls, and then closes it. A refused OK is followed by a CExpectMessage for the error box.
 * After ShowModal returns, the outcome is read back from m_bCreated, m_brand, m_type and
 * m_modelName.
 */
#include "DialogExpectations.h"
#include "GuiTestSupport.h"

#include "app/DialogNewModel.h"
#include "library/SLibraryManager.h"
#include "tables/DeviceVocabulary.h"

#include <algorithm>
#include <functional>

namespace
{
// Runs inside the shown dialog: look is called with it, and OK is clicked when ok is set.
class CExpectNewModel : public wxExpectModalBase<CDialogNewModel, CExpectNewModel>
{
public:
    CExpectNewModel(std::function<void(CDialogNewModel&)> look, bool ok) : m_look(std::move(look)), m_ok(ok) {}

protected:
    // AcceptTexts is called only when m_ok is set, so a run that only looks (ok false) never
    // checks the fields and always ends with wxID_CANCEL.
    int OnInvoked(CDialogNewModel* dialog) const override
    {
        m_look(*dialog);
        // A refused OK leaves the dialog open; the user then cancels.
        return m_ok && dialog->AcceptTexts() ? wxID_OK : wxID_CANCEL;
    }

private:
    std::function<void(CDialogNewModel&)> m_look;
    bool m_ok;
};

// Copies the items in their display order, so the caller can check how they are sorted.
std::vector<std::wstring> Items(const wxComboBox& combo)
{
    std::vector<std::wstring> items;
    for (unsigned int i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetString(i).ToStdWstring());
    return items;
}
} // namespace

TEST(DialogNewModel, PresetTakesTheExactNameBeforeAPrefix)
{
    const std::vector<std::wstring> brands = {L"Sony Pro", L"SONY", L"Sony", L"Acme"};
    const std::pair<const wchar_t*, int> cases[] = {
        {L"Sony", 2},    // exact, although "Sony Pro" and "SONY" come first
        {L"SONY", 1},    // exact in its own letter case
        {L"sony", 0},    // no exact match: the first item it begins, letter case ignored
        {L"Sony P", 0},  // a prefix only
        {L"acm", 3},
        {L"", 0},        // every name begins with nothing
        {L"Sonyx", -1},  // none: the text goes to the edit field
    };
    for (const auto& [text, index] : cases)
        EXPECT_EQ(CDialogNewModel::PresetIndex(brands, text), index) << wxString(text).utf8_str().data();
    // With no items there is nothing to pick, so even a matching text gives -1.
    EXPECT_EQ(CDialogNewModel::PresetIndex({}, L"Sony"), -1);
}

TEST(DialogNewModel, OpensWithSortedTypesAndThePresetTexts)
{
    CSLibraryManager library;
    // The single model puts Sony and Television into the library. The preset brand below is
    // deliberately absent from it.
    library.CreateModel(L"Sony", L"Television", L"KD-55");
    struct Case
    {
        const wchar_t* type;
        const wchar_t* shown;
        bool selected;
    };
    // An exact type is shown and selected. The prefix "tele" is completed to Television and
    // selected. An unknown type is shown as typed, with no item selected.
    const Case cases[] = {
        {L"Television", L"Television", true},
        {L"tele", L"Television", true},
        {L"Widget", L"Widget", false},
    };
    for (const Case& c : cases)
    {
        CDialogNewModel dialog(nullptr);
        dialog.m_pLibrary = &library;
        dialog.m_brand = L"Brand that is not there";
        dialog.m_type = c.type;
        dialog.m_modelName = L"M1";
        std::vector<std::wstring> types;
        // The run only looks (ok false), so it ends cancelled. The combo's items are copied out in
        // the callback and checked after ShowModal returns.
        wxTEST_DIALOG(dialog.ShowModal(), CExpectNewModel(
                                              [&](CDialogNewModel& shown) {
                                                  types = Items(shown.m_wndType);
                                                  EXPECT_EQ(shown.m_wndType.GetValue(), c.shown);
                                                  EXPECT_EQ(shown.m_wndType.GetSelection() != wxNOT_FOUND, c.selected);
                                                  EXPECT_EQ(shown.m_wndBrand.GetValue(), wxT("Brand that is not there"));
                                                  EXPECT_EQ(shown.m_wndModelName.GetValue(), wxT("M1"));
                                              },
                                              false));
        // The standard categories, in byte order.
        EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
        // Ids 8 to 111 are DEVICE_CATEGORY_FIRST_STANDARD to DEVICE_CATEGORY_LAST_STANDARD, so 104
        // names must appear, while row 0 must not.
        for (int id = 8; id <= 111; ++id)
            EXPECT_NE(std::find(types.begin(), types.end(), g_deviceCategories[id].m_name), types.end()) << id;
        EXPECT_EQ(std::find(types.begin(), types.end(), g_deviceCategories[0].m_name), types.end());
        // A cancelled run leaves m_bCreated at 0.
        EXPECT_EQ(dialog.m_bCreated, 0);
    }
}

TEST(DialogNewModel, OkRefusesEachEmptyFieldAndOtherwiseRecordsTheTextsAsTyped)
{
    struct Case
    {
        const wchar_t* brand;
        const wchar_t* type;
        const wchar_t* model;
        const wchar_t* message; // nullptr: accepted
    };
    const Case cases[] = {
        {L"", L"", L"", L"Brand Name can not be Empty!"}, // only the first empty field is reported
        {L"Sony", L"", L"", L"Device Type can not be Empty!"},
        {L"Sony", L"Television", L"", L"Model Name can not be Empty!"},
        {L" sony ", L"My Type", L" KD 55 ", nullptr}, // not trimmed; new brands and types are fine
    };
    CSLibraryManager library;
    library.CreateModel(L"Sony", L"Television", L"KD-55");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.message != nullptr ? c.message : L"accepted").utf8_str().data());
        CDialogNewModel dialog(nullptr);
        dialog.m_pLibrary = &library;
        // ChangeValue sets each text without sending a text event, just as the three fields would
        // hold it after typing.
        const auto type = [&c](CDialogNewModel& shown) {
            shown.m_wndBrand.ChangeValue(c.brand);
            shown.m_wndType.ChangeValue(c.type);
            shown.m_wndModelName.ChangeValue(c.model);
        };
        int result = wxID_NONE;
        if (c.message != nullptr)
        {
            // The two expectations are met in order: first the dialog, whose OK is refused, then
            // the error box, whose caption must read "Vantorel". The refused OK makes
            // CExpectNewModel cancel, so ShowModal returns wxID_CANCEL.
            wxTEST_DIALOG(result = dialog.ShowModal(), CExpectNewModel(type, true),
                          CExpectMessage(c.message, wxID_OK, L"Vantorel"));
            EXPECT_EQ(result, wxID_CANCEL);
            EXPECT_EQ(dialog.m_bCreated, 0);
        }
        else
        {
            wxTEST_DIALOG(result = dialog.ShowModal(), CExpectNewModel(type, true));
            EXPECT_EQ(result, wxID_OK);
            EXPECT_EQ(dialog.m_bCreated, 1);
            // The texts come back exactly as typed, surrounding spaces included.
            EXPECT_EQ(dialog.m_brand, c.brand);
            EXPECT_EQ(dialog.m_type, c.type);
            EXPECT_EQ(dialog.m_modelName, c.model);
        }
        // The dialog never changes the library itself.
        EXPECT_EQ(library.m_models.size(), 1u);
    }
}

TEST(DialogNewModel, WithoutALibraryOkClosesAtOnce)
{
    // m_pLibrary is never set. Although all three fields stay empty, no error box is expected: OK
    // is accepted with wxID_OK and m_bCreated stays 0.
    CDialogNewModel dialog(nullptr);
    int result = wxID_NONE;
    wxTEST_DIALOG(result = dialog.ShowModal(), CExpectNewModel([](CDialogNewModel&) {}, true));
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.m_bCreated, 0);
}
