/*
 * Tests the main frame's device properties pane (CLibraryDialog) by driving its controls as a user
 * would and checking its fields, the selected model's values, the prompts recorded in m_prompt,
 * the undo list, and the bytes that reach a loopback server, a fake HAI controller or an nginx
 * process. Each pane test builds a model with AddModel, which points it at m_server, may give it a
 * current function with AddFunction, and fills the pane with Select. A device thread in m_device
 * accepts and reads while the UI thread clicks, and it is joined before its results are checked.
 * wxTEST_DIALOG with CExpectParams answers the parameter dialogs that a test opens.
 */
#include "PaneTestSupport.h"

#include "../support/ByteText.h"
#include "../support/FakeHaiController.h"
#include "../support/SpawnedProcess.h"

#include "app/ParameterDialogs.h"
#include "comm/CommandBytes.h"
#include "comm/FunctionData.h"
#include "comm/HaiKeySetting.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"
#include "resources/ResourceIds.h"

#include <wx/testing.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Answers a parameter dialog with what run does; run returns the dialog's result.
class CExpectParams : public wxExpectModalBase<CDialogParam, CExpectParams>
{
public:
    explicit CExpectParams(std::function<int(CDialogParam*)> run) : m_run(std::move(run)) {}

protected:
    // wxTEST_DIALOG calls this in place of showing the dialog, and the value returned is what
    // ShowModal returns to the pane.
    int OnInvoked(CDialogParam* dialog) const override { return m_run(dialog); }
    wxString GetDefaultDescription() const override { return wxT("a parameter dialog"); }

private:
    std::function<int(CDialogParam*)> m_run;
};

// Types values into the dialog's fields and presses OK; the dialog's result.
int FillAndConfirm(CDialogParam* dialog, const std::vector<wxString>& values)
{
    // Values past the dialog's field count would index past m_edits, so callers pass at most
    // Count() values.
    for (std::size_t i = 0; i < values.size(); ++i)
        dialog->m_edits[i].SetValue(values[i]);
    // The OK press is sent straight to the dialog's handlers. The dialog is never shown, so its
    // own checks decide whether it ends.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog);
    dialog->ProcessWindowEvent(ok);
    // A press that the dialog refuses leaves its return code unchanged, so anything but OK is
    // reported as Cancel. This is how refused input shows up as wxID_CANCEL.
    return dialog->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

// The main frame with a library of its own and the pane pointed at 127.0.0.1.
class DevicePropertiesPane : public PaneFixture
{
protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        // If the base setup failed, there is no usable frame to configure.
        if (HasFatalFailure())
            return;
        // A library manager of the test's own, so models created here start from an empty library.
        m_frame->m_pLibrary = new CSLibraryManager;
        // Short polling keeps the waits for connection events short in the tests. The Telnet test
        // sets this back to 100 ms.
        m_frame->m_connection.m_pollInterval = std::chrono::milliseconds(10);
    }

    // A model of the frame's library whose connection goes to the test's server.
    CSLibrary* AddModel(const std::wstring& name)
    {
        // Brand and type are fixed, so only name tells the models of one test apart.
        CSLibrary* model = m_frame->m_pLibrary->CreateModel(L"Brand", L"Type", name);
        // Test and Connect then reach the fixture's loopback server.
        model->m_port = m_server.Port();
        // The pane keeps this 0.3 when no model is selected, as the refresh test checks.
        model->m_delay = 0.3;
        return model;
    }

    // A defined custom function of model, made the current one.
    static void AddFunction(CSLibrary* model, const std::wstring& name, const std::wstring& text,
                            const std::wstring& format, int paramCount = 0)
    {
        bool ok = false;
        CLibraryKeyData record;
        record.m_name = name;
        // The text is converted in the given format, such as "41,42" in HEX or "/status" in ASCII,
        // and ok reports whether it could be read.
        record.m_data = TextToHexData(text, format, ok);
        // An ASSERT in a void helper only returns from the helper, so the calling test goes on
        // after the failure is recorded.
        ASSERT_TRUE(ok) << std::string(text.begin(), text.end());
        record.m_defined = 1;
        record.m_paramCount = paramCount;
        // The function has to be new in the model, or the assertion fails.
        ASSERT_TRUE(model->InsertFunction(name, record, -1));
        // Test Function sends the current function, so each added function replaces the one that
        // was current.
        model->m_currentFunction = name;
    }

    wxString TerminalText() const { return m_frame->TerminalDialog().m_commBox.GetValue(); }
};

