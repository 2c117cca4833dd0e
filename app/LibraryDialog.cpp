/*
 * Builds and runs the Device Properties pane: a scrolled window whose single content panel holds
 * the model, function, connection and option controls, in blocks that a wrap sizer flows across
 * the pane's width. Members mirror the current model's settings: UpdateData copies them into the
 * fields or reads typed fields back, and RefreshFromModel reloads them from the frame's current
 * model. Each settings handler reads the fields, compares them with the model and runs
 * ExecuteModelEdit, which executes an undo record built on a cloned copy while m_bChangingModel
 * keeps RefreshFromModel from running. Connection methods pass a CConnectionSettings snapshot to
 * free functions and take back the address and the reconnect flag. Create must run before any
 * handler, because the handlers use control pointers it caches.
 */
#include "app/LibraryDialog.h"

#include "app/DialogLibrary.h"
#include "app/DropDownKeys.h"
#include "app/ListFrame.h"
#include "app/MainFrame.h"
#include "app/ParameterDialogs.h"
#include "app/ScrollIntoView.h"
#include "app/Sizers.h"
#include "comm/CommandBytes.h"
#include "comm/ConnectionKinds.h"
#include "comm/HaiKeySetting.h"
#include "comm/HttpRequest.h"
#include "comm/PaneFields.h"
#include "library/SLibrary.h"
#include "library/SLibraryManager.h"
#include "library/UndoRecord.h"
#include "platform/MessagePrompt.h"
#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

#include <wx/gbsizer.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>

namespace
{
// The message UpdateData shows when an integer field is refused; the next one is for the seconds
// fields.
const wchar_t* const kNotAnInteger = L"Please enter an integer.";
const wchar_t* const kNotANumber = L"Please enter a number.";

// The Head list offers the numbers 0 to 9, and a head outside that range shows no selection.
constexpr int HEAD_COUNT = 10;

// The room between the pane's blocks, and between the controls of a group, in dialog units.
const wxSize kBlockGap(3, 3);
const wxSize kControlGap(3, 2);

// Digits filters typed keys through OnDigitChar, Masked hides the text, and Text takes anything.
enum class CEditKind
{
    Digits,
    Text,
    Masked,
};

// A port typed by hand: 1 to 65535, no sign.
bool ReadPortField(const std::wstring& text, int& value)
{
    return ReadCountField(text, MIN_IP_PORT, MAX_IP_PORT, value);
}

// Takes digits and keys that are no characters; refuses every other character.
void OnDigitChar(wxKeyEvent& e)
{
    // Text that arrives other than by typing is not seen here; the field readers in UpdateData
    // check it.
    const int key = e.GetKeyCode();
    if (key >= WXK_SPACE && key < WXK_DELETE && (key < '0' || key > '9'))
        return;
    e.Skip();
}

// Builds the pane's controls into groups. Each control keeps the room the
// designed pane gave it, in dialog units, and grows to its best size once its
// items are in (GiveRoom).
class CPaneBuilder
{
public:
    explicit CPaneBuilder(wxWindow& pane) : m_pane(pane) {}

    // Records the control with its designed room. Labels pass 0 by 0, so only their best size
    // counts.
    wxWindow* Keep(wxWindow* control, const wxSize& units)
    {
        m_room.emplace_back(control, units);
        return control;
    }
    // A label is as large as its text.
    wxWindow* Label(const wchar_t* text, int id = wxID_ANY)
    {
        return Keep(new wxStaticText(&m_pane, id, text), wxSize(0, 0));
    }
    wxWindow* Edit(int id, const wxSize& units, CEditKind kind)
    {
        auto* edit = new wxTextCtrl(&m_pane, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                    kind == CEditKind::Masked ? wxTE_PASSWORD : 0);
        if (kind == CEditKind::Digits)
            edit->Bind(wxEVT_CHAR, &OnDigitChar);
        return Keep(edit, units);
    }
    wxWindow* Check(int id, const wchar_t* text, const wxSize& units)
    {
        return Keep(new wxCheckBox(&m_pane, id, text), units);
    }
    wxWindow* Button(int id, const wchar_t* text, const wxSize& units)
    {
        return Keep(new wxButton(&m_pane, id, text), units);
    }
    // A drop-down list without an edit part.
    wxWindow* List(CDropDownList& list, int id, const wxSize& units)
    {
        // wxCB_READONLY gives the list no edit part. The items are appended later by OnInitDialog.
        list.Create(&m_pane, id, wxString(), wxDefaultPosition, wxDefaultSize, wxArrayString(), wxCB_READONLY);
        return Keep(&list, units);
    }

    // A grid of controls with the pane's gaps.
    wxGridBagSizer* Grid() const
    {
        // Dialog units are converted with the pane's font, so the gaps scale with it.
        const wxSize gap = m_pane.ConvertDialogToPixels(kControlGap);
        return new wxGridBagSizer(gap.y, gap.x);
    }
    // A row of blocks with the pane's gaps between them.
    wxBoxSizer* Row(std::initializer_list<wxWindow*> controls) const
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow* control : controls)
            AddToRow(*row, control);
        return row;
    }
    // proportion 1: the block takes what the row has over.
    void AddToRow(wxBoxSizer& row, wxObject* block, int flags = wxALIGN_CENTER_VERTICAL, int proportion = 0) const
    {
        // The first item of a row gets no gap, and later ones get the control gap on their left.
        // Windows and sizers need different Add overloads, hence the cast.
        const int gap = row.IsEmpty() ? 0 : m_pane.ConvertDialogToPixels(kControlGap).x;
        if (auto* control = dynamic_cast<wxWindow*>(block))
            row.Add(control, proportion, flags | wxLEFT, gap);
        else
            row.Add(static_cast<wxSizer*>(block), proportion, flags | wxLEFT, gap);
    }
    // A group box, made before the controls it holds so that it lies below them.
    wxStaticBoxSizer* Group(const wchar_t* text) const
    {
        return new wxStaticBoxSizer(wxVERTICAL, &m_pane, text);
    }
    // content takes the group's spare room with a border on the left, the right and below; the
    // box's label supplies the room above.
    static wxStaticBoxSizer* Fill(wxStaticBoxSizer* group, wxSizer* content, int border)
    {
        group->Add(content, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
        return group;
    }

    // Every control to at least its designed room and its best size.
    void GiveRoom()
    {
        for (const auto& [control, units] : m_room)
            ::GiveRoom(*control, units);
    }

private:
    wxWindow& m_pane;
    std::vector<std::pair<wxWindow*, wxSize>> m_room;
};

// Without a model it matches only handshaking and telnet "0", TERM_NONE, TRANSPORT_TCP and an
// empty URL, whatever the port. With a model, six settings must match, and the model's terminator
// is first passed through ValidTerminatorKind.
bool SameModelConnection(const CLibraryDialog& pane, const CSLibrary* model)
{
    if (model == nullptr)
        return pane.m_handshaking == L"0" && pane.m_telnet == L"0" && pane.m_terminator == TERM_NONE &&
               pane.m_transport == TRANSPORT_TCP && pane.m_url.empty();
    return pane.m_handshaking == model->m_handshaking && pane.m_telnet == model->m_telnet &&
           pane.m_terminator == ValidTerminatorKind(model->m_terminator) && pane.m_transport == model->m_transport &&
           pane.m_port == model->m_port && pane.m_url == model->m_url;
}
} // namespace

CLibraryDialog::CLibraryDialog()
{
    // Members take their defaults before any control exists; Create and InitControls show them
    // later.
    ResetModelFields();
}

// Only lists whose native control exists are closed.
CLibraryDialog::~CLibraryDialog()
{
    // An open list measures its items through its control as it closes.
    for (CDropDownList* list : {&m_wndTerminator, &m_wndHead, &m_wndTransport})
        if (list->GetHandle() != nullptr)
            CloseOpenList(*list);
}

