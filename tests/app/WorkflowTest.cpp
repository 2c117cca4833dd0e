// The user's whole workflow through the real windows: a library opened at start,
// a model picked in the Library Explorer, its functions edited, added and tested
// on a device, the tree edited, everything undone and partly redone, saved and
// opened again; and a model brought over from the Import Explorer.

#include "FunctionListSupport.h"
#include "ModalExpectations.h"
#include "TreeTestSupport.h"

#include "../support/ByteText.h"
#include "../support/FunctionRecords.h"
#include "../support/LoopbackServer.h"
#include "../support/RecordingPrompt.h"

#include "app/LibraryDialog.h"
#include "app/PathStrings.h"
#include "app/WxTreeSink.h"
#include "library/LibraryFile.h"
#include "library/SLibraryBrand.h"
#include "library/SLibraryType.h"
#include "platform/TextEncoding.h"
#include "resources/ResourceIds.h"

#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include <thread>

namespace
{
using Texts = std::vector<std::wstring>;

// The library on disk: Acme / Projector {P1: Power, Input; P2} and Beta / Television {T1}.
void WritePlant(const std::string& path, std::uint16_t port)
{
    CSLibraryManager library;
    library.m_name = L"plant_IP.lib";
    CSLibrary* p1 = library.CreateModel(L"Acme", L"Projector", L"P1");
    p1->m_dataFormat = L"HEX";
    FillModel(*p1, 0, 0, {Function(L"Power", 0, L"41,42"), Function(L"Input", 0, L"49")});
    p1->m_port = port;
    p1->m_delay = 0;
    library.CreateModel(L"Acme", L"Projector", L"P2");
    library.CreateModel(L"Beta", L"Television", L"T1");
    std::wstring error;
    ASSERT_TRUE(WriteLibraryFile(library, Utf8OrAnsiToWide(path), error)) << wxString(error).utf8_str().data();
}
} // namespace

class Workflow : public FunctionListFixture
{
protected:
    // The frame starts on the library the settings name, with the device at 127.0.0.1.
    void SetUp() override
    {
        WritePlant(m_folder.File("plant_IP.lib"), m_server.Port());
        m_folder.Write("Vantorel.ini", "[Project]\nproject=" + m_folder.File("plant_IP.lib") +
                                           "\n[Debug]\naddress=127.0.0.1\nnrepeat=1\n");
        Start();
    }
    void TearDown() override
    {
        if (m_device.joinable())
            m_device.join();
        Close();
    }

    void Start()
    {
        m_frame = OpenMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_list = m_frame->m_pListFrame;
        ASSERT_NE(m_list, nullptr);
        Pane().SetIpAddress(L"127.0.0.1");
        ASSERT_EQ(Pane().m_ipAddress, L"127.0.0.1");
        m_frame->m_connection.m_pollInterval = std::chrono::milliseconds(10);
    }

    CLibraryDialog& Pane() { return m_frame->LibraryDialog(); }
    CDataBaseView& Explorer() { return m_frame->m_wndLibraryExplorer; }
    CDragDropTreeCtrl& Tree() { return Explorer().m_wndTree; }
    std::string Text() { return Library().WriteJsonText(L"", true, false); }

    CSLibrary* Model(const std::wstring& brand, const std::wstring& name)
    {
        for (const auto& model : Library().m_models)
            if (model->m_pBrand->m_name == brand && model->m_name == name)
                return model.get();
        return nullptr;
    }

    void ClickNode(TreeItemHandle handle)
    {
        ClickAt(Tree(), LabelPoint(Tree(), ToTreeItem(handle)));
        Settle();
    }

    void Press(int id)
    {
        wxWindow* button = Pane().FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        ClickControl(*button, wxEVT_BUTTON);
        Settle();
    }

    void Command(int id)
    {
        m_frame->SendCommand(id);
        Settle();
    }