TEST_F(DevicePropertiesPane, RefreshShowsTheModelsSettings)
{
    struct CCase
    {
        const char* what;
        std::function<void(CSLibrary&)> setUp;
        std::function<void()> check;
    };
    // Each row has a setUp that writes the model's fields and a check that reads the pane
    // afterwards. The checks capture the fixture by reference to reach its helpers.
    const CCase cases[] = {
        {"repeat 0: unchecked, shown as 1", [](CSLibrary& m) { m.m_repeat = 0; },
         [&] {
             EXPECT_FALSE(Check(CLibraryDialog::IDC_REPEAT_WHILE_HOLDING)->GetValue());
             EXPECT_EQ(Edit(CLibraryDialog::IDC_REPEAT)->GetValue(), wxT("1"));
         }},
        {"repeat 3: checked", [](CSLibrary& m) { m.m_repeat = 3; },
         [&] {
             EXPECT_TRUE(Check(CLibraryDialog::IDC_REPEAT_WHILE_HOLDING)->GetValue());
             EXPECT_EQ(Edit(CLibraryDialog::IDC_REPEAT)->GetValue(), wxT("3"));
         }},
        {"one output is no switcher", [](CSLibrary& m) { m.m_outputCount = 1; },
         [&] { EXPECT_FALSE(Check(CLibraryDialog::IDC_SWITCHER)->GetValue()); }},
        {"two outputs make a switcher", [](CSLibrary& m) { m.m_outputCount = 2; },
         [&] { EXPECT_TRUE(Check(CLibraryDialog::IDC_SWITCHER)->GetValue()); }},
        {"counts from a file are shown within 0 to 256",
         [](CSLibrary& m) {
             // Values beyond the range are shown clamped, 300 as 256 and -4 as 0, while the model
             // keeps them, as FillingFromAModelRunsNoHandler shows.
             m.m_outputCount = 300;
             m.m_inputCount = -4;
         },
         [&] {
             EXPECT_EQ(Edit(CLibraryDialog::IDC_OUTPUT_COUNT)->GetValue(), wxT("256"));
             EXPECT_EQ(Edit(CLibraryDialog::IDC_INPUT_COUNT)->GetValue(), wxT("0"));
         }},
        {"HAI encryption shows the keys", [](CSLibrary& m) { m.m_terminator = 11; },
         [&] {
             EXPECT_TRUE(Shown(CLibraryDialog::IDC_KEYS_LABEL));
             EXPECT_TRUE(Shown(CLibraryDialog::IDC_KEY1));
             EXPECT_TRUE(Shown(CLibraryDialog::IDC_KEY2));
             EXPECT_TRUE(Check(CLibraryDialog::IDC_TERMINATE_WITH)->GetValue());
             // For kind 11 the terminator list shows entry 10.
             EXPECT_EQ(m_pane->m_wndTerminator.GetSelection(), 10);
         }},
        {"kind 4 hides the head list and the keys", [](CSLibrary& m) { m.m_terminator = 4; },
         [&] {
             EXPECT_FALSE(Shown(CLibraryDialog::IDC_HEAD));
             EXPECT_FALSE(Shown(CLibraryDialog::IDC_KEY1));
         }},
        {"kind 5 shows the head list", [](CSLibrary& m) { m.m_terminator = 5; },
         [&] { EXPECT_TRUE(Shown(CLibraryDialog::IDC_HEAD)); }},
        {"a kind beyond 13 is shown as none", [](CSLibrary& m) { m.m_terminator = 20; },
         [&] {
             EXPECT_FALSE(Check(CLibraryDialog::IDC_TERMINATE_WITH)->GetValue());
             // Kind 20 is past the list, so both the check box and the member show no terminator.
             EXPECT_EQ(m_pane->m_terminator, 0);
         }},
        {"HTTP shows http:// and hides DHCP", [](CSLibrary& m) { m.m_transport = 1; },
         [&] {
             EXPECT_TRUE(Shown(CLibraryDialog::IDC_HTTP_LABEL));
             EXPECT_FALSE(Shown(CLibraryDialog::IDC_DHCP));
         }},
        {"UDP shows DHCP, unchecked and disabled", [](CSLibrary& m) { m.m_transport = 2; },
         [&] {
             EXPECT_FALSE(Shown(CLibraryDialog::IDC_HTTP_LABEL));
             EXPECT_TRUE(Shown(CLibraryDialog::IDC_DHCP));
             EXPECT_FALSE(Check(CLibraryDialog::IDC_DHCP)->GetValue());
             // For UDP the DHCP box is shown but cannot be changed.
             EXPECT_FALSE(Check(CLibraryDialog::IDC_DHCP)->IsEnabled());
         }},
        {"DEC data", [](CSLibrary& m) { m.m_dataFormat = L"DEC"; },
         [&] { EXPECT_TRUE(Control<wxRadioButton>(CLibraryDialog::IDC_FORMAT_DEC)->GetValue()); }},
        {"delays and port",
         [](CSLibrary& m) {
             m.m_firstDelay = 0.25;
             m.m_delay = 0.02;
             m.m_port = 4321;
             m.m_url = L"device/cgi";
         },
         [&] {
             EXPECT_EQ(Edit(CLibraryDialog::IDC_FIRST_DELAY)->GetValue(), wxT("0.25"));
             EXPECT_EQ(Edit(CLibraryDialog::IDC_DELAY)->GetValue(), wxT("0.02"));
             EXPECT_EQ(Edit(CLibraryDialog::IDC_PORT)->GetValue(), wxT("4321"));
             EXPECT_EQ(Edit(CLibraryDialog::IDC_URL)->GetValue(), wxT("device/cgi"));
         }},
    };
    int index = 0;
    for (const CCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        // Each row gets a fresh model named M0, M1 and so on, so no setting carries over from an
        // earlier row.
        CSLibrary* model = AddModel(L"M" + std::to_wstring(index++));
        row.setUp(*model);
        Select(model);
        row.check();
    }
    // Filling the pane from any of these models raises no prompt.
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesPane, RefreshWithoutAModelResetsTheTypedTextsButKeepsAddressPortSendsAndDelay)
{
    CSLibrary* model = AddModel(L"M");
    Select(model);
    Type(CLibraryDialog::IDC_KEY1, wxT("0011223344556677"));
    Type(CLibraryDialog::IDC_LOGIN, wxT("admin"));
    Type(CLibraryDialog::IDC_PASSWORD, wxT("pw"));
    Type(CLibraryDialog::IDC_REPEAT_COUNT, wxT("4"));
    // UpdateData(true) copies the typed texts into the pane's members, so the reset below has
    // values to clear.
    m_pane->UpdateData(true);
    // Set on the member directly, so only the reset can bring it back to empty.
    m_pane->m_url = L"device";
    const int port = m_pane->m_port;

    // With no model, the keys go back to the default and login, password and URL are cleared.
    // Address, port, send count and delay keep what they held.
    m_frame->SelectModel(nullptr);
    EXPECT_EQ(m_pane->m_key1, HaiKeyDefault());
    EXPECT_EQ(Edit(CLibraryDialog::IDC_KEY1)->GetValue(), wxString(HaiKeyDefault()));
    EXPECT_EQ(Edit(CLibraryDialog::IDC_LOGIN)->GetValue(), wxString());
    EXPECT_EQ(Edit(CLibraryDialog::IDC_PASSWORD)->GetValue(), wxString());
    EXPECT_EQ(Edit(CLibraryDialog::IDC_URL)->GetValue(), wxString());
    EXPECT_EQ(m_pane->m_ipAddress, L"127.0.0.1");
    EXPECT_EQ(m_pane->m_port, port);
    EXPECT_EQ(m_pane->m_repeatCount, 4);
    EXPECT_DOUBLE_EQ(m_pane->m_delay, 0.3);
}

TEST_F(DevicePropertiesPane, FillingFromAModelRunsNoHandler)
{
    CSLibrary* first = AddModel(L"A");
    // Out-of-range values make the pane clamp what it shows. If that clamping ran the edit
    // handlers, it would write back, prompt or record undo steps.
    first->m_repeat = 2;
    first->m_outputCount = 300;
    CSLibrary* second = AddModel(L"B");
    second->m_terminator = 11;
    second->m_transport = 1;
    Select(first);
    Select(second);
    Select(first);
    // Switching between models with different transport and terminator must not mark the
    // connection for reconnecting.
    EXPECT_FALSE(m_pane->m_bReconnect);
    EXPECT_TRUE(m_prompt.m_messages.empty());
    EXPECT_TRUE(m_frame->m_undoManager.m_undoList.empty());
    // The model still holds 300 even though the pane shows 256.
    EXPECT_EQ(first->m_outputCount, 300);
    EXPECT_EQ(first->m_repeat, 2);
}