bool CLibraryDialog::Create(wxWindow* parent)
{
    // On failure nothing else is built.
    if (!wxScrolled<wxPanel>::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL))
        return false;
    // The controls lie on one panel that the pane moves when it scrolls: the
    // toolkit complains about hidden children of a window that scrolls.
    m_pContent = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxWindow* const content = m_pContent;
    CPaneBuilder make(*content);
    const wxSize gap = ConvertDialogToPixels(kControlGap);
    const int middle = wxALIGN_CENTER_VERTICAL;
    // Controls that the visibility rules hide keep their place.
    const int keepPlace = wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN;
    // The blocks wrap within the pane's width, in reading order: the three
    // model groups, the function buttons, the connection, the model options.
    auto* flow = new wxWrapSizer(wxHORIZONTAL, 0);
    // Each block gets half the block gap on every side, so neighbouring blocks lie a whole gap
    // apart: a 6-pixel gap puts 3 pixels around each block.
    const int half = ConvertDialogToPixels(kBlockGap).x / 2;
    const auto addBlock = [flow, half](wxSizer* block, int flags) { flow->Add(block, 0, flags | wxALL, half); };

    wxStaticBoxSizer* group = make.Group(L"Device Class");
    wxGridBagSizer* grid = make.Grid();
    // The check spans both columns of row 0, above the two count fields.
    grid->Add(make.Check(IDC_SWITCHER, L"Switcher", {40, 10}), {0, 0}, {1, 2}, middle);
    grid->Add(make.Label(L"#Out:"), {1, 0}, wxDefaultSpan, middle);
    grid->Add(make.Edit(IDC_OUTPUT_COUNT, {28, 14}, CEditKind::Digits), {1, 1}, wxDefaultSpan, middle);
    grid->Add(make.Label(L"#In:"), {2, 0}, wxDefaultSpan, middle);
    grid->Add(make.Edit(IDC_INPUT_COUNT, {28, 14}, CEditKind::Digits), {2, 1}, wxDefaultSpan, middle);
    addBlock(CPaneBuilder::Fill(group, grid, gap.x), wxEXPAND);

    group = make.Group(L"Control Properties");
    grid = make.Grid();
    grid->Add(make.Check(IDC_TELNET, L"Telnet", {34, 10}), {0, 0}, wxDefaultSpan, middle);
    grid->Add(make.Check(IDC_HANDSHAKING, L"Handshaking", {53, 10}), {0, 1}, wxDefaultSpan, middle);
    // The label is kept for ApplyKeysRule, which shows it only together with the key fields.
    m_labelKeys = static_cast<wxStaticText*>(make.Label(L"Encryption Keys:", IDC_KEYS_LABEL));
    grid->Add(m_labelKeys, {1, 0}, wxDefaultSpan, keepPlace);
    grid->Add(make.Edit(IDC_KEY1, {102, 14}, CEditKind::Masked), {1, 1}, wxDefaultSpan, keepPlace);
    grid->Add(make.Edit(IDC_KEY2, {102, 14}, CEditKind::Masked), {2, 1}, wxDefaultSpan, keepPlace);
    addBlock(CPaneBuilder::Fill(group, grid, gap.x), wxEXPAND);

    group = make.Group(L"Default Repeat Settings");
    grid = make.Grid();
    grid->Add(make.Check(IDC_REPEAT_WHILE_HOLDING, L"Repeat while Holding", {78, 10}), {0, 0}, {1, 2}, middle);
    grid->Add(make.Label(L"Repeat"), {1, 0}, wxDefaultSpan, middle);
    grid->Add(make.Edit(IDC_REPEAT, {40, 14}, CEditKind::Digits), {1, 1}, wxDefaultSpan, middle);
    grid->Add(make.Label(L"Min. Repeats"), {2, 0}, wxDefaultSpan, middle);
    grid->Add(make.Edit(IDC_MIN_REPEAT, {40, 14}, CEditKind::Digits), {2, 1}, wxDefaultSpan, middle);
    const std::pair<const wchar_t*, int> seconds[] = {
        {L"Delay", IDC_DELAY}, {L"First", IDC_FIRST_DELAY}, {L"Next", IDC_NEXT_DELAY}};
    // The three seconds fields fill columns 2 to 4 of rows 0 to 2, next to the repeat fields.
    for (int row = 0; row < 3; ++row)
    {
        grid->Add(make.Label(seconds[row].first), {row, 2}, wxDefaultSpan, middle);
        grid->Add(make.Edit(seconds[row].second, {40, 14}, CEditKind::Text), {row, 3}, wxDefaultSpan, middle);
        grid->Add(make.Label(L"sec."), {row, 4}, wxDefaultSpan, middle);
    }
    addBlock(CPaneBuilder::Fill(group, grid, gap.x), wxEXPAND);

    // The function buttons, two to a row: as high as a group.
    const std::pair<int, const wchar_t*> functions[] = {{IDC_EDIT_FUNCTION, L"Edit Function"},
                                                        {IDC_ADD_FUNCTION, L"Add Function"},
                                                        {IDC_DELETE_FUNCTION, L"Delete Function"},
                                                        {IDC_DUPLICATE_FUNCTION, L"Duplicate"},
                                                        {IDC_TEST_FUNCTION, L"Test Function"}};
    // Two columns, so the five buttons fill three rows and the last row holds one button.
    auto* buttonGrid = new wxFlexGridSizer(2, gap.y, gap.x);
    for (const auto& [id, text] : functions)
        buttonGrid->Add(make.Button(id, text, {55, 12}), 0, wxEXPAND);
    addBlock(buttonGrid, wxALIGN_CENTER_VERTICAL);

    // Connection and Testing: the device's address and the test settings at
    // the left, the connection buttons and the Terminal group at the right.
    group = make.Group(L"Connection and Testing");
    wxBoxSizer* address = make.Row({make.List(m_wndTransport, IDC_TRANSPORT, {34, 12})});
    // The DHCP check and the "http://" label take turns in one place.
    auto* dhcpOrHttp = new CStackSizer;
    dhcpOrHttp->Add(make.Check(IDC_DHCP, L"DHCP", {30, 10}));
    m_labelHttp = static_cast<wxStaticText*>(make.Label(L"http://", IDC_HTTP_LABEL));
    dhcpOrHttp->Add(m_labelHttp);
    make.AddToRow(*address, dhcpOrHttp);
    make.AddToRow(*address, make.Edit(IDC_URL, {140, 14}, CEditKind::Text), middle, 1);
    grid = make.Grid();
    grid->Add(make.Label(L"IP :"), {0, 0}, wxDefaultSpan, middle);
    // The address control is built directly on content, and if it fails, Create fails.
    if (!m_wndIpAddress.Create(content, IDC_IP_ADDRESS, wxDefaultPosition, wxDefaultSize))
        return false;
    grid->Add(make.Keep(&m_wndIpAddress, {100, 15}), {0, 1}, {1, 3}, middle);
    grid->Add(make.Label(L"IP Port :"), {0, 4}, wxDefaultSpan, middle);
    grid->Add(make.Edit(IDC_PORT, {40, 14}, CEditKind::Digits), {0, 5}, wxDefaultSpan, middle);
    grid->Add(make.Label(L"Login :"), {1, 0}, wxDefaultSpan, middle);
    grid->Add(make.Edit(IDC_LOGIN, {40, 12}, CEditKind::Text), {1, 1}, wxDefaultSpan, middle);
    grid->Add(make.Label(L" :"), {1, 2}, wxDefaultSpan, middle);
    // The HTTP password is masked like the keys.
    grid->Add(make.Edit(IDC_PASSWORD, {40, 12}, CEditKind::Masked), {1, 3}, wxDefaultSpan, middle);
    grid->Add(make.Label(L"Num. Repeat :"), {1, 4}, wxDefaultSpan, middle);
    grid->Add(make.Edit(IDC_REPEAT_COUNT, {40, 12}, CEditKind::Digits), {1, 5}, wxDefaultSpan, middle);
    auto* fields = new wxBoxSizer(wxVERTICAL);
    fields->Add(address, 0, wxEXPAND);
    fields->Add(grid, 0, wxTOP, gap.y);

    wxBoxSizer* session = make.Row({make.Button(IDC_SEARCH, L"Search", {45, 12})});
    m_btnConnect.Create(content, IDC_CONNECT, ResourceImage(IDI_CONNECT, 0));
    m_btnDisconnect.Create(content, IDC_DISCONNECT, ResourceImage(IDI_DISCONNECT, 0));
    make.AddToRow(*session, make.Keep(&m_btnConnect, {16, 14}));
    make.AddToRow(*session, make.Keep(&m_btnDisconnect, {16, 14}));
    wxStaticBoxSizer* terminal = make.Group(L"Terminal");
    wxBoxSizer* terminalRow = make.Row({make.Button(IDC_SHOW_TERMINAL, L"Show", {24, 14})});
    auto* modes = new wxBoxSizer(wxVERTICAL);
    modes->Add(make.Check(IDC_TERMINAL_MODE, L"Terminal", {39, 10}));
    modes->Add(make.Check(IDC_COMMAND_MODE, L"Command", {44, 10}));
    make.AddToRow(*terminalRow, modes);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(session);
    buttons->Add(CPaneBuilder::Fill(terminal, terminalRow, gap.x), 1, wxEXPAND | wxTOP, gap.y);
    auto* connection = new wxBoxSizer(wxHORIZONTAL);
    connection->Add(fields);
    connection->Add(buttons, 0, wxEXPAND | wxLEFT, gap.x);
    addBlock(CPaneBuilder::Fill(group, connection, gap.x), wxEXPAND);

    // The model's options in three rows, as high as a group, or in one row
    // where that makes the content lower (ContentSize).
    auto* options = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* copyRow = make.Row({make.Button(IDC_COPY_OUTPUT, L"Copy Output", {46, 12}),
                                    make.Edit(IDC_COPY_OUTPUT_SOURCE, {14, 12}, CEditKind::Digits),
                                    make.Check(IDC_SHOW_STANDARD, L"ShowStandard", {58, 10})});
    wxBoxSizer* terminatorRow = make.Row({make.Check(IDC_TERMINATE_WITH, L"Terminate with:", {62, 10}),
                                          make.List(m_wndTerminator, IDC_TERMINATOR, {98, 12})});
    make.AddToRow(*terminatorRow, make.Label(L"Head:"));
    make.AddToRow(*terminatorRow, make.List(m_wndHead, IDC_HEAD, {22, 12}), keepPlace);
    m_radioAscii = new wxRadioButton(content, IDC_FORMAT_ASCII, wxT("ASCII"), wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
    m_radioHex = new wxRadioButton(content, IDC_FORMAT_HEX, wxT("HEX"));
    m_radioDec = new wxRadioButton(content, IDC_FORMAT_DEC, wxT("DEC"));
    wxBoxSizer* formatRow = make.Row(
        {make.Keep(m_radioAscii, {29, 9}), make.Keep(m_radioHex, {23, 9}), make.Keep(m_radioDec, {25, 9})});
    options->Add(copyRow);
    options->Add(terminatorRow);
    options->Add(formatRow);
    addBlock(options, wxALIGN_CENTER_VERTICAL);
    // m_pOptions lets ContentSize switch these rows between a column and a single row; they start
    // as a column.
    m_pOptions = options;
    SetOptionsInOneRow(false);

    // Controls that stay hidden, outside the layout.
    make.Label(L"URL :")->Hide();
    // The hidden URL check still gets its handler and is set by LoadFromCurrentModel.
    m_checkUrl = static_cast<wxCheckBox*>(make.Check(IDC_URL_CHECK, L"", {11, 10}));
    m_checkUrl->Hide();
    make.Label(L"Pol:")->Hide();
    make.Edit(IDC_POLYNOMIAL, {22, 14}, CEditKind::Text)->Hide();

    // FindWindow searches all descendants, so these ids are found on the content panel. Each cast
    // takes the id to name a control of that kind.
    const auto check = [this](int id) { return static_cast<wxCheckBox*>(FindWindow(id)); };
    m_checkSwitcher = check(IDC_SWITCHER);
    m_checkTelnet = check(IDC_TELNET);
    m_checkHandshaking = check(IDC_HANDSHAKING);
    m_checkShowStandard = check(IDC_SHOW_STANDARD);
    m_checkTerminateWith = check(IDC_TERMINATE_WITH);
    m_checkRepeatWhileHolding = check(IDC_REPEAT_WHILE_HOLDING);
    m_checkDhcp = check(IDC_DHCP);
    m_checkTerminal = check(IDC_TERMINAL_MODE);
    m_checkCommand = check(IDC_COMMAND_MODE);
    m_editKey1 = static_cast<wxTextCtrl*>(FindWindow(IDC_KEY1));
    m_editKey2 = static_cast<wxTextCtrl*>(FindWindow(IDC_KEY2));
    m_editPolynomial = static_cast<wxTextCtrl*>(FindWindow(IDC_POLYNOMIAL));

    // OnInitDialog needs the pointers cached above, and it fills the lists that GiveRoom measures
    // next.
    BindHandlers();
    OnInitDialog();
    // The lists are filled now: every control gets the room its text needs.
    make.GiveRoom();
    content->SetSizer(flow);
    m_pFlow = flow;
    // The blocks wrap within the pane's width (FitContent); what does not fit
    // its height or its widest block scrolls.
    const wxSize step = ConvertDialogToPixels(wxSize(4, 4));
    SetScrollRate(step.x, step.y);
    // A huge width lets the wrap sizer put the blocks in as few rows as it can, and the pane
    // starts at that size.
    SetSize(ContentSize(INT_MAX / 2, false));
    // Skip keeps the default size handling, and every resize wraps the blocks again for the new
    // width.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        FitContent();
    });
    Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& e) {
        e.Skip();
        // Whatever control takes the focus, by keyboard or mouse, is scrolled into view.
        if (e.GetWindow() != nullptr && m_pContent != nullptr)
            ScrollIntoView(*this, *m_pContent, *e.GetWindow());
    });
    FitContent();
    return true;
}