    // An in-place edit of a cell: double-click, type, Enter.
    void EditCell(const std::wstring& row, int column, const wxString& text)
    {
        ASSERT_GE(RowOf(row), 0);
        DoubleClickCell(RowOf(row), column);
        ASSERT_TRUE(WaitFor([this] { return m_list->OpenEditor() != nullptr; }));
        auto* box = dynamic_cast<CMyEditBox*>(m_list->OpenEditor());
        ASSERT_NE(box, nullptr);
        box->SetValue(text);
        TypeKey(box, WXK_RETURN);
        ASSERT_TRUE(WaitFor([this] { return m_list->OpenEditor() == nullptr; }));
        Settle();
    }

    // The model's defined functions in their order.
    Texts Names(const std::wstring& model)
    {
        Texts names;
        for (const CLibraryKeyData& f : AllFunctions(Model(L"Acme", model)->m_functions))
            if (f.m_defined != 0)
                names.push_back(f.m_name);
        return names;
    }

    wxCheckBox* Check(int id) { return dynamic_cast<wxCheckBox*>(Pane().FindWindow(id)); }
    void Toggle(int id, bool checked)
    {
        wxCheckBox* box = Check(id);
        ASSERT_NE(box, nullptr);
        box->SetValue(checked);
        ClickControl(*box, wxEVT_CHECKBOX);
        Settle();
    }

    wxString TerminalText() { return m_frame->TerminalDialog().m_commBox.GetValue(); }

    CRecordingPrompt m_prompt;
    CLoopbackServer m_server;
    std::thread m_device;
};