TEST_F(DevicePropertiesPane, EmptyTextIsTakenAsTypingAndWhatCannotBeUsedIsRefused)
{
    CSLibrary* model = AddModel(L"M");
    Select(model);
    // Typing over a selection: the field is empty for a moment.
    Type(CLibraryDialog::IDC_REPEAT, wxString());
    // An empty delay raises no prompt and is not taken as a value, and an empty repeat field
    // leaves the member at 1.
    Type(CLibraryDialog::IDC_DELAY, wxString());
    EXPECT_TRUE(m_prompt.m_messages.empty());
    EXPECT_EQ(m_pane->m_repeat, 1);
    Type(CLibraryDialog::IDC_DELAY, wxT("0.3"));
    // The undo records made so far, so the refused texts below can be shown to add none.
    const std::size_t records = m_frame->m_undoManager.m_undoList.size();

    // Seconds are a finite unsigned number up to a minute; a port is 1 to 65535.
    // A refused text changes nothing and the field shows what is held again.
    const struct
    {
        int id;
        const wchar_t* shown;
        std::vector<const wchar_t*> refused;
        const wchar_t* message;
    } fields[] = {
        {CLibraryDialog::IDC_DELAY, L"0.3", {L"abc", L"inf", L"nan", L"1e999", L"0x10", L"1e6", L"-1", L"61"},
         L"Please enter a number."},
        {CLibraryDialog::IDC_FIRST_DELAY, L"0.1", {L"inf", L"1e6", L"-1", L"61"}, L"Please enter a number."},
        {CLibraryDialog::IDC_NEXT_DELAY, L"0.1", {L"inf", L"1e6", L"-1", L"61"}, L"Please enter a number."},
        {CLibraryDialog::IDC_PORT, nullptr, {L"99999999999", L"92638", L"65536", L"0"}, L"Please enter an integer."},
    };
    // A null shown value in the table stands for the server's port, which the model was given.
    const std::wstring port = std::to_wstring(m_server.Port());
    for (const auto& field : fields)
    {
        // The text that every refused entry must leave behind in the field.
        const wxString shown = field.shown != nullptr ? wxString(field.shown) : wxString(port);
        ASSERT_EQ(Edit(field.id)->GetValue(), shown);
        for (const wchar_t* text : field.refused)
        {
            SCOPED_TRACE(std::wstring(text));
            // Cleared before each entry, so each refusal must give exactly one message.
            m_prompt.m_messages.clear();
            Type(field.id, wxString(text));
            // For example, "61" in the delay is past a minute, and "65536" in the port is past 16
            // bits. Each gets the field's own message.
            EXPECT_EQ(m_prompt.m_messages, std::vector<std::wstring>{field.message});
            EXPECT_EQ(Edit(field.id)->GetValue(), shown);
        }
    }
    EXPECT_DOUBLE_EQ(m_pane->m_delay, 0.3);
    EXPECT_DOUBLE_EQ(model->m_delay, 0.3);
    EXPECT_DOUBLE_EQ(model->m_firstDelay, 0.1);
    EXPECT_DOUBLE_EQ(model->m_nextDelay, 0.1);
    EXPECT_EQ(m_pane->m_port, m_server.Port());
    EXPECT_EQ(model->m_port, m_server.Port());
    // None of the refused entries reached the model or the undo list.
    EXPECT_EQ(m_frame->m_undoManager.m_undoList.size(), records);

    // The ends of the ranges are taken.
    m_prompt.m_messages.clear();
    // 60 seconds and port 65535 are the top ends and are taken without a message.
    Type(CLibraryDialog::IDC_DELAY, wxT("60"));
    Type(CLibraryDialog::IDC_PORT, wxT("65535"));
    EXPECT_TRUE(m_prompt.m_messages.empty());
    EXPECT_DOUBLE_EQ(model->m_delay, 60);
    EXPECT_EQ(model->m_port, 65535);
}

// A library file's values are kept and shown as read; they block no other edit,
// a port that no device can have is never connected to, and the wait after a
// test is bounded whatever the file's delay.
TEST_F(DevicePropertiesPane, ValuesReadFromAFileThatCannotBeTypedAreKeptButNeverUsedAsRead)
{
    CSLibrary* model = AddModel(L"M");
    model->m_dataFormat = L"HEX";
    // Wrapped to 16 bits this port is the test server's.
    const int port = m_server.Port() + 65536;
    model->m_port = port;
    model->m_delay = 1e300;
    model->m_firstDelay = -1;
    AddFunction(model, L"Power", L"0D", L"HEX");
    Select(model);
    // Out-of-range file values are shown as read, not clamped.
    EXPECT_EQ(Edit(CLibraryDialog::IDC_PORT)->GetValue(), wxString::Format(wxT("%d"), port));
    // 1e300 is shown as "1e+300".
    EXPECT_EQ(Edit(CLibraryDialog::IDC_DELAY)->GetValue(), wxT("1e+300"));
    EXPECT_EQ(Edit(CLibraryDialog::IDC_FIRST_DELAY)->GetValue(), wxT("-1"));

    Type(CLibraryDialog::IDC_REPEAT, wxT("2"));
    Type(CLibraryDialog::IDC_NEXT_DELAY, wxT("0.5"));
    EXPECT_TRUE(m_prompt.m_messages.empty());
    EXPECT_EQ(model->m_repeat, 2);
    EXPECT_DOUBLE_EQ(model->m_nextDelay, 0.5);

    // The refused port stops the test with a message, and the huge delay does not keep the click
    // from returning.
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    EXPECT_EQ(m_prompt.m_messages,
              std::vector<std::wstring>{L"IP Port " + std::to_wstring(port) +
                                        L" cannot be used: a port is a number from 1 to 65535."});
    // Nothing connects within 100 ms, so no connection was tried on any port.
    EXPECT_FALSE(m_server.Accept(std::chrono::milliseconds(100)));
    EXPECT_EQ(model->m_port, port);
    EXPECT_EQ(model->m_delay, 1e300);
    EXPECT_EQ(model->m_firstDelay, -1);
}