// InformFirstDirection tells the wrap sizer the width to wrap within, and CalcMin then gives the
// wrapped size. Example: at width 300 with a 420-pixel block, the first pass reports 420 wide and
// the second lays all rows out at 420.
wxSize CLibraryDialog::WrappedSize(int width)
{
    m_pFlow->InformFirstDirection(wxHORIZONTAL, width, -1);
    wxSize size = m_pFlow->CalcMin();
    // A block wider than width gets a row of its own at its own width, and the
    // rows are laid out at that width.
    if (size.x > width)
    {
        m_pFlow->InformFirstDirection(wxHORIZONTAL, size.x, -1);
        size = m_pFlow->CalcMin();
    }
    return size;
}

// The first row keeps no border. In a single row each later row gets a block gap on its left and
// is centred vertically; in a column it gets the control gap above.
void CLibraryDialog::SetOptionsInOneRow(bool oneRow)
{
    const wxSize gap = ConvertDialogToPixels(kControlGap);
    m_pOptions->SetOrientation(oneRow ? wxHORIZONTAL : wxVERTICAL);
    for (std::size_t i = 1; i < m_pOptions->GetItemCount(); ++i)
    {
        wxSizerItem* row = m_pOptions->GetItem(i);
        row->SetFlag(oneRow ? wxLEFT | wxALIGN_CENTER_VERTICAL : wxTOP);
        row->SetBorder(oneRow ? ConvertDialogToPixels(kBlockGap).x : gap.y);
    }
}

// Tries three rows first and then one row, and keeps one row only when it is strictly lower: 400
// by 180 against 520 by 150 picks one row. keepShape puts back the shape found on entry but still
// returns the lower size. Before the flow exists the size is 0 by 0.
wxSize CLibraryDialog::ContentSize(int width, bool keepShape)
{
    if (m_pFlow == nullptr || m_pOptions == nullptr)
        return wxSize(0, 0);
    const bool wasOneRow = m_pOptions->GetOrientation() == wxHORIZONTAL;
    wxSize best;
    bool bestOneRow = false;
    for (const bool oneRow : {false, true})
    {
        SetOptionsInOneRow(oneRow);
        const wxSize size = WrappedSize(width);
        if (!oneRow || size.y < best.y)
        {
            best = size;
            bestOneRow = oneRow;
        }
    }
    SetOptionsInOneRow(keepShape ? wasOneRow : bestOneRow);
    return best;
}

// pane is the whole window size. A horizontal bar shows when the content is wider than the pane
// and takes its height; if the content is then still too high, the vertical bar's width comes off
// and the blocks wrap again. Example: a 500 by 300 pane with 500 by 340 content wraps again at 500
// minus the bar.
wxSize CLibraryDialog::LaidOutSize(const wxSize& pane)
{
    const int scrollBarWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    const int scrollBarHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
    wxSize content = ContentSize(pane.x, false);
    const int height = pane.y - (content.x > pane.x ? scrollBarHeight : 0);
    // The vertical scroll bar narrows the width the blocks wrap within.
    if (content.y > height)
        content = ContentSize(pane.x - scrollBarWidth, false);
    return content;
}

// The height the pane needs at width, counting a horizontal scroll bar when the content is wider.
// The current shape of the option rows is kept.
int CLibraryDialog::HeightForWidth(int width)
{
    const wxSize content = ContentSize(width, true);
    return content.y + (content.x > width ? wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) : 0);
}