TEST_F(Workflow, EditTestUndoSaveAndReopen)
{
    ASSERT_NE(m_frame->m_pLibrary, nullptr);
    EXPECT_EQ(g_libraryFileName, L"plant_IP.lib");
    const std::string opened = Text();

    // A model picked in the tree shows its functions.
    ClickNode(Model(L"Acme", L"P1")->m_item);
    CSLibrary* p1 = Model(L"Acme", L"P1");
    ASSERT_EQ(m_frame->m_pCurrentModel, p1);
    EXPECT_EQ(m_frame->CaptionLine(), wxT("Acme / Projector / P1"));
    EXPECT_EQ(Column(2), (Texts{L"Input", L"Power"}));
    EXPECT_FALSE(Check(CLibraryDialog::IDC_TERMINATE_WITH)->GetValue());

    // A setting in the pane: the model's commands end with a carriage return.
    Toggle(CLibraryDialog::IDC_TERMINATE_WITH, true);
    EXPECT_EQ(Model(L"Acme", L"P1")->m_terminator, 1);

    // Function Properties from the pane's button, with the function selected in the list.
    ClickCell(RowOf(L"Power"), 2);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_FUNCTION);
    wxTEST_DIALOG(Press(CLibraryDialog::IDC_EDIT_FUNCTION), ExpectRepeatDialog([](CDialogRepeat& d) {
                      EXPECT_EQ(d.m_wndData.GetValue(), wxT("41,42"));
                      d.m_wndData.SetValue(wxT("41,43"));
                      return PressOK(d);
                  }));
    EXPECT_EQ(Model(L"Acme", L"P1")->FindFunction(L"Power")->m_data, L"41,43");
    EXPECT_EQ(Column(3)[RowOf(L"Power")], L"41,43");

    // In place: a description; then a new function named and given its bytes.
    EditCell(L"Power", 6, wxT("main power"));
    EXPECT_EQ(Model(L"Acme", L"P1")->FindFunction(L"Power")->m_description, L"main power");
    Press(CLibraryDialog::IDC_ADD_FUNCTION);
    ASSERT_NE(Model(L"Acme", L"P1")->FindFunction(L"New"), nullptr);
    EditCell(L"New", 2, wxT("Mute"));
    EditCell(L"Mute", 3, wxT("4D,55"));
    EXPECT_EQ(Column(2), (Texts{L"Input", L"Mute", L"Power"}));
    // The new function comes right after the selected one.
    EXPECT_EQ(Names(L"P1"), (Texts{L"Input", L"Power", L"Mute"}));
    EXPECT_EQ(Model(L"Acme", L"P1")->FindFunction(L"Mute")->m_data, L"4D,55");
    EXPECT_EQ(m_frame->m_undoManager.m_undoList.size(), 6u);

    // Test Function sends the selected function's bytes and its terminator; the answer shows in the terminal.
    ClickCell(RowOf(L"Mute"), 2);
    Bytes received;
    bool closed = false;
    m_device = std::thread([&] {
        if (!m_server.Accept())
            return;
        received = m_server.Receive(3);
        m_server.Send(AsBytes("MUTED"));
        closed = m_server.PeerClosed();
    });
    Press(CLibraryDialog::IDC_TEST_FUNCTION);
    m_device.join();
    EXPECT_EQ(received, (Bytes{0x4D, 0x55, 0x0D}));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(WaitFor([&] { return TerminalText().Contains(wxT("MUTED")); })) << TerminalText();
    EXPECT_TRUE(m_prompt.m_messages.empty());
    EXPECT_EQ(m_frame->m_undoManager.m_undoList.size(), 6u);

    // The tree: a model renamed in its label editor, another deleted with Backspace.
    ClickNode(Model(L"Acme", L"P2")->m_item);
    SendMouse(Tree(), wxEVT_RIGHT_DOWN, LabelPoint(Tree(), ToTreeItem(Model(L"Acme", L"P2")->m_item)));
    wxTextCtrl* label = Tree().GetEditControl();
    ASSERT_NE(label, nullptr);
    label->ChangeValue(wxT("P2 Pro"));
    Tree().EndEditLabel(ToTreeItem(Model(L"Acme", L"P2")->m_item), false);
    Settle();
    ASSERT_NE(Model(L"Acme", L"P2 Pro"), nullptr);
    EXPECT_EQ(m_frame->CaptionLine(), wxT("Acme / Projector / P2 Pro"));
    ClickNode(Model(L"Beta", L"T1")->m_item);
    EXPECT_EQ(m_frame->m_focusContext, OBJECT_MODEL);
    Tree().SetFocus();
    ASSERT_TRUE(WaitFor([this] { return wxWindow::FindFocus() == &Tree(); }));
    EXPECT_TRUE(TypeKey(&Tree(), WXK_BACK)); // the tree keeps Delete for itself
    Settle();
    EXPECT_EQ(Model(L"Beta", L"T1"), nullptr);
    EXPECT_EQ(Library().m_models.size(), 2u);
    ASSERT_EQ(m_frame->m_undoManager.m_undoList.size(), 8u);
    const std::string edited = Text();

    // Everything undone with Ctrl+Z: the library is the file again and nothing is left to save.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE(TypeKey(&Tree(), 'Z', true));
        Settle();
    }
    EXPECT_EQ(Text(), opened);
    EXPECT_FALSE(m_frame->m_undoManager.IsModified());
    EXPECT_NE(Model(L"Beta", L"T1"), nullptr);
    EXPECT_EQ(Tree().GetCount(), 1u + 2 + 2 + 3);
    ClickNode(Model(L"Acme", L"P1")->m_item);
    EXPECT_EQ(Column(2), (Texts{L"Input", L"Power"}));
    EXPECT_EQ(Column(3)[RowOf(L"Power")], L"41,42");
    EXPECT_FALSE(Check(CLibraryDialog::IDC_TERMINATE_WITH)->GetValue());

    // All redone gives the edited library; then back to the first four edits.
    for (int i = 0; i < 8; ++i)
        Command(ID_ITEM_REDO);
    EXPECT_EQ(Text(), edited);
    for (int i = 0; i < 4; ++i)
        Command(ID_ITEM_UNDO);
    EXPECT_TRUE(m_frame->m_undoManager.IsModified());
    ASSERT_NE(Model(L"Acme", L"P1")->FindFunction(L"New"), nullptr);
    EXPECT_EQ(Model(L"Acme", L"P1")->FindFunction(L"Mute"), nullptr);

    Command(ID_LIBRARY_SAVE);
    EXPECT_FALSE(m_frame->m_undoManager.IsModified());
    EXPECT_TRUE(m_prompt.m_messages.empty());
    Close();

    // The next start opens what was saved.
    Start();
    ASSERT_NE(m_frame->m_pLibrary, nullptr);
    EXPECT_TRUE(m_frame->GetTitle().Contains(wxString::FromUTF8(m_folder.File("plant_IP.lib"))));
    ASSERT_EQ(Library().m_models.size(), 3u);
    EXPECT_NE(Model(L"Acme", L"P2"), nullptr);
    EXPECT_NE(Model(L"Beta", L"T1"), nullptr);
    ClickNode(Model(L"Acme", L"P1")->m_item);
    EXPECT_EQ(Column(2), (Texts{L"Input", L"New", L"Power"}));
    EXPECT_TRUE(Check(CLibraryDialog::IDC_TERMINATE_WITH)->GetValue());
    EXPECT_EQ(Model(L"Acme", L"P1")->m_terminator, 1);
    const CLibraryKeyData* power = Model(L"Acme", L"P1")->FindFunction(L"Power");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->m_data, L"41,43");
    EXPECT_EQ(power->m_description, L"main power");
    EXPECT_EQ(Model(L"Acme", L"P1")->m_port, m_server.Port());
}