TEST_F(DevicePropertiesPane, TestSettingsAreKeptInRange)
{
    CSLibrary* model = AddModel(L"M");
    model->m_outputCount = 2;
    Select(model);

    // Typed counts are clamped in the field: 300 becomes 256.
    Type(CLibraryDialog::IDC_OUTPUT_COUNT, wxT("300"));
    EXPECT_EQ(Edit(CLibraryDialog::IDC_OUTPUT_COUNT)->GetValue(), wxT("256"));
    // Typing a count of 1 leaves the switcher box checked. Filling from a model with one output
    // leaves it unchecked.
    Type(CLibraryDialog::IDC_OUTPUT_COUNT, wxT("1"));
    EXPECT_TRUE(Check(CLibraryDialog::IDC_SWITCHER)->GetValue());
    Type(CLibraryDialog::IDC_INPUT_COUNT, wxT("999"));
    EXPECT_EQ(Edit(CLibraryDialog::IDC_INPUT_COUNT)->GetValue(), wxT("256"));

    Type(CLibraryDialog::IDC_REPEAT_COUNT, wxT("0"));
    // The send count is kept between 1 and 10: 0 becomes 1 and 25 becomes 10.
    EXPECT_EQ(Edit(CLibraryDialog::IDC_REPEAT_COUNT)->GetValue(), wxT("1"));
    Type(CLibraryDialog::IDC_REPEAT_COUNT, wxT("25"));
    EXPECT_EQ(Edit(CLibraryDialog::IDC_REPEAT_COUNT)->GetValue(), wxT("10"));
    EXPECT_EQ(m_pane->m_repeatCount, 10);

    // The key is cut to its first 16 characters, and the 17th character, X, is dropped.
    Type(CLibraryDialog::IDC_KEY1, wxT("0123456789ABCDEFX"));
    EXPECT_EQ(Edit(CLibraryDialog::IDC_KEY1)->GetValue(), wxT("0123456789ABCDEF"));
    EXPECT_EQ(m_pane->m_key1, L"0123456789ABCDEF");

    // The output count is 1 at this point, and the source 5 becomes 1.
    Type(CLibraryDialog::IDC_COPY_OUTPUT_SOURCE, wxT("5"));
    EXPECT_EQ(Edit(CLibraryDialog::IDC_COPY_OUTPUT_SOURCE)->GetValue(), wxT("1"));
    EXPECT_EQ(m_pane->m_copyOutput, 1);

    // Choosing entries in the lists changes which controls are shown, as a refresh from a model
    // does.
    Choose(m_pane->m_wndTransport, 1);
    EXPECT_TRUE(Shown(CLibraryDialog::IDC_HTTP_LABEL));
    EXPECT_FALSE(Shown(CLibraryDialog::IDC_DHCP));
    Toggle(CLibraryDialog::IDC_TERMINATE_WITH, true);
    Choose(m_pane->m_wndTerminator, 10);
    EXPECT_TRUE(Shown(CLibraryDialog::IDC_KEY2));
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesPane, TypedAddressIsTakenAndATransientEmptyFieldIsNot)
{
    CIpAddressCtrl& address = m_pane->m_wndIpAddress;
    // SetValue runs the field's handler. An empty field, as while typing over it, leaves the held
    // address as it was.
    address.m_fields[3].SetValue(wxString());
    EXPECT_EQ(m_pane->m_ipAddress, L"127.0.0.1");
    address.m_fields[3].SetValue(wxT("5"));
    EXPECT_EQ(m_pane->m_ipAddress, L"127.0.0.5");
    EXPECT_EQ(address.GetAddress(), (std::array<int, 4>{127, 0, 0, 5}));
    // The address takes effect at once rather than marking the connection for a later reconnect.
    EXPECT_FALSE(m_pane->m_bReconnect) << "applied at once";

    // The field shows the number the address takes from it.
    const struct
    {
        const wchar_t* typed;
        const wchar_t* shown;
        const wchar_t* address;
    } cases[] = {
        {L"300", L"255", L"127.0.0.255"},
        {L"999", L"255", L"127.0.0.255"},
        {L"-7", L"0", L"127.0.0.0"}, // pasted
        {L"42", L"42", L"127.0.0.42"},
    };
    for (const auto& row : cases)
    {
        // Values beyond a byte are clamped: 300 and 999 become 255, and -7 becomes 0. The field
        // then shows the value the address took.
        address.m_fields[3].SetValue(wxString(row.typed));
        EXPECT_EQ(address.m_fields[3].GetValue(), wxString(row.shown)) << row.typed;
        EXPECT_EQ(m_pane->m_ipAddress, row.address) << row.typed;
        // The control's own numbers agree with the field's text.
        EXPECT_EQ(address.GetAddress()[3], std::stoi(row.shown)) << row.typed;
    }
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesPane, ConnectionSettingsThatChangeCloseTheOpenConnection)
{
    CSLibrary* model = AddModel(L"M");
    CSLibrary* telnet = AddModel(L"T");
    telnet->m_telnet = L"1";
    Select(model);
    // A Terminal-mode connection to the server. Its ASSERTs end only the lambda, but each failure
    // is still recorded.
    const auto connect = [&] {
        Toggle(CLibraryDialog::IDC_TERMINAL_MODE, true);
        Click(CLibraryDialog::IDC_CONNECT);
        ASSERT_TRUE(m_server.Accept());
        ASSERT_TRUE(m_frame->IsClientConnected());
    };
    // Keys typed whole in both fields.
    connect();
    // A whole 16-character key changes the connection settings, so the open connection is closed
    // and the server sees the close.
    Type(CLibraryDialog::IDC_KEY1, wxT("0011223344556677"));
    EXPECT_FALSE(m_frame->IsClientConnected());
    EXPECT_TRUE(m_server.PeerClosed());
    // A model whose Telnet setting differs.
    connect();
    // Selecting a model whose Telnet setting differs also closes the connection.
    Select(telnet);
    EXPECT_FALSE(m_frame->IsClientConnected());
    EXPECT_TRUE(m_server.PeerClosed());
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesPane, SecretsAreMaskedAndNeverWritten)
{
    // All three secret fields are created with wxTE_PASSWORD, so their text is masked.
    EXPECT_NE(Edit(CLibraryDialog::IDC_PASSWORD)->GetWindowStyleFlag() & wxTE_PASSWORD, 0);
    EXPECT_NE(Edit(CLibraryDialog::IDC_KEY1)->GetWindowStyleFlag() & wxTE_PASSWORD, 0);
    EXPECT_NE(Edit(CLibraryDialog::IDC_KEY2)->GetWindowStyleFlag() & wxTE_PASSWORD, 0);
    Select(AddModel(L"M"));
    Type(CLibraryDialog::IDC_LOGIN, wxT("LoginName42"));
    Type(CLibraryDialog::IDC_PASSWORD, wxT("Password42"));
    Type(CLibraryDialog::IDC_KEY1, wxT("0011223344556677"));
    Type(CLibraryDialog::IDC_KEY2, wxT("8899AABBCCDDEEFF"));
    CloseMainFrame(m_frame);
    m_frame = nullptr;
    // Both files must exist and be non-empty after the frame closes, so a missing secret means it
    // was left out, not that nothing was written.
    for (const char* file : {"Vantorel.ini", "VantorelLayout.xml"})
    {
        const std::string text = m_folder.Read(file);
        EXPECT_FALSE(text.empty()) << file;
        for (const char* secret : {"LoginName42", "Password42", "0011223344556677", "8899AABBCCDDEEFF"})
            EXPECT_EQ(text.find(secret), std::string::npos) << file << " holds " << secret;
    }
}

// The settings file's test settings pass the rules the pane's handlers apply.
TEST(DevicePropertiesSettings, AddressSendsAndKeysFromTheSettingsFileAreChecked)
{
    struct
    {
        const char* settings;
        const wchar_t* address;
        std::array<int, 4> fields;
        int sends;
    } cases[] = {
        {"address=192.168.0.300\r\nnrepeat=25\r\n", L"192.168.0.223", {192, 168, 0, 223}, 10},
        {"address=10.0.0.7\r\nnrepeat=0\r\n", L"10.0.0.7", {10, 0, 0, 7}, 1},
        {"address=10.0.0\r\nnrepeat=3\r\n", L"192.168.0.223", {192, 168, 0, 223}, 3},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.settings);
        CTempProgramFolder folder;
        CRecordingPrompt prompt;
        // The hai_key of 20 characters is cut to 16 for both keys, as the checks below expect.
        folder.Write("Vantorel.ini", std::string("[Debug]\r\n") + row.settings + "hai_key=0123456789ABCDEF0123\r\n");
        CMainFrame* frame = OpenMainFrame();
        ASSERT_NE(frame, nullptr);
        CLibraryDialog& pane = frame->LibraryDialog();
        EXPECT_EQ(pane.m_ipAddress, row.address);
        EXPECT_EQ(pane.m_wndIpAddress.GetAddress(), row.fields);
        EXPECT_EQ(pane.m_repeatCount, row.sends);
        EXPECT_EQ(pane.m_key1, L"0123456789ABCDEF");
        EXPECT_EQ(pane.m_key2, L"0123456789ABCDEF");
        CloseMainFrame(frame);
        // Runs after the frame closes, so the next row starts from the same key default.
        SetHaiKeyDefault(L"");
    }
}

TEST_F(DevicePropertiesPane, TestOverTcpSendsEachRepeatThenDisconnectsInCommandMode)
{
    CSLibrary* model = AddModel(L"M");
    model->m_dataFormat = L"HEX";
    model->m_terminator = 1;
    AddFunction(model, L"Power", L"41,42", L"HEX");
    Select(model);
    Type(CLibraryDialog::IDC_REPEAT_COUNT, wxT("3"));

    // Written by the device thread and read only after join.
    Bytes received;
    bool closed = false;
    m_device = std::thread([&] {
        if (!m_server.Accept())
            return;
        // Nine bytes is three repeats of 41 42 plus 0D. Kind 1 adds the 0D after each repeat, as
        // the expected bytes show.
        received = m_server.Receive(9);
        m_server.Send(AsBytes("ACK"));
        closed = m_server.PeerClosed();
    });
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    // In Command mode the test disconnects as soon as it has sent.
    EXPECT_FALSE(m_frame->IsClientConnected());
    m_device.join();
    EXPECT_EQ(received, (Bytes{0x41, 0x42, 0x0D, 0x41, 0x42, 0x0D, 0x41, 0x42, 0x0D}));
    EXPECT_TRUE(closed);
    // The answer is received after the click returns, so the terminal text is polled.
    EXPECT_TRUE(WaitFor([&] { return TerminalText() == wxT("ACK"); })) << TerminalText();
    EXPECT_TRUE(m_prompt.m_messages.empty());
    // A test changes nothing in the model.
    EXPECT_TRUE(m_frame->m_undoManager.m_undoList.empty());
}

