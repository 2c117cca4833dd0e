#include "app/ListCellEditor.h"

#include "app/DropDownKeys.h"
#include "app/ListFrame.h"

CListCellEditor::CListCellEditor(CListFrame* listFrame, CListEditTarget target)
    : m_pListFrame(listFrame), m_target(std::move(target))
{
}

CListCellEditor::~CListCellEditor()
{
    if (m_pListFrame != nullptr)
        m_pListFrame->EditorClosed(this);
}

void CListCellEditor::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)
    {
        OnEnter();
        return;
    }
    if (key == WXK_ESCAPE)
    {
        OnEscape();
        return;
    }
    // Skipped, the key goes on to the control. These go no further up, so the
    // frame's shortcuts never see them; handling them here instead would keep
    // them from the control too: wxGTK sends no key-down after a handled hook,
    // even one that allows it.
    event.Skip();
    if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE || key == WXK_BACK || event.ControlDown())
        event.StopPropagation();
}

void CListCellEditor::OnEscape()
{
    if (m_bClosing)
        return;
    m_bCancelled = true;
    FocusList();
    CloseEditor();
}

void CListCellEditor::EndEdit()
{
    if (m_bClosing)
        return;
    FocusList();
    CloseEditor();
}

void CListCellEditor::FocusList()
{
    if (wxWindow* parent = Window().GetParent())
        parent->SetFocus();
}

void CListCellEditor::CloseEditor()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    if (m_pListFrame != nullptr)
        m_pListFrame->EditorClosed(this);
    Window().Hide();
    Window().CallAfter([this] { Window().Destroy(); });
}

// --- edit box ---------------------------------------------------------------

CMyEditBox::CMyEditBox(CListFrame* listFrame, CListEditTarget target, const std::wstring& text)
    : CListCellEditor(listFrame, std::move(target)), m_text(text)
{
}

bool CMyEditBox::Create(wxWindow* parent, const wxRect& rect)
{
    if (!wxTextCtrl::Create(parent, 1, wxString(m_text), rect.GetPosition(), rect.GetSize(),
                            wxTE_PROCESS_ENTER | wxBORDER_SIMPLE))
        return false;
    SetFont(parent->GetFont());
    Bind(wxEVT_CHAR_HOOK, &CMyEditBox::OnCharHook, this);
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnEnter(); });
    Bind(wxEVT_KILL_FOCUS, &CMyEditBox::OnKillFocus, this);
    SetFocus();
    SelectAll();
    return true;
}

void CMyEditBox::OnEnter()
{
    if (m_bClosing || m_bCommitted || m_bCancelled)
        return;
    const std::wstring text = GetValue().ToStdWstring();
    m_bCommitted = true;
    FocusList();
    if (m_pListFrame != nullptr)
        m_pListFrame->CommitText(m_target, text);
    CloseEditor();
}

void CMyEditBox::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (m_bClosing)
        return;
    if (!m_bCommitted && !m_bCancelled)
    {
        m_bCommitted = true;
        const std::wstring text = GetValue().ToStdWstring();
        if (m_pListFrame != nullptr)
            m_pListFrame->CommitText(m_target, text);
    }
    CloseEditor();
}

// --- combo box --------------------------------------------------------------

CMyCombobox::CMyCombobox(CListFrame* listFrame, CListEditTarget target, std::vector<std::wstring> items)
    : CListCellEditor(listFrame, std::move(target)), m_items(std::move(items))
{
}

CMyCombobox::~CMyCombobox()
{
    // The base closes an open drop-down list as it goes, when this part is gone:
    // its handlers must not run then, and the list, which measures its items
    // through it, is closed here first.
    SetEvtHandlerEnabled(false);
    CloseList();
}

bool CMyCombobox::Create(wxWindow* parent, const wxRect& rect, int selection)
{
    wxArrayString choices;
    choices.reserve(m_items.size());
    for (const std::wstring& item : m_items)
        choices.push_back(wxString(item));
    if (!CDropDownList::Create(parent, 1, wxString(), rect.GetPosition(), rect.GetSize(), choices, wxCB_READONLY))
        return false;
    SetFont(parent->GetFont());
    if (selection >= 0 && selection < static_cast<int>(m_items.size()))
        SetSelection(selection);
    Bind(wxEVT_CHAR_HOOK, &CMyCombobox::OnKeyHook, this);
    Bind(wxEVT_COMBOBOX, &CMyCombobox::OnChoice, this);
    Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent&) { m_bDroppedDown = true; });
    Bind(wxEVT_COMBOBOX_CLOSEUP, &CMyCombobox::OnCloseUp, this);
    Bind(wxEVT_KILL_FOCUS, &CMyCombobox::OnKillFocus, this);
    SetFocus();
    CallAfter([this] {
        if (!m_bClosing)
            Popup();
    });
    return true;
}

void CMyCombobox::OnKeyHook(wxKeyEvent& event)
{
    // Enter in the open list closes it with its choice, which commits.
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && PassKeyToOpenList(event))
        return;
    OnCharHook(event);
}

void CMyCombobox::CloseList()
{
    // Without a close-up event: the editor is closing already.
    CloseOpenList(*this);
    m_bDroppedDown = false;
}

void CMyCombobox::Commit()
{
    if (m_bClosing || m_bCommitted || m_bCancelled)
        return;
    m_bCommitted = true;
    const int index = GetSelection();
    // Before the focus moves: closing the list gives the focus back to the box.
    CloseList();
    FocusList();
    if (m_pListFrame != nullptr && index != wxNOT_FOUND)
        m_pListFrame->CommitChoice(m_target, m_items, index);
    CloseEditor();
}

void CMyCombobox::OnEnter()
{
    Commit();
}

void CMyCombobox::OnEscape()
{
    CloseList();
    CListCellEditor::OnEscape();
}

void CMyCombobox::EndEdit()
{
    CloseList();
    CListCellEditor::EndEdit();
}

void CMyCombobox::OnChoice(wxCommandEvent&)
{
    // Only a choice the user made commits; a preselection alone never does.
    Commit();
}

void CMyCombobox::AfterQueuedEvents(const std::function<void()>& action)
{
    CallAfter([this, action] { CallAfter(action); });
}

void CMyCombobox::OnCloseUp(wxCommandEvent&)
{
    m_bDroppedDown = false;
    // A choice made in the list arrives after the close: wait for it.
    AfterQueuedEvents([this] {
        if (m_bClosing || m_bCommitted || m_bCancelled)
            return;
        FocusList();
        CloseEditor();
    });
}

void CMyCombobox::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // The drop-down list itself may hold the focus while it is open; a choice
    // clicked in it arrives after the focus has left.
    if (!m_bDroppedDown)
        AfterQueuedEvents([this] { CloseEditor(); });
}