// The largest minimum size of any control on the content panel, static boxes aside, plus a block
// gap on both sides and room for both scroll bars.
wxSize CLibraryDialog::LeastClientSize() const
{
    wxSize least(0, 0);
    if (m_pContent != nullptr)
        for (const wxWindow* child : m_pContent->GetChildren())
            if (dynamic_cast<const wxStaticBox*>(child) == nullptr)
                least.IncTo(child->GetMinSize());
    const int gap = ConvertDialogToPixels(kBlockGap).x;
    return least + wxSize(2 * gap + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                          2 * gap + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
}

// Nothing happens before the flow is built.
void CLibraryDialog::FitContent()
{
    if (m_pFlow == nullptr)
        return;
    // Worked out from the pane's whole size, whether its scroll bars show yet
    // or not, so that the rows are those the pane docks at.
    const wxSize content = LaidOutSize(GetSize());
    // The virtual size sets the scroll range. CalcScrolledPosition of the origin is the negative
    // scroll offset, so the content panel moves with the scroll position.
    SetVirtualSize(content);
    m_pContent->SetSize(wxRect(CalcScrolledPosition(wxPoint(0, 0)), content));
    m_pContent->Layout();
}

// Each small lambda adapts a handler without arguments to the event's signature. Controls are
// bound by id on the pane, where their command events arrive after climbing from the content
// panel.
void CLibraryDialog::BindHandlers()
{
    const auto button = [this](int id, void (CLibraryDialog::*handler)()) {
        Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    button(IDC_EDIT_FUNCTION, &CLibraryDialog::OnEditFunction);
    button(IDC_ADD_FUNCTION, &CLibraryDialog::OnAddFunction);
    button(IDC_DELETE_FUNCTION, &CLibraryDialog::OnDeleteFunction);
    button(IDC_DUPLICATE_FUNCTION, &CLibraryDialog::OnDuplicateFunction);
    button(IDC_COPY_OUTPUT, &CLibraryDialog::OnCopyOutput);
    button(IDC_TEST_FUNCTION, &CLibraryDialog::OnTestFunction);
    button(IDC_SHOW_TERMINAL, &CLibraryDialog::OnShowTerminal);
    button(IDC_CONNECT, &CLibraryDialog::OnConnectButton);
    button(IDC_DISCONNECT, &CLibraryDialog::OnDisconnectButton);
    button(IDC_SEARCH, &CLibraryDialog::OnSearch);

    const auto check = [this](int id, void (CLibraryDialog::*handler)()) {
        Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    check(IDC_COMMAND_MODE, &CLibraryDialog::OnCommandMode);
    check(IDC_TERMINAL_MODE, &CLibraryDialog::OnTerminalMode);
    check(IDC_SHOW_STANDARD, &CLibraryDialog::OnShowStandard);
    check(IDC_REPEAT_WHILE_HOLDING, &CLibraryDialog::OnRepeatWhileHolding);
    check(IDC_HANDSHAKING, &CLibraryDialog::OnHandshaking);
    check(IDC_TELNET, &CLibraryDialog::OnTelnet);
    check(IDC_TERMINATE_WITH, &CLibraryDialog::OnTerminateWith);
    check(IDC_SWITCHER, &CLibraryDialog::OnSwitcher);
    check(IDC_DHCP, &CLibraryDialog::OnDhcp);
    check(IDC_URL_CHECK, &CLibraryDialog::OnUrlCheck);
    // One binding covers the range of ids from IDC_FORMAT_ASCII to IDC_FORMAT_DEC, and
    // OnDataFormat tells them apart by id.
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { OnDataFormat(e.GetId()); }, IDC_FORMAT_ASCII,
         IDC_FORMAT_DEC);

    const auto text = [this](int id, void (CLibraryDialog::*handler)()) {
        Bind(wxEVT_TEXT, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    text(IDC_REPEAT, &CLibraryDialog::OnChangeRepeat);
    text(IDC_MIN_REPEAT, &CLibraryDialog::OnChangeMinRepeat);
    text(IDC_FIRST_DELAY, &CLibraryDialog::OnChangeFirstDelay);
    text(IDC_NEXT_DELAY, &CLibraryDialog::OnChangeNextDelay);
    text(IDC_DELAY, &CLibraryDialog::OnChangeDelay);
    text(IDC_OUTPUT_COUNT, &CLibraryDialog::OnChangeOutputCount);
    text(IDC_INPUT_COUNT, &CLibraryDialog::OnChangeInputCount);
    // Both key fields share OnChangeKeys.
    text(IDC_KEY1, &CLibraryDialog::OnChangeKeys);
    text(IDC_KEY2, &CLibraryDialog::OnChangeKeys);
    text(IDC_PORT, &CLibraryDialog::OnChangePort);
    // The address control raises each field change again as wxEVT_TEXT with this id.
    text(IDC_IP_ADDRESS, &CLibraryDialog::OnChangeIpAddress);
    text(IDC_URL, &CLibraryDialog::OnChangeUrl);
    text(IDC_REPEAT_COUNT, &CLibraryDialog::OnChangeRepeatCount);
    text(IDC_POLYNOMIAL, &CLibraryDialog::OnChangePolynomial);
    text(IDC_COPY_OUTPUT_SOURCE, &CLibraryDialog::OnChangeCopyOutput);

    // Choosing in the terminator list runs the same path as its check box.
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelectTerminator(); }, IDC_TERMINATOR);
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelectHead(); }, IDC_HEAD);
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelectTransport(); }, IDC_TRANSPORT);
    Bind(wxEVT_CHAR_HOOK, &CLibraryDialog::OnCharHook, this);
}

// Null while the pane has no host.
CMainFrame* CLibraryDialog::Frame() const
{
    return m_pHost == nullptr ? nullptr : m_pHost->m_pFrame;
}

CSLibrary* CLibraryDialog::CurrentModel() const
{
    CMainFrame* frame = Frame();
    return frame == nullptr ? nullptr : frame->m_pCurrentModel;
}

// The values a pane shows without a model. Both keys take HaiKeyDefault cut by CutKeyText, and the
// HAI session ends with its sequence back at 0.
void CLibraryDialog::ResetModelFields()
{
    m_baudRate = L"57600";
    m_dataBits = L"8";
    m_parity = L"None";
    m_stopBits = L"1";
    m_dataFormat = L"ASCII";
    m_firstDelay = 0.1;
    m_nextDelay = 0.1;
    m_bRepeatWhileHolding = false;
    m_repeat = 1;
    m_minRepeat = 1;
    m_terminator = 0;
    m_handshaking = L"0";
    m_telnet = L"0";
    m_official = L"0";
    m_interCharDelay = L"0";
    m_comment.clear();
    m_outputCount = 0;
    m_inputCount = 0;
    m_transport = 0;
    m_url.clear();
    m_head = 0;
    m_polynomial = 0xA001;
    m_polynomialText = L"A001";
    m_login.clear();
    m_password.clear();
    m_key1 = CutKeyText(HaiKeyDefault());
    m_key2 = CutKeyText(HaiKeyDefault());
    m_copyOutput = 0;
    m_haiSession.EndSession();
    m_haiSession.m_sequence = 0;
}

// ---------------------------------------------------------------------------
// Controls

void CLibraryDialog::OnInitDialog()
{
    // An address that does not parse leaves the fields as they are.
    std::array<int, 4> fields{};
    if (ParseIpAddress(m_ipAddress, fields))
        m_wndIpAddress.SetAddress(fields);
    m_checkCommand->SetValue(m_terminalMode == TERMINAL_MODE_COMMAND);
    m_checkTerminal->SetValue(m_terminalMode != TERMINAL_MODE_COMMAND);

    m_wndTerminator.Clear();
    // Kind 0 is the unchecked Terminate with box, so item i shows kind i + 1.
    for (int kind = 1; kind < TERMINATOR_KIND_COUNT; ++kind)
        m_wndTerminator.Append(TerminatorListText(kind));
    SelectTerminatorItem();
    m_wndHead.Show();
    ApplyPolynomialRule();
    ApplyKeysRule();
    ResetDhcp();

    m_wndTransport.Clear();
    for (int kind = 0; kind < TRANSPORT_KIND_COUNT; ++kind)
        m_wndTransport.Append(TransportListText(kind));
    // A transport out of range shows no selection.
    m_wndTransport.SetSelection(m_transport >= 0 && m_transport < TRANSPORT_KIND_COUNT ? m_transport : wxNOT_FOUND);
    ApplyTransportRule(m_transport);

    m_wndHead.Clear();
    for (int head = 0; head < HEAD_COUNT; ++head)
        m_wndHead.Append(wxString::Format(wxT("%d"), head));
    m_wndHead.SetSelection(0);

    // The connection gets the pane's settings before the current model is loaded.
    ApplyConnectionSettings();
    RefreshFromModel();
}