TEST_F(DevicePropertiesPane, TestSumsFromTheModelsHead)
{
    CSLibrary* model = AddModel(L"M");
    model->m_dataFormat = L"HEX";
    // Kind 5 appends a sum. With head 1 the sum starts at the second byte, and 0xFB is 0x100 minus
    // 0x02 + 0x03.
    model->m_terminator = 5;
    model->m_head = 1;
    AddFunction(model, L"Sum", L"01,02,03", L"HEX");
    Select(model);
    EXPECT_EQ(m_pane->m_wndHead.GetSelection(), 1);
    Bytes received;
    m_device = std::thread([&] {
        if (m_server.Accept())
            received = m_server.Receive(4);
    });
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    m_device.join();
    EXPECT_EQ(received, (Bytes{0x01, 0x02, 0x03, 0xFB}));
}

TEST_F(DevicePropertiesPane, TestInTerminalModeKeepsTheConnection)
{
    CSLibrary* model = AddModel(L"M");
    model->m_dataFormat = L"HEX";
    AddFunction(model, L"Power", L"0D", L"HEX");
    Select(model);
    // Terminal mode only changes the mode. It opens no connection and the terminal dialog's check
    // box follows it.
    Toggle(CLibraryDialog::IDC_TERMINAL_MODE, true);
    EXPECT_FALSE(m_frame->IsClientConnected()) << "choosing Terminal does not connect";
    EXPECT_EQ(m_frame->m_terminalMode, TERMINAL_MODE_TERMINAL);
    EXPECT_TRUE(m_frame->TerminalDialog().m_checkTerminal.GetValue());

    // In Terminal mode the test opens a connection and leaves it open, so text the server sends
    // reaches the terminal.
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    ASSERT_TRUE(m_server.Accept());
    EXPECT_EQ(m_server.Receive(1), Bytes{0x0D});
    EXPECT_TRUE(m_frame->IsClientConnected());
    m_server.Send(AsBytes("live"));
    EXPECT_TRUE(WaitFor([&] { return TerminalText() == wxT("live"); })) << TerminalText();

    // A second test goes over the same connection.
    const unsigned connection = m_frame->m_connection.m_tcpClient.ConnectionId();
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    EXPECT_EQ(m_server.Receive(1), Bytes{0x0D});
    EXPECT_EQ(m_frame->m_connection.m_tcpClient.ConnectionId(), connection);

    // Disconnect closes the connection that Test left open.
    Click(CLibraryDialog::IDC_DISCONNECT);
    EXPECT_FALSE(m_frame->IsClientConnected());
    EXPECT_TRUE(m_server.PeerClosed());
}

TEST_F(DevicePropertiesPane, ConnectButtonWorksInTerminalModeAndCommandFromTheTerminalCloses)
{
    Select(AddModel(L"M"));
    // Connect does nothing in Command mode, and ConnectionId stays 0.
    Click(CLibraryDialog::IDC_CONNECT);
    EXPECT_EQ(m_frame->m_connection.m_tcpClient.ConnectionId(), 0u) << "command mode: no connection";

    Toggle(CLibraryDialog::IDC_TERMINAL_MODE, true);
    Click(CLibraryDialog::IDC_CONNECT);
    ASSERT_TRUE(m_server.Accept());
    EXPECT_TRUE(m_frame->IsClientConnected());

    // The Control Terminal's "Command" check: the pane follows and the connection closes.
    m_frame->TerminalDialog().m_checkCommand.SetValue(true);
    // SetValue raises no event, so the handler is called directly. The pane's mode boxes follow,
    // and the open connection is closed.
    m_frame->TerminalDialog().OnCommandMode();
    EXPECT_EQ(m_pane->m_terminalMode, TERMINAL_MODE_COMMAND);
    EXPECT_TRUE(Check(CLibraryDialog::IDC_COMMAND_MODE)->GetValue());
    EXPECT_FALSE(Check(CLibraryDialog::IDC_TERMINAL_MODE)->GetValue());
    EXPECT_FALSE(m_frame->IsClientConnected());
    EXPECT_TRUE(m_server.PeerClosed());
}

TEST_F(DevicePropertiesPane, TestStopsSilentlyWithoutSomethingToSend)
{
    CSLibrary* model = AddModel(L"M");
    model->m_dataFormat = L"HEX";
    Select(model);
    // Three ways to have nothing to send: no current function, empty data, and an empty baud rate.
    // None of them connects or prompts.
    Click(CLibraryDialog::IDC_TEST_FUNCTION); // no function selected

    AddFunction(model, L"Empty", L"", L"HEX");
    Click(CLibraryDialog::IDC_TEST_FUNCTION); // no data over TCP

    AddFunction(model, L"Power", L"01", L"HEX");
    // The pane reads the baud rate only when filled from the model, so another model is selected
    // and then this one again.
    model->m_baudRate.clear();
    Select(AddModel(L"Other"));
    Select(model);
    Click(CLibraryDialog::IDC_TEST_FUNCTION); // empty baud rate
    // ConnectionId staying 0 shows that no connection was ever made.
    EXPECT_EQ(m_frame->m_connection.m_tcpClient.ConnectionId(), 0u);
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesPane, ParametersAreAskedForRememberedAndSubstituted)
{
    CSLibrary* model = AddModel(L"M");
    AddFunction(model, L"Route", L"IN%02dOUT%02d", L"ASCII", 2);
    Select(model);
    // The values from an earlier run, which the two-parameter dialog is expected to show.
    m_pane->m_lastParams[0] = L"1";
    m_pane->m_lastParams[1] = L"2";

    Bytes received;
    m_device = std::thread([&] {
        if (m_server.Accept())
            received = m_server.Receive(9);
    });
    std::vector<wxString> preset;
    // The dialog shows the remembered 1 and 2. Then 3 and 7 are confirmed, and the format turns
    // them into IN03OUT07, nine bytes.
    wxTEST_DIALOG(Click(CLibraryDialog::IDC_TEST_FUNCTION), CExpectParams([&](CDialogParam* dialog) {
                      EXPECT_EQ(dialog->GetTitle(), wxT("Function has Two Parameter"));
                      preset = {dialog->m_edits[0].GetValue(), dialog->m_edits[1].GetValue()};
                      return FillAndConfirm(dialog, {wxT("3"), wxT("7")});
                  }));
    m_device.join();
    EXPECT_EQ(preset, (std::vector<wxString>{wxT("1"), wxT("2")}));
    EXPECT_EQ(AsText(received), "IN03OUT07");
    EXPECT_EQ(m_pane->m_lastParams[0], L"3");
    EXPECT_EQ(m_pane->m_lastParams[1], L"7");

    // Cancel: no connection and the remembered values stay.
    const unsigned connections = m_frame->m_connection.m_tcpClient.ConnectionId();
    wxTEST_DIALOG(Click(CLibraryDialog::IDC_TEST_FUNCTION), CExpectParams([&](CDialogParam* dialog) {
                      dialog->m_edits[0].SetValue(wxT("9"));
                      return wxID_CANCEL;
                  }));
    // A cancelled dialog opens no connection, and the value typed before cancelling is not
    // remembered.
    EXPECT_EQ(m_frame->m_connection.m_tcpClient.ConnectionId(), connections);
    EXPECT_EQ(m_pane->m_lastParams[0], L"3");

    // One-parameter functions are offered the first of those values.
    AddFunction(model, L"Level", L"LV%03d", L"ASCII", 1);
    // A new device thread for the second accepted connection. The previous thread was joined
    // above.
    m_device = std::thread([&] {
        if (m_server.Accept())
            received = m_server.Receive(5);
    });
    wxTEST_DIALOG(Click(CLibraryDialog::IDC_TEST_FUNCTION), CExpectParams([&](CDialogParam* dialog) {
                      EXPECT_EQ(dialog->Count(), 1);
                      EXPECT_EQ(dialog->m_edits[0].GetValue(), wxT("3"));
                      return FillAndConfirm(dialog, {wxT("3")});
                  }));
    m_device.join();
    // LV%03d with 3 gives LV003, five bytes.
    EXPECT_EQ(AsText(received), "LV003");
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesPane, ParameterThatDoesNotFitItsCodeSendsNothingButStillDisconnects)
{
    CSLibrary* model = AddModel(L"M");
    AddFunction(model, L"Level", L"LV%03d", L"ASCII", 1);
    Select(model);
    bool closedWithoutBytes = false;
    m_device = std::thread([&] {
        // PeerClosed with no bytes read: the connection was opened and then closed without sending
        // anything.
        if (m_server.Accept())
            closedWithoutBytes = m_server.PeerClosed();
    });
    // "loud" cannot fill an integer field of the code.
    wxTEST_DIALOG(Click(CLibraryDialog::IDC_TEST_FUNCTION),
                  CExpectParams([&](CDialogParam* dialog) { return FillAndConfirm(dialog, {wxT("loud")}); }));
    m_device.join();
    // The connection was made before the parameter failed, and it is still closed.
    EXPECT_TRUE(closedWithoutBytes);
    EXPECT_EQ(m_prompt.m_messages, std::vector<std::wstring>{L"Error: Parameter 0 should be INTEGER!"});
}