TEST_F(Workflow, ModelCopiedInTheImportExplorerPastesIntoTheLibraryAndUndoes)
{
    // The import library: Gamma / Switcher {S1 with one function}.
    {
        CSLibraryManager import;
        CSLibrary* s1 = import.CreateModel(L"Gamma", L"Switcher", L"S1");
        FillModel(*s1, 0, 0, {Function(L"Route", 0, L"52")});
        std::wstring error;
        ASSERT_TRUE(WriteLibraryFile(import, Utf8OrAnsiToWide(m_folder.File("other_IP.lib")), error));
    }
    wxTEST_DIALOG(Command(ID_LIBRARY_IMPORT),
                  wxExpectModal<wxFileDialog>(wxString::FromUTF8(m_folder.File("other_IP.lib"))));
    ASSERT_NE(m_frame->m_pImportLibrary, nullptr);
    ASSERT_TRUE(m_frame->IsPaneShown(ID_PANE_IMPORT_EXPLORER));
    const std::string before = Text();

    CDataBaseImport& import = m_frame->m_wndImportExplorer;
    CSLibrary* s1 = m_frame->m_pImportLibrary->m_models[0].get();
    ClickAt(import.m_wndTree, LabelPoint(import.m_wndTree, ToTreeItem(s1->m_item)));
    Settle();
    wxCommandEvent copy(wxEVT_TOOL, ID_IMPEXP_COPY);
    copy.SetEventObject(&import.m_wndToolBar);
    import.m_wndToolBar.ProcessWindowEvent(copy);
    Settle();
    ASSERT_NE(m_frame->m_pClipboard, nullptr);

    // Pasted from a node of the Library Explorer: the model comes under its own brand and type.
    ClickNode(Model(L"Acme", L"P2")->m_item);
    Command(ID_ITEM_PASTE);
    CSLibrary* pasted = Model(L"Gamma", L"S1");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->m_pType->m_name, L"Switcher");
    ASSERT_NE(pasted->FindFunction(L"Route"), nullptr);
    EXPECT_EQ(Library().m_models.size(), 4u);
    ClickNode(pasted->m_item);
    EXPECT_EQ(m_frame->m_pCurrentModel, Model(L"Gamma", L"S1"));
    EXPECT_EQ(Column(2), (Texts{L"Route"}));
    // The import library is not changed by it.
    EXPECT_EQ(m_frame->m_pImportLibrary->m_models.size(), 1u);

    Command(ID_ITEM_UNDO);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Model(L"Gamma", L"S1"), nullptr);
    EXPECT_EQ(Tree().GetCount(), 1u + 2 + 2 + 3);
    EXPECT_FALSE(m_frame->m_undoManager.IsModified());
    Command(ID_ITEM_REDO);
    EXPECT_NE(Model(L"Gamma", L"S1"), nullptr);
}