// Runs after the settings are read. The clamps apply even without a window, but the controls are
// updated only when the pane exists.
void CLibraryDialog::InitControls()
{
    // The settings file's values pass the clamps their handlers would apply.
    m_repeatCount = ClampRepeatCount(m_repeatCount);
    m_key1 = CutKeyText(m_key1);
    m_key2 = CutKeyText(m_key2);
    if (GetHandle() == nullptr)
        return;
    UpdateData(false);
    std::array<int, 4> fields{};
    if (ParseIpAddress(m_ipAddress, fields))
        m_wndIpAddress.SetAddress(fields);
    m_checkCommand->SetValue(m_terminalMode == TERMINAL_MODE_COMMAND);
    m_checkTerminal->SetValue(m_terminalMode != TERMINAL_MODE_COMMAND);
    SelectTerminatorItem();
    ApplyHeadRule();
    ApplyPolynomialRule();
    ApplyKeysRule();
    ResetDhcp();
    m_wndTransport.SetSelection(m_transport >= 0 && m_transport < TRANSPORT_KIND_COUNT ? m_transport : wxNOT_FOUND);
    ApplyTransportRule(m_transport);
    m_wndHead.SetSelection(m_head >= 0 && m_head < HEAD_COUNT ? m_head : wxNOT_FOUND);
    ApplyConnectionSettings();
    RefreshFromModel();
}

// An address that does not parse is ignored entirely, member included.
void CLibraryDialog::SetIpAddress(const std::wstring& address)
{
    std::array<int, 4> fields{};
    if (!ParseIpAddress(address, fields))
        return;
    m_ipAddress = address;
    if (m_wndIpAddress.GetHandle() != nullptr)
        m_wndIpAddress.SetAddress(fields);
}

// The Head list shows only for kinds from TERM_CHECKSUM_8 up, and its place is kept while it is
// hidden.
void CLibraryDialog::ApplyHeadRule()
{
    m_wndHead.Show(m_terminator >= TERM_CHECKSUM_8 && m_terminator < TERMINATOR_KIND_COUNT);
}

// The key label and fields show only for TERM_HAI_AES, and their grid cells keep their space.
void CLibraryDialog::ApplyKeysRule()
{
    const bool hai = m_terminator == TERM_HAI_AES;
    m_labelKeys->Show(hai);
    m_editKey1->Show(hai);
    m_editKey2->Show(hai);
}

void CLibraryDialog::ApplyPolynomialRule()
{
    m_editPolynomial->Hide();
}

void CLibraryDialog::ApplyTransportRule(int transport)
{
    m_isDhcp = 0;
    const bool http = transport == TRANSPORT_HTTP;
    m_checkDhcp->Show(!http);
    m_checkDhcp->SetValue(m_isDhcp != 0);
    m_labelHttp->Show(http);
}

// The check stays disabled and unchecked, and OnDhcp keeps it that way if it is clicked.
void CLibraryDialog::ResetDhcp()
{
    m_isDhcp = 0;
    m_checkDhcp->SetValue(false);
    m_checkDhcp->Disable();
}

// The item is the kind minus 1: kind 3 selects item 2. Kind 0 (unchecked) selects item 0, so the
// list shows the first kind, and a kind past the end of the list selects nothing.
void CLibraryDialog::SelectTerminatorItem()
{
    const int count = static_cast<int>(m_wndTerminator.GetCount());
    const int item = m_terminator < 1 ? 0 : m_terminator - 1;
    m_wndTerminator.SetSelection(item < count ? item : wxNOT_FOUND);
}

// Any format other than ASCII or DEC shows HEX. The switcher shows checked only for more than one
// output.
void CLibraryDialog::ShowChecksAndRadios()
{
    if (m_dataFormat == L"ASCII")
        m_radioAscii->SetValue(true);
    else if (m_dataFormat == L"DEC")
        m_radioDec->SetValue(true);
    else
        m_radioHex->SetValue(true);
    m_checkTerminateWith->SetValue(m_terminator != 0);
    SelectTerminatorItem();
    m_checkHandshaking->SetValue(m_handshaking == L"1");
    m_checkTelnet->SetValue(m_telnet == L"1");
    m_checkRepeatWhileHolding->SetValue(m_bRepeatWhileHolding);
    m_checkSwitcher->SetValue(m_outputCount > 1);
}

// false copies members into the fields; true reads the fields back and returns false when one was
// refused. Without a window it does nothing and returns true.
bool CLibraryDialog::UpdateData(bool saveAndValidate)
{
    if (GetHandle() == nullptr)
        return true;
    // Each integer field with the reader that takes what may be typed into it.
    const struct
    {
        int id;
        int* member;
        // The port field uses the port range; the other integer fields take any integer that
        // ReadIntField accepts.
        bool (*read)(const std::wstring& text, int& value);
    } integers[] = {
        {IDC_REPEAT, &m_repeat, ReadIntField},
        {IDC_MIN_REPEAT, &m_minRepeat, ReadIntField},
        {IDC_OUTPUT_COUNT, &m_outputCount, ReadIntField},
        {IDC_INPUT_COUNT, &m_inputCount, ReadIntField},
        {IDC_PORT, &m_port, ReadPortField},
        {IDC_REPEAT_COUNT, &m_repeatCount, ReadIntField},
        {IDC_COPY_OUTPUT_SOURCE, &m_copyOutput, ReadIntField},
    };
    const std::pair<int, double*> seconds[] = {
        {IDC_FIRST_DELAY, &m_firstDelay},
        {IDC_NEXT_DELAY, &m_nextDelay},
        {IDC_DELAY, &m_delay},
    };
    const std::pair<int, std::wstring*> texts[] = {
        {IDC_URL, &m_url},           {IDC_POLYNOMIAL, &m_polynomialText}, {IDC_LOGIN, &m_login},
        {IDC_PASSWORD, &m_password}, {IDC_KEY1, &m_key1},                 {IDC_KEY2, &m_key2},
    };
    const auto edit = [this](int id) { return static_cast<wxTextCtrl*>(FindWindow(id)); };
    // Writes text only when it differs, so the caret of a field being typed in stays.
    const auto show = [](wxTextCtrl* control, const wxString& text) {
        if (control->GetValue() != text)
            control->ChangeValue(text);
    };

    if (!saveAndValidate)
    {
        for (const auto& field : integers)
        {
            int shown = 0;
            wxTextCtrl* control = edit(field.id);
            // A field is rewritten only when its text does not read, or reads as another value:
            // "007" for 7 stays as typed.
            if (!ReadIntField(control->GetValue().ToStdWstring(), shown) || shown != *field.member)
                show(control, wxString::Format(wxT("%d"), *field.member));
        }
        for (const auto& field : seconds)
        {
            double shown = 0;
            wxTextCtrl* control = edit(field.first);
            if (!ReadSecondsField(control->GetValue().ToStdWstring(), shown) || shown != *field.second)
                show(control, wxString(FormatSecondsField(*field.second)));
        }
        for (const auto& field : texts)
            show(edit(field.first), wxString(*field.second));
        return true;
    }

    // Only a field whose text differs from its member as shown is read: a value
    // read from a file stays as read, even outside what may be typed. A refused
    // field shows its member again.
    std::vector<std::pair<wxTextCtrl*, wxString>> refused;
    const wchar_t* message = nullptr;
    // A field is accepted when it is empty, when it still shows its member's text, or when read
    // succeeds, which writes the member. Example: with member 5 and field "abc", the field is
    // refused, shows "5" again and the integer message appears; an empty field leaves the member
    // at 5.
    const auto take = [&](int id, const std::wstring& member, const std::function<bool(const std::wstring&)>& read,
                          const wchar_t* why) {
        wxTextCtrl* control = edit(id);
        const std::wstring text = control->GetValue().ToStdWstring();
        if (text.empty() || text == member || read(text))
            return;
        // Only the first refused field's message is shown.
        if (refused.empty())
            message = why;
        refused.emplace_back(control, wxString(member));
    };
    for (const auto& field : integers)
        take(field.id, std::to_wstring(*field.member),
             [&field](const std::wstring& text) { return field.read(text, *field.member); }, kNotAnInteger);
    for (const auto& field : seconds)
        take(field.first, FormatSecondsField(*field.second),
             [&field](const std::wstring& text) { return ReadSecondsField(text, *field.second); }, kNotANumber);
    // Text fields are always taken as typed.
    for (const auto& field : texts)
        *field.second = edit(field.first)->GetValue().ToStdWstring();
    if (refused.empty())
        return true;
    for (const auto& field : refused)
        field.first->ChangeValue(field.second);
    ShowMessage(message);
    refused.front().first->SetFocus();
    return false;
}