TEST_F(DevicePropertiesPane, EachParameterDialogRefusesAnEmptyField)
{
    struct
    {
        int count;
        const wchar_t* caption;
        const wchar_t* message;
    } cases[] = {
        {1, L"Function has One Parameter", L"Parameter should be Completed!"},
        {2, L"Function has Two Parameter", L"All Parameters should be Completed!"},
        {3, L"Function has Three Parameter", L"All Parameters should be Completed!"},
        {4, L"Function has Four Parameter", L"All Parameters should be Completed!"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.count);
        // Creates the dialog for the given count without showing it. Param(i) sets the value that
        // field i starts with.
        std::unique_ptr<CDialogParam> dialog = CDialogParam::ForCount(m_pane, row.count);
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < row.count; ++i)
            dialog->Param(i) = L"v" + std::to_wstring(i);
        m_prompt.m_messages.clear();
        int result = 0;
        wxTEST_DIALOG(result = dialog->ShowModal(), CExpectParams([&](CDialogParam* shown) {
                          EXPECT_EQ(shown->GetTitle(), wxString(row.caption));
                          // Only the first count fields of the four are created.
                          for (int i = 0; i < 4; ++i)
                              EXPECT_EQ(shown->m_edits[static_cast<std::size_t>(i)].GetHandle() != nullptr,
                                        i < row.count);
                          // The last field emptied: refused, the dialog stays open.
                          std::vector<wxString> values(static_cast<std::size_t>(row.count), wxT(" "));
                          // Only the last field is emptied, so the check must cover every field
                          // and not just the first.
                          values.back() = wxString();
                          EXPECT_EQ(FillAndConfirm(shown, values), wxID_CANCEL);
                          EXPECT_EQ(m_prompt.m_messages, std::vector<std::wstring>{row.message});
                          // A blank is a value.
                          values.back() = wxT(" ");
                          return FillAndConfirm(shown, values);
                      }));
        // The blank-valued confirm ends the dialog with OK.
        EXPECT_EQ(result, wxID_OK);
        // The blank is stored as it was typed.
        EXPECT_EQ(dialog->Param(row.count - 1), L" ");
    }
}

TEST_F(DevicePropertiesPane, HttpRequestNamesTheHostTheConnectionResolved)
{
    struct
    {
        int transport;
        const wchar_t* url;
        std::string host;
    } cases[] = {
        {1, L"", "127.0.0.1"},
        {1, L"localhost/cgi-bin", "localhost"},
        {2, L"localhost", "localhost"}, // UDP travels exactly like HTTP
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.transport);
        CSLibrary* model = AddModel(L"M");
        model->m_transport = row.transport;
        model->m_url = row.url;
        AddFunction(model, L"Status", L"/status", L"ASCII");
        Select(model);
        const std::string expected = "GET /status HTTP/1.1\r\nHost: " + row.host + ":" +
                                     std::to_string(m_server.Port()) + "\r\nConnection: close\r\n\r\n";
        Bytes received;
        m_device = std::thread([&] {
            // Reads exactly the request's length, so a longer request would show up as a mismatch.
            if (m_server.Accept())
                received = m_server.Receive(expected.size());
        });
        Click(CLibraryDialog::IDC_TEST_FUNCTION);
        m_device.join();
        EXPECT_EQ(AsText(received), expected);
    }
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesPane, LoginBeyondOneByteIsRefusedWithAMessage)
{
    CSLibrary* model = AddModel(L"M");
    model->m_transport = 1;
    AddFunction(model, L"Status", L"/status", L"ASCII");
    Select(model);
    // The first character of the login needs more than one byte.
    Type(CLibraryDialog::IDC_LOGIN, wxT("\u0410dmin"));
    bool closedWithoutBytes = false;
    m_device = std::thread([&] {
        if (m_server.Accept())
            closedWithoutBytes = m_server.PeerClosed();
    });
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    m_device.join();
    // The connection opens and closes with no request sent, and one message is raised.
    EXPECT_TRUE(closedWithoutBytes);
    ASSERT_EQ(m_prompt.m_messages.size(), 1u);
}

TEST_F(DevicePropertiesPane, TelnetModelNegotiatesBeforeTheCommand)
{
    CSLibrary* model = AddModel(L"M");
    model->m_telnet = L"1";
    model->m_terminator = 3;
    AddFunction(model, L"Ping", L"PING", L"ASCII");
    Select(model);
    // The real poll interval: the wait ends as soon as the offer is answered.
    m_frame->m_connection.m_pollInterval = std::chrono::milliseconds(100);

    Bytes received;
    m_device = std::thread([&] {
        if (!m_server.Accept())
            return;
        // The device opens with a Telnet offer before anything else is sent.
        m_server.Send({0xFF, 0xFB, 0x03}); // IAC WILL SUPPRESS-GO-AHEAD
        // Reads one byte at a time until PING\r\n has arrived, or until a read returns nothing.
        while (received.size() < 6 || AsText(received).find("PING\r\n") == std::string::npos)
        {
            const Bytes more = m_server.Receive(1);
            if (more.empty())
                break;
            received.insert(received.end(), more.begin(), more.end());
        }
    });
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    m_device.join();
    ASSERT_GT(received.size(), 6u);
    // 0xFF first means the answer to the offer went out before the command bytes.
    EXPECT_EQ(received.front(), 0xFF) << "the offer is answered before the command";
    EXPECT_EQ(AsText(Bytes(received.end() - 6, received.end())), "PING\r\n");
}