// ---------------------------------------------------------------------------
// The current model

void CLibraryDialog::EndConnectionForModel(const CSLibrary* model)
{
    // Without a model the pane's keys are reset: a secure session ends first.
    const bool secure = model == nullptr && IsConnected() && IsSecureSessionOpen(*Connection(), m_haiSession);
    // Disconnects when a secure session must end or when SameModelConnection finds the pane's
    // settings differ from model's, and sets m_bReconnect.
    if (IsConnected() && (secure || !SameModelConnection(*this, model)))
    {
        m_bReconnect = true;
        DisconnectDevice();
    }
}

// False when there is no current model or no window; RefreshFromModel then resets the pane.
bool CLibraryDialog::LoadFromCurrentModel()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr || GetHandle() == nullptr)
        return false;
    // These are compared before the copies below, while the members still hold the previous
    // values.
    if (m_handshaking != model->m_handshaking || m_telnet != model->m_telnet)
        m_bReconnect = true;
    // The open connection ends while the pane still holds the values it was made with.
    EndConnectionForModel(model);

    m_baudRate = model->m_baudRate;
    m_outputCount = ClampPortCount(model->m_outputCount);
    m_inputCount = ClampPortCount(model->m_inputCount);
    m_dataBits = model->m_dataBits;
    m_parity = model->m_parity;
    m_stopBits = model->m_stopBits;
    m_dataFormat = model->m_dataFormat;
    if (CMainFrame* frame = Frame())
        frame->SetTerminalDataFormat(m_dataFormat);

    // A model repeat of 0 means no repeat while holding and is shown as a repeat of 1; a repeat of
    // 3 checks the box and shows 3.
    m_bRepeatWhileHolding = model->m_repeat >= 1;
    m_repeat = model->m_repeat >= 1 ? model->m_repeat : 1;
    m_minRepeat = model->m_minRepeat;
    m_firstDelay = model->m_firstDelay;
    m_nextDelay = model->m_nextDelay;
    m_delay = model->m_delay;
    m_terminator = ValidTerminatorKind(model->m_terminator);
    ApplyHeadRule();
    ApplyKeysRule();
    ApplyPolynomialRule();

    m_handshaking = model->m_handshaking;
    m_telnet = model->m_telnet;
    m_official = model->m_official;
    m_interCharDelay = model->m_interCharDelay;
    m_transport = model->m_transport;
    m_port = model->m_port;
    // The hidden URL check follows the transport: any transport other than 0 checks it.
    m_checkUrl->SetValue(m_transport != 0);
    ResetDhcp();

    m_url = model->m_url;
    m_head = model->m_head;
    m_wndHead.SetSelection(m_head >= 0 && m_head < HEAD_COUNT ? m_head : wxNOT_FOUND);
    m_polynomial = model->m_polynomial;
    // Four uppercase hex digits: 0x00FF becomes "00FF".
    wchar_t polynomial[8];
    std::swprintf(polynomial, 8, L"%04X", static_cast<unsigned>(m_polynomial));
    m_polynomialText = polynomial;
    m_comment = model->m_comment;

    m_wndTransport.SetSelection(m_transport >= 0 && m_transport < TRANSPORT_KIND_COUNT ? m_transport : wxNOT_FOUND);
    ApplyTransportRule(m_transport);
    SelectTerminatorItem();
    ApplyKeysRule();

    // A handshaking or telnet change flagged above still disconnects if the connection survived
    // EndConnectionForModel.
    if (m_bReconnect && IsConnected())
        DisconnectDevice();
    UpdateData(false);
    return true;
}

// Skipped while ExecuteModelEdit runs, so the pane is not reloaded in the middle of its own edit.
void CLibraryDialog::RefreshFromModel()
{
    if (m_bChangingModel == 1 || GetHandle() == nullptr)
        return;
    if (!LoadFromCurrentModel())
    {
        // The connection is judged against the defaults while the pane still holds the previous
        // values, and only then do the fields become the defaults.
        EndConnectionForModel(nullptr);
        ResetModelFields();
        ApplyHeadRule();
        ApplyKeysRule();
        m_wndHead.SetSelection(0);
        m_wndTransport.SetSelection(m_transport);
        ApplyTransportRule(m_transport);
    }
    m_terminator = ValidTerminatorKind(m_terminator);
    ShowChecksAndRadios();
    UpdateData(false);
}

// ---------------------------------------------------------------------------
// Modes, connection buttons and keys

void CLibraryDialog::OnCommandMode()
{
    // Command mode goes to the frame and the terminal, and the connection is cut; terminal mode
    // below only flags a reconnect.
    m_terminalMode = TERMINAL_MODE_COMMAND;
    m_checkCommand->SetValue(true);
    m_checkTerminal->SetValue(false);
    if (CMainFrame* frame = Frame())
    {
        frame->m_terminalMode = TERMINAL_MODE_COMMAND;
        frame->TerminalDialog().SetMode(TERMINAL_MODE_COMMAND);
    }
    m_bReconnect = true;
    DisconnectDevice();
}

void CLibraryDialog::OnTerminalMode()
{
    m_terminalMode = TERMINAL_MODE_TERMINAL;
    m_checkCommand->SetValue(false);
    m_checkTerminal->SetValue(true);
    if (CMainFrame* frame = Frame())
    {
        frame->m_terminalMode = TERMINAL_MODE_TERMINAL;
        frame->TerminalDialog().SetMode(TERMINAL_MODE_TERMINAL);
    }
    m_bReconnect = true;
}

// Nothing happens for the current mode. Command mode disconnects, and the check boxes follow only
// once the pane has a window.
void CLibraryDialog::SetTerminalMode(int mode)
{
    if (mode == m_terminalMode)
        return;
    m_terminalMode = mode;
    if (mode == TERMINAL_MODE_COMMAND)
        DisconnectDevice();
    if (GetHandle() != nullptr)
    {
        m_checkCommand->SetValue(mode == TERMINAL_MODE_COMMAND);
        m_checkTerminal->SetValue(mode != TERMINAL_MODE_COMMAND);
    }
}

void CLibraryDialog::OnShowStandard()
{
    CMainFrame* frame = Frame();
    const bool checked = m_checkShowStandard->GetValue();
    // The list is refilled only when the setting really changes.
    if (frame != nullptr && checked != frame->m_bShowStandard)
    {
        frame->m_bShowStandard = checked;
        if (frame->m_pListFrame != nullptr)
            frame->m_pListFrame->FillList(false);
    }
    m_bReconnect = true;
}

void CLibraryDialog::OnShowTerminal()
{
    if (CMainFrame* frame = Frame())
        frame->ShowPane(ID_PANE_CONTROL_TERMINAL, true);
}

void CLibraryDialog::OnConnectButton()
{
    // Connecting from the button works only in terminal mode.
    if (m_terminalMode == TERMINAL_MODE_TERMINAL)
        ConnectDevice();
}

void CLibraryDialog::OnDisconnectButton()
{
    DisconnectDevice();
}

void CLibraryDialog::OnSearch()
{
    // Search only reads the fields and flags a reconnect; the next connect uses them.
    UpdateData(true);
    m_bReconnect = true;
}

void CLibraryDialog::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The pane never closes and presses no default button; an open list of
    // its own takes the keys.
    if (key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        PassKeyToOpenList(event);
        return;
    }
    CMainFrame* frame = Frame();
    // Only Ctrl alone counts, so Ctrl+Shift+Z and the like go on as usual. Y redoes and Z undoes.
    if (event.GetModifiers() == wxMOD_CONTROL && (key == 'Y' || key == 'Z') && frame != nullptr)
    {
        if (key == 'Y')
            frame->m_undoManager.Redo();
        else
            frame->m_undoManager.Undo();
        return;
    }
    event.Skip();
}

// ---------------------------------------------------------------------------
// Device connection

CFrameConnection* CLibraryDialog::Connection() const
{
    CMainFrame* frame = Frame();
    return frame == nullptr ? nullptr : &frame->m_connection;
}

bool CLibraryDialog::IsConnected() const
{
    CFrameConnection* connection = Connection();
    return connection != nullptr && connection->m_tcpClient.IsConnected();
}