class DevicePropertiesHai : public DevicePropertiesPane
{
protected:
    // The private key that a session derives from the default key pair, given to the fake
    // controller so both sides agree.
    static std::array<unsigned char, HAI_KEY_SIZE> PrivateKey()
    {
        CHaiSession session;
        session.SetPrivateKey(HaiKeyDefault(), HaiKeyDefault());
        return session.m_privateKey;
    }

    // A model that speaks HAI to controller, its current function Light sending data.
    CSLibrary* AddSecureModel(const std::wstring& name, const CFakeHaiController& controller,
                              const std::wstring& data)
    {
        CSLibrary* model = AddModel(name);
        // The secure model talks to the fake controller's port instead of m_server.
        model->m_port = std::stoi(controller.PortText());
        model->m_terminator = 11;
        model->m_dataFormat = L"HEX";
        AddFunction(model, L"Light", data, L"HEX");
        return model;
    }
};

TEST_F(DevicePropertiesHai, EachRepeatTravelsInOneEncryptedPacket)
{
    CFakeHaiController controller(PrivateKey(), CFakeHaiController::Behaviour::Answer, HAI_BLOCK_SIZE);
    CSLibrary* model = AddSecureModel(L"M", controller, L"01,02");
    Select(model);
    Type(CLibraryDialog::IDC_REPEAT_COUNT, wxT("2"));

    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    controller.Finish();
    // Five packets: two before the messages, one for each of the two repeats at indices 2 and 3,
    // and a terminate packet.
    ASSERT_EQ(controller.m_packets.size(), 5u);
    EXPECT_TRUE(controller.m_bSecureRequestValid);
    Bytes command;
    // The plain command that each message must carry, built from the function's data for kind 11.
    BuildCommandBytes(model->FindFunction(L"Light")->m_data, command, 11, nullptr, 0, 0xA001);
    // The payload fills a whole block, and the unused bytes are zero.
    command.resize(HAI_BLOCK_SIZE, 0);
    // Each repeat is one encrypted application message carrying the whole command.
    for (int i : {2, 3})
    {
        EXPECT_EQ(controller.m_packets[static_cast<std::size_t>(i)][2], HAI_APP_MESSAGE);
        EXPECT_EQ(controller.OpenPayload(controller.m_packets[static_cast<std::size_t>(i)]), command);
    }
    // The session ends with a terminate packet before the client closes.
    EXPECT_EQ(controller.m_packets[4][2], HAI_SESSION_TERMINATE);
    EXPECT_TRUE(controller.m_bClosedByClient);
}

TEST_F(DevicePropertiesHai, SwitchingModelsEndsTheSessionWithItsTerminatePacket)
{
    CFakeHaiController controller(PrivateKey(), CFakeHaiController::Behaviour::Answer, HAI_BLOCK_SIZE);
    CSLibrary* secure = AddSecureModel(L"Secure", controller, L"01");
    CSLibrary* plain = AddModel(L"Plain");
    // The plain model uses the controller's port, so only the encryption setting differs between
    // the two models.
    plain->m_port = secure->m_port;
    Select(secure);
    Toggle(CLibraryDialog::IDC_TERMINAL_MODE, true);
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    EXPECT_TRUE(m_frame->IsClientConnected());

    Select(plain);
    EXPECT_FALSE(m_frame->IsClientConnected());
    // The pane now holds the plain model's terminator kind, 0.
    EXPECT_EQ(m_pane->m_terminator, 0);
    controller.Finish();
    // Four packets: two before the message, the one test message, and the terminate packet.
    ASSERT_EQ(controller.m_packets.size(), 4u);
    EXPECT_EQ(controller.m_packets.back()[2], HAI_SESSION_TERMINATE);
    EXPECT_TRUE(controller.m_bClosedByClient);
}

TEST_F(DevicePropertiesHai, ASettingThatClosesTheSecureConnectionEndsTheSessionFirst)
{
    const struct
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"IP Port", [&] { Type(CLibraryDialog::IDC_PORT, wxString::Format(wxT("%d"), m_server.Port())); }},
        {"URL", [&] { Type(CLibraryDialog::IDC_URL, wxT("device")); }},
        {"transport", [&] { Choose(m_pane->m_wndTransport, 0); }},
        {"key", [&] { Type(CLibraryDialog::IDC_KEY1, wxT("0011223344556677")); }},
        {"address", [&] { m_pane->m_wndIpAddress.m_fields[3].SetValue(wxT("2")); }},
    };
    // Terminal mode keeps each secure connection open, so the change in each row is what closes
    // it.
    Toggle(CLibraryDialog::IDC_TERMINAL_MODE, true);
    int index = 0;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        // Resets the address each row, since the address row changes it.
        m_pane->SetIpAddress(L"127.0.0.1");
        CFakeHaiController controller(PrivateKey(), CFakeHaiController::Behaviour::Answer, HAI_BLOCK_SIZE);
        // Each row has its own controller and a fresh model, so the port case types a port
        // different from the model's.
        Select(AddSecureModel(L"M" + std::to_wstring(index++), controller, L"01"));
        Click(CLibraryDialog::IDC_TEST_FUNCTION);
        ASSERT_TRUE(m_frame->IsClientConnected());

        row.change();
        EXPECT_FALSE(m_frame->IsClientConnected());
        // Both session keys are zeroed once the connection closes.
        EXPECT_EQ(m_pane->m_haiSession.m_privateKey, (std::array<unsigned char, HAI_KEY_SIZE>{}));
        EXPECT_EQ(m_pane->m_haiSession.m_sessionKey, (std::array<unsigned char, HAI_KEY_SIZE>{}));
        controller.Finish();
        // The terminate packet is sent before the socket closes, after the handshake pair and the
        // one test message.
        ASSERT_EQ(controller.m_packets.size(), 4u);
        EXPECT_EQ(controller.m_packets.back()[2], HAI_SESSION_TERMINATE);
        EXPECT_TRUE(controller.m_bClosedByClient);
    }
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesHai, ClosingTheProgramEndsTheSecureSessionFirst)
{
    CFakeHaiController controller(PrivateKey(), CFakeHaiController::Behaviour::Answer, HAI_BLOCK_SIZE);
    Select(AddSecureModel(L"M", controller, L"01"));
    Toggle(CLibraryDialog::IDC_TERMINAL_MODE, true);
    Click(CLibraryDialog::IDC_TEST_FUNCTION);
    ASSERT_TRUE(m_frame->IsClientConnected());
    // Closing the frame sends the terminate packet before the connection goes.
    CloseMainFrame(m_frame);
    m_frame = nullptr;
    controller.Finish();
    ASSERT_EQ(controller.m_packets.size(), 4u);
    EXPECT_EQ(controller.m_packets.back()[2], HAI_SESSION_TERMINATE);
    EXPECT_TRUE(controller.m_bClosedByClient);
}