CConnectionSettings CLibraryDialog::ConnectionSettings() const
{
    CConnectionSettings settings;
    // The address fields are used when the control exists. Otherwise m_ipAddress is parsed, and
    // one that does not parse leaves the settings' default fields.
    if (m_wndIpAddress.GetHandle() != nullptr)
    {
        settings.m_ipFields = m_wndIpAddress.GetAddress();
    }
    else
    {
        std::array<int, 4> fields{};
        if (ParseIpAddress(m_ipAddress, fields))
            settings.m_ipFields = fields;
    }
    settings.m_ipAddress = m_ipAddress;
    settings.m_transport = m_transport;
    settings.m_url = m_url;
    settings.m_port = m_port;
    settings.m_telnet = m_telnet;
    settings.m_terminator = m_terminator;
    settings.m_key1 = m_key1;
    settings.m_key2 = m_key2;
    settings.m_bReconnect = m_bReconnect;
    return settings;
}

// Only the address and the reconnect flag come back from the free functions.
void CLibraryDialog::TakeBack(const CConnectionSettings& settings)
{
    m_ipAddress = settings.m_ipAddress;
    m_bReconnect = settings.m_bReconnect;
}

bool CLibraryDialog::ApplyConnectionSettings()
{
    CConnectionSettings settings = ConnectionSettings();
    const bool result = ::ApplyConnectionSettings(Connection(), settings, m_haiSession);
    // Without a connection nothing is taken back.
    if (Connection() != nullptr)
        TakeBack(settings);
    return result;
}

bool CLibraryDialog::ConnectDevice()
{
    CConnectionSettings settings = ConnectionSettings();
    const bool result = ::ConnectDevice(Connection(), settings, m_haiSession);
    if (Connection() != nullptr)
        TakeBack(settings);
    return result;
}

bool CLibraryDialog::SendHaiPacket(unsigned char type, const unsigned char* data, int length)
{
    return ::SendHaiPacket(Connection(), m_haiSession, type, data, length);
}

bool CLibraryDialog::DisconnectDevice()
{
    // Nothing is taken back after a disconnect.
    return ::DisconnectDevice(Connection(), ConnectionSettings(), m_haiSession);
}

int CLibraryDialog::BuildCommandBytes(const std::wstring& hexData, std::vector<unsigned char>& bytes, int terminator,
                                      const std::vector<std::wstring>* params) const
{
    // The pane's head and polynomial go with every built command.
    return ::BuildCommandBytes(hexData, bytes, terminator, params, m_head, m_polynomial);
}

// ---------------------------------------------------------------------------
// Test Function

void CLibraryDialog::OnTestFunction()
{
    // Nothing happens without a model and a current function, for a TCP function with fewer than 2
    // data characters, or without a baud rate. A function with 1 to 4 parameters asks for them
    // first, prefilled with the last values.
    CMainFrame* frame = Frame();
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    const CLibraryKeyData* function = model->CurrentFunction();
    if (function == nullptr)
        return;
    if ((function->m_data.size() < 2 && m_transport == TRANSPORT_TCP) || m_baudRate.empty())
        return;
    UpdateData(true);

    std::vector<std::wstring> params;
    const int count = function->m_paramCount;
    if (count >= 1 && count <= 4)
    {
        std::unique_ptr<CDialogParam> dialog = CDialogParam::ForCount(this, count);
        // m_lastParams keeps the values from one test to the next and is updated only when the
        // dialog is accepted.
        for (int i = 0; i < count; ++i)
            dialog->Param(i) = m_lastParams[i];
        if (dialog->ShowModal() != wxID_OK)
            return;
        for (int i = 0; i < count; ++i)
        {
            m_lastParams[i] = dialog->Param(i);
            params.push_back(m_lastParams[i]);
        }
    }

    // The dialog may have let other events run: take the model and function again.
    model = CurrentModel();
    function = model == nullptr ? nullptr : model->CurrentFunction();
    if (function == nullptr || !ConnectDevice())
        return;

    std::vector<unsigned char> command;
    // The command is built with the model's terminator. A negative length sends nothing, and 0
    // sends an empty command.
    const int length = BuildCommandBytes(function->m_data, command, model->m_terminator, &params);
    if (length >= 0)
    {
        if (length == 0)
            command.clear();
        CHttpTarget http;
        const CTcpClient& client = frame->m_connection.m_tcpClient;
        http.m_host = HttpHostOf(client);
        http.m_port = client.m_port;
        http.m_login = m_login;
        http.m_password = m_password;
        std::vector<unsigned char> request;
        // An HTTP target is given only for transports other than TCP, with the connection's host
        // and port and the pane's login.
        if (BuildTestRequest(command, m_dataFormat == L"ASCII", params,
                             m_transport == TRANSPORT_TCP ? nullptr : &http, request))
        {
            // The request is sent m_repeatCount times. A failure stops the loop, shows a message
            // and disconnects.
            for (int i = 0; i < m_repeatCount; ++i)
            {
                const int size = static_cast<int>(request.size());
                // With TERM_HAI_AES the request goes through the HAI session as a HAI_APP_MESSAGE
                // packet; otherwise the frame sends the raw bytes.
                const bool sent = m_terminator == TERM_HAI_AES
                                      ? SendHaiPacket(HAI_APP_MESSAGE, request.data(), size)
                                      : frame->SendBytes(request.data(), size);
                if (!sent)
                {
                    ShowMessage(L"RS Command Send failed");
                    DisconnectDevice();
                    return;
                }
            }
        }
    }

    // In command mode the terminal waits m_delay seconds for the answer, and then the connection
    // closes.
    if (m_terminalMode == TERMINAL_MODE_COMMAND)
    {
        frame->TerminalDialog().WaitForResponse(m_delay);
        DisconnectDevice();
    }
}

// ---------------------------------------------------------------------------
// Model settings handlers

void CLibraryDialog::ExecuteModelEdit(const std::function<void(CSLibrary&)>& change, bool refreshAll)
{
    // The change runs on a clone of the model's settings, and EditModel builds the record from the
    // model and that clone, passing refreshAll on. m_bChangingModel brackets the execution so
    // RefreshFromModel does nothing meanwhile.
    CMainFrame* frame = Frame();
    CSLibrary* model = CurrentModel();
    if (model == nullptr || frame->m_pLibrary == nullptr)
        return;
    m_bChangingModel = 1;
    std::unique_ptr<CSLibrary> after = model->CloneSettings();
    change(*after);
    frame->ExecuteUndoRecord(CUndoRecord::EditModel(*frame->m_pLibrary, *model, std::move(after), refreshAll));
    m_bChangingModel = 0;
}

void CLibraryDialog::OnRepeatWhileHolding()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const bool checked = m_checkRepeatWhileHolding->GetValue();
    if (checked == m_bRepeatWhileHolding)
        return;
    m_bRepeatWhileHolding = checked;
    m_repeat = 1;
    // Checked stores a repeat of 1 and unchecked stores 0; the pane's repeat shows 1 either way.
    ExecuteModelEdit([checked](CSLibrary& model) { model.m_repeat = checked ? 1 : 0; }, false);
    UpdateData(false);
}

void CLibraryDialog::OnHandshaking()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    // The model stores these flags as "1" and "0".
    const std::wstring value = m_checkHandshaking->GetValue() ? L"1" : L"0";
    if (value == m_handshaking)
        return;
    m_handshaking = value;
    ExecuteModelEdit([value](CSLibrary& model) { model.m_handshaking = value; }, false);
    m_bReconnect = true;
}

void CLibraryDialog::OnTelnet()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const std::wstring value = m_checkTelnet->GetValue() ? L"1" : L"0";
    if (value == m_telnet)
        return;
    m_telnet = value;
    ExecuteModelEdit([value](CSLibrary& model) { model.m_telnet = value; }, false);
    m_bReconnect = true;
}

void CLibraryDialog::OnTerminateWith()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    // Unchecked means kind 0. Checked takes the list item plus one, and with no list selection
    // nothing changes.
    int kind = 0;
    if (m_checkTerminateWith->GetValue())
    {
        const int item = m_wndTerminator.GetSelection();
        if (item == wxNOT_FOUND)
            return;
        kind = item + 1;
    }
    if (kind == m_terminator)
        return;
    m_terminator = kind;
    // TERM_CRC16_HAI sets the polynomial back to 0xA001 in both the pane and the model.
    if (kind == TERM_CRC16_HAI)
    {
        m_polynomial = 0xA001;
        m_polynomialText = L"A001";
    }
    ExecuteModelEdit(
        [kind](CSLibrary& model) {
            model.m_terminator = kind;
            if (kind == TERM_CRC16_HAI)
                model.m_polynomial = 0xA001;
        },
        false);
    ApplyHeadRule();
    ApplyKeysRule();
    ApplyPolynomialRule();
}

void CLibraryDialog::OnSelectTerminator()
{
    // Choosing an item while the box is unchecked gives kind 0, which changes nothing unless a
    // terminator was set.
    OnTerminateWith();
}

void CLibraryDialog::OnDataFormat(int id)
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    // Any id other than ASCII and DEC means HEX. This edit, like the count edits, asks the record
    // for a full refresh.
    const std::wstring format = id == IDC_FORMAT_ASCII ? L"ASCII" : id == IDC_FORMAT_DEC ? L"DEC" : L"HEX";
    if (format == m_dataFormat)
        return;
    m_dataFormat = format;
    ExecuteModelEdit([format](CSLibrary& model) { model.m_dataFormat = format; }, true);
    // The terminal follows the new format.
    Frame()->SetTerminalDataFormat(m_dataFormat);
}

void CLibraryDialog::OnChangeOutputCount()
{
    UpdateData(true);
    // Counts above MAX_PORT_COUNT are clamped down and "-3" becomes 0, each correction shown at
    // once. The switcher check here follows a count of 1 or more.
    if (m_outputCount > MAX_PORT_COUNT)
    {
        m_outputCount = MAX_PORT_COUNT;
        UpdateData(false);
    }
    m_checkSwitcher->SetValue(m_outputCount >= 1);
    if (m_outputCount < 1 && m_outputCount != 0)
    {
        m_outputCount = 0;
        UpdateData(false);
    }
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_outputCount == model->m_outputCount)
        return;
    const int count = m_outputCount;
    ExecuteModelEdit([count](CSLibrary& edited) { edited.m_outputCount = count; }, true);
    Frame()->SetTerminalDataFormat(m_dataFormat);
}

void CLibraryDialog::OnChangeInputCount()
{
    UpdateData(true);
    // The same clamps as for the output count, without the switcher.
    if (m_inputCount > MAX_PORT_COUNT)
    {
        m_inputCount = MAX_PORT_COUNT;
        UpdateData(false);
    }
    if (m_inputCount < 0)
    {
        m_inputCount = 0;
        UpdateData(false);
    }
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_inputCount == model->m_inputCount)
        return;
    const int count = m_inputCount;
    ExecuteModelEdit([count](CSLibrary& edited) { edited.m_inputCount = count; }, true);
    Frame()->SetTerminalDataFormat(m_dataFormat);
}

void CLibraryDialog::OnSwitcher()
{
    const bool checked = m_checkSwitcher->GetValue();
    // Nothing changes when the check already agrees with a count above one. Checked sets 2 outputs
    // and unchecked sets 0, and OnChangeOutputCount makes the model edit.
    if (checked == (m_outputCount > 1))
        return;
    m_outputCount = checked ? 2 : 0;
    UpdateData(false);
    OnChangeOutputCount();
}

void CLibraryDialog::OnChangeRepeat()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    // An unchanged value makes no record, so showing the same text again does nothing.
    if (m_repeat == model->m_repeat)
        return;
    // Any repeat of 1 or more checks Repeat while Holding, and 0 clears it.
    m_bRepeatWhileHolding = m_repeat >= 1;
    m_checkRepeatWhileHolding->SetValue(m_bRepeatWhileHolding);
    const int repeat = m_repeat;
    ExecuteModelEdit([repeat](CSLibrary& edited) { edited.m_repeat = repeat; }, false);
}

void CLibraryDialog::OnChangeMinRepeat()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_minRepeat == model->m_minRepeat)
        return;
    const int minRepeat = m_minRepeat;
    ExecuteModelEdit([minRepeat](CSLibrary& edited) { edited.m_minRepeat = minRepeat; }, false);
}

void CLibraryDialog::OnChangeFirstDelay()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_firstDelay == model->m_firstDelay)
        return;
    const double seconds = m_firstDelay;
    ExecuteModelEdit([seconds](CSLibrary& edited) { edited.m_firstDelay = seconds; }, false);
}

void CLibraryDialog::OnChangeNextDelay()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_nextDelay == model->m_nextDelay)
        return;
    const double seconds = m_nextDelay;
    ExecuteModelEdit([seconds](CSLibrary& edited) { edited.m_nextDelay = seconds; }, false);
}

void CLibraryDialog::OnChangeDelay()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_delay == model->m_delay)
        return;
    const double seconds = m_delay;
    ExecuteModelEdit([seconds](CSLibrary& edited) { edited.m_delay = seconds; }, false);
}

void CLibraryDialog::OnChangePort()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    if (m_port == model->m_port)
        return;
    const int port = m_port;
    ExecuteModelEdit([port](CSLibrary& edited) { edited.m_port = port; }, false);
    // A new port is applied to the connection at once and flagged for a reconnect.
    m_bReconnect = true;
    ApplyConnectionSettings();
}

void CLibraryDialog::OnChangeUrl()
{
    if (Frame() == nullptr)
        return;
    UpdateData(true);
    CSLibrary* model = CurrentModel();
    if (model == nullptr || m_url == model->m_url)
        return;
    const std::wstring url = m_url;
    ExecuteModelEdit([url](CSLibrary& edited) { edited.m_url = url; }, false);
    m_bReconnect = true;
    ApplyConnectionSettings();
}

void CLibraryDialog::OnSelectTransport()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const int transport = m_wndTransport.GetSelection();
    // No selection changes nothing. Otherwise the DHCP place is reset for the new transport, the
    // model is edited and the connection settings are applied.
    if (transport == wxNOT_FOUND)
        return;
    ResetDhcp();
    ApplyTransportRule(transport);
    m_transport = transport;
    ExecuteModelEdit([transport](CSLibrary& edited) { edited.m_transport = transport; }, false);
    ApplyConnectionSettings();
}

void CLibraryDialog::OnSelectHead()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    const int head = m_wndHead.GetSelection();
    if (head == wxNOT_FOUND || head == m_head)
        return;
    m_head = head;
    ExecuteModelEdit([head](CSLibrary& edited) { edited.m_head = head; }, false);
}

void CLibraryDialog::OnChangePolynomial()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    unsigned long value = 0;
    // The text is read as hex; unreadable text counts as 0, and only the low 16 bits are kept:
    // "12345" gives 0x2345.
    if (!wxString(m_polynomialText).ToULong(&value, 16))
        value = 0;
    const auto polynomial = static_cast<unsigned short>(value & 0xFFFF);
    if (polynomial == m_polynomial)
        return;
    m_polynomial = polynomial;
    ExecuteModelEdit([polynomial](CSLibrary& edited) { edited.m_polynomial = polynomial; }, false);
}

void CLibraryDialog::OnUrlCheck()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    // The check stands for transport 1 and unchecked for 0.
    const int transport = m_checkUrl->GetValue() ? 1 : 0;
    if (transport == m_transport)
        return;
    m_transport = transport;
    ExecuteModelEdit([transport](CSLibrary& edited) { edited.m_transport = transport; }, false);
    m_bReconnect = true;
    ApplyConnectionSettings();
}

void CLibraryDialog::OnChangeKeys()
{
    if (CurrentModel() == nullptr)
        return;
    UpdateData(true);
    // A reconnect follows only when both keys are at least HAI_KEY_TEXT_LENGTH long before
    // cutting, so partly typed keys cause none.
    const bool bothWhole = m_key1.size() >= static_cast<std::size_t>(HAI_KEY_TEXT_LENGTH) &&
                           m_key2.size() >= static_cast<std::size_t>(HAI_KEY_TEXT_LENGTH);
    m_key1 = CutKeyText(m_key1);
    m_key2 = CutKeyText(m_key2);
    UpdateData(false);
    if (bothWhole)
    {
        m_bReconnect = true;
        ApplyConnectionSettings();
    }
}

void CLibraryDialog::OnChangeIpAddress()
{
    UpdateData(true);
    m_bReconnect = true;
    ApplyConnectionSettings();
}

void CLibraryDialog::OnDhcp()
{
    // DHCP cannot be chosen: a click leaves it off.
    m_isDhcp = 0;
    m_checkDhcp->SetValue(false);
}

void CLibraryDialog::OnChangeRepeatCount()
{
    UpdateData(true);
    // The field is rewritten only when the value had to be clamped.
    const int clamped = ClampRepeatCount(m_repeatCount);
    if (clamped != m_repeatCount)
    {
        m_repeatCount = clamped;
        UpdateData(false);
    }
}

void CLibraryDialog::OnChangeCopyOutput()
{
    CSLibrary* model = CurrentModel();
    if (model == nullptr)
        return;
    UpdateData(true);
    // A source above the model's output count falls back to 1, and nothing is recorded in the
    // model.
    if (m_copyOutput > model->m_outputCount)
    {
        m_copyOutput = 1;
        UpdateData(false);
    }
}