TEST_F(DevicePropertiesHai, TheControllerClosingTheConnectionWipesTheKeysWithoutASessionEnd)
{
    // This controller closes the connection after the handshake and sends no reply to a message.
    CFakeHaiController controller(PrivateKey(), CFakeHaiController::Behaviour::ClosesAfterHandshake);
    Select(AddSecureModel(L"M", controller, L"01"));
    Toggle(CLibraryDialog::IDC_TERMINAL_MODE, true);
    Click(CLibraryDialog::IDC_CONNECT);
    ASSERT_TRUE(m_frame->IsClientConnected());
    ASSERT_NE(m_pane->m_haiSession.m_privateKey, (std::array<unsigned char, HAI_KEY_SIZE>{}));
    // The sequence number before the close, to show that no terminate packet is built afterwards.
    const std::uint16_t sequence = m_pane->m_haiSession.m_sequence;

    // The frame handles the receive thread's closed notification.
    EXPECT_TRUE(WaitFor([&] { return !m_frame->IsClientConnected(); }));
    // The frame's close handling zeroes the private key, session key and session ID.
    EXPECT_EQ(m_pane->m_haiSession.m_privateKey, (std::array<unsigned char, HAI_KEY_SIZE>{}));
    EXPECT_EQ(m_pane->m_haiSession.m_sessionKey, (std::array<unsigned char, HAI_KEY_SIZE>{}));
    EXPECT_EQ(m_pane->m_haiSession.m_sessionId, (std::array<unsigned char, HAI_SESSION_ID_SIZE>{}));
    // An unchanged sequence means no session end was built for a connection the controller had
    // already closed.
    EXPECT_EQ(m_pane->m_haiSession.m_sequence, sequence) << "a session end was built";
    controller.Finish();
    // Only the two handshake packets reached the controller.
    EXPECT_EQ(controller.m_packets.size(), 2u);
    EXPECT_TRUE(m_prompt.m_messages.empty());
}

TEST_F(DevicePropertiesPane, EscapeAndEnterCloseNothing)
{
    // Each key is typed into the URL field. TypeKey must report the key handled.
    for (int key : {WXK_ESCAPE, WXK_RETURN, WXK_NUMPAD_ENTER})
    {
        EXPECT_TRUE(TypeKey(Edit(CLibraryDialog::IDC_URL), key)) << key;
    }
    // Lets pending events run, so a close that Escape or Enter might have triggered would have
    // happened.
    Settle();
    EXPECT_TRUE(m_pane->IsShown());
    EXPECT_TRUE(m_frame->IsShown());
}

TEST_F(DevicePropertiesPane, FunctionCommandButtonsAreOnThePane)
{
    const std::pair<int, const wchar_t*> buttons[] = {
        {CLibraryDialog::IDC_EDIT_FUNCTION, L"Edit Function"},
        {CLibraryDialog::IDC_ADD_FUNCTION, L"Add Function"},
        {CLibraryDialog::IDC_DELETE_FUNCTION, L"Delete Function"},
        {CLibraryDialog::IDC_DUPLICATE_FUNCTION, L"Duplicate"},
        {CLibraryDialog::IDC_COPY_OUTPUT, L"Copy Output"},
        {CLibraryDialog::IDC_TEST_FUNCTION, L"Test Function"},
    };
    // The six function command buttons carry these labels.
    for (const auto& button : buttons)
        EXPECT_EQ(Control<wxButton>(button.first)->GetLabel(), wxString(button.second));
    // Without a current model each command does nothing.
    for (const auto& button : buttons)
        Click(button.first);
    // No model is selected in this test, so clicking each button does nothing and raises no
    // prompt.
    EXPECT_TRUE(m_prompt.m_messages.empty());
}
} // namespace

namespace
{
// nginx on a free 127.0.0.1 port with Basic authorisation in front of one
// file, run in the foreground from its own folder; stopped when the object goes.
class CNginxDevice
{
public:
    // The test is skipped when this path is not executable.
    static constexpr const char* PROGRAM = "/usr/sbin/nginx";

    CNginxDevice(const CTempProgramFolder& folder, const std::string& answer)
    {
        // The port a loopback server was given. The server is released when FreePort returns, so
        // nginx can bind the port.
        m_port = FreePort();
        const std::string root = folder.File("nginx/");
        std::filesystem::create_directories(root + "www");
        folder.Write("nginx/www/status", answer);
        // Login device with the password open-sesame, in nginx's plain password scheme.
        folder.Write("nginx/users", "device:{PLAIN}open-sesame\n");
        std::string temp;
        // Every temp path points into the folder, so nginx writes nothing outside it.
        for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
            temp += std::string("  ") + kind + "_temp_path " + root + kind + ";\n";
        // daemon off and master_process off keep nginx as one foreground process, which
        // CSpawnedProcess stops. Basic authentication guards the whole location.
        folder.Write("nginx/nginx.conf",
                     "daemon off;\nmaster_process off;\nworker_processes 1;\npid " + root +
                         "nginx.pid;\nerror_log " + root + "error.log;\nevents { worker_connections 16; }\n"
                         "http {\n  access_log off;\n" + temp +
                         "  server {\n    listen 127.0.0.1:" + std::to_string(m_port) +
                         ";\n    location / {\n      root " + root +
                         "www;\n      auth_basic \"device\";\n      auth_basic_user_file " + root +
                         "users;\n    }\n  }\n}\n");
        // -p, -e and -c give nginx its prefix, error log and config in the folder, so it needs no
        // system files.
        m_process = std::make_unique<CSpawnedProcess>(std::vector<std::string>{
            PROGRAM, "-p", root, "-e", root + "error.log", "-c", root + "nginx.conf"});
    }

    // True once nginx accepts connections (bounded wait).
    bool Ready() const
    {
        // A started process can still be binding its port, so connecting is polled for up to 10
        // seconds.
        return m_process->Started() && WaitFor([this] { return Accepts(); }, std::chrono::seconds(10));
    }
    std::uint16_t Port() const { return m_port; }

private:
    static std::uint16_t FreePort()
    {
        CLoopbackServer probe;
        return probe.Port();
    }
    bool Accepts() const
    {
        // A throwaway connect attempt on loopback. The socket is closed whatever the result.
        const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(m_port);
        const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        return connected;
    }

    std::uint16_t m_port = 0;
    std::unique_ptr<CSpawnedProcess> m_process;
};

TEST_F(DevicePropertiesPane, HttpTestThroughNginxShowsTheAnswerOrTheRefusal)
{
    // Missing nginx skips the test rather than failing it.
    if (::access(CNginxDevice::PROGRAM, X_OK) != 0)
        GTEST_SKIP() << "nginx is not installed (Debian package nginx-light)";
    CNginxDevice device(m_folder, "power is on\n");
    ASSERT_TRUE(device.Ready()) << m_folder.Read("nginx/error.log");

    CSLibrary* model = AddModel(L"Web");
    model->m_transport = 1;
    model->m_port = device.Port();
    // A one-second delay for the answer to come back over HTTP.
    model->m_delay = 1.0;
    AddFunction(model, L"Status", L"/status", L"ASCII");
    Select(model);

    const struct
    {
        const wchar_t* password;
        const wchar_t* expected;
    } cases[] = {
        {L"open-sesame", L"power is on"},
        {L"guess", L"401 Unauthorized"},
    };
    for (const auto& row : cases)
    {
        // Cleared on each round, so Contains checks only this round's answer.
        m_frame->TerminalDialog().OnClearWindow();
        Type(CLibraryDialog::IDC_LOGIN, wxT("device"));
        Type(CLibraryDialog::IDC_PASSWORD, wxString(row.password));
        Click(CLibraryDialog::IDC_TEST_FUNCTION);
        // An HTTP test leaves no connection open, and the server's body or the 401 status line
        // reaches the terminal.
        EXPECT_FALSE(m_frame->IsClientConnected());
        EXPECT_TRUE(WaitFor([&] { return TerminalText().Contains(row.expected); })) << TerminalText();
    }
    EXPECT_TRUE(m_prompt.m_messages.empty());
}
} // namespace
