/*
 * Keeps received bytes in a buffer bounded by BOX_KEEP_SIZE and renders the whole buffer as text
 * or hex on every change. When the old text is still a prefix of the new rendering, only the new
 * tail is added to the control. OnChar handles keys so that nothing typed enters the control; in
 * terminal mode each character goes to the frame's SendBytes as one byte. Paste and cut are
 * swallowed, and Clear empties the buffer, the cached text and the control together.
 */
#include "comm/ui/CommunicationBoxManager.h"

#include "comm/ui/TerminalFrame.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdio>

CommunicationBoxManager::CommunicationBoxManager()
{
    // Each piece adds at most BOX_DROP_SIZE bytes to at most BOX_KEEP_SIZE kept bytes, so this
    // capacity is never exceeded and the vector never reallocates.
    m_buffer.reserve(BOX_KEEP_SIZE + BOX_DROP_SIZE);
}

bool CommunicationBoxManager::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxTextCtrl::Create(parent, id, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL | wxVSCROLL))
        return false;
    SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));
    Bind(wxEVT_CHAR, &CommunicationBoxManager::OnChar, this);
    Bind(wxEVT_TEXT_PASTE, &CommunicationBoxManager::OnPaste, this);
    Bind(wxEVT_TEXT_CUT, &CommunicationBoxManager::OnPaste, this);
    return true;
}

void CommunicationBoxManager::AppendBytes(int count, const unsigned char* bytes)
{
    if (bytes != nullptr && count > 0)
    {
        // In pieces, so that any count keeps the box within its bounds.
        std::size_t done = 0;
        const auto total = static_cast<std::size_t>(count);
        while (done < total)
        {
            const std::size_t piece = std::min(total - done, BOX_DROP_SIZE);
            m_buffer.resize(m_count);
            m_buffer.insert(m_buffer.end(), bytes + done, bytes + done + piece);
            m_count += piece;
            done += piece;
            // Example: with 57000 bytes kept, appending 1000 gives 58000, which is above 57344
            // (0xE000), so the oldest 4096 go and 53904 remain.
            if (m_count > BOX_KEEP_SIZE)
            {
                m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<long>(BOX_DROP_SIZE));
                m_count -= BOX_DROP_SIZE;
            }
        }
    }
    ShowRendered();
}

void CommunicationBoxManager::ShowRendered()
{
    // Before Create there is no window; the bytes stay buffered and show on the next append.
    if (GetHandle() == nullptr)
        return;
    const std::wstring rendered = Render(m_buffer.data(), m_count, m_displayFormat);
    // A full ChangeValue is needed when the old text is no prefix of the new. This happens after
    // old bytes are dropped, after a format change, or in hex when a 0D already shown with its own
    // line end is joined by a 0A: "0D,\n" becomes "0D,0A,\n".
    if (rendered.size() >= m_shown.size() && rendered.compare(0, m_shown.size(), m_shown) == 0)
        AppendText(wxString(rendered.substr(m_shown.size())));
    else
        ChangeValue(wxString(rendered));
    m_shown = rendered;
    if (MayTakeFocus())
        SetFocus();
    SetInsertionPointEnd();
    ShowPosition(GetLastPosition());
}

bool CommunicationBoxManager::MayTakeFocus() const
{
    if (!IsShownOnScreen())
        return false;
    if (m_pFrame != nullptr && m_pFrame->IsEditingInPlace())
        return false;
    const wxWindow* focus = wxWindow::FindFocus();
    // With no focused window, or with the box itself focused, no typed text can be taken away from
    // another field.
    if (focus == nullptr || focus == this)
        return true;
    // Text fields, combo boxes, spin fields and in-place editors all take typed text.
    return dynamic_cast<const wxTextEntry*>(focus) == nullptr;
}

void CommunicationBoxManager::Clear()
{
    m_count = 0;
    m_buffer.clear();
    m_text.clear();
    m_shown.clear();
    if (GetHandle() != nullptr)
        ChangeValue(wxString());
}

std::wstring CommunicationBoxManager::Render(const unsigned char* bytes, std::size_t count, int format)
{
    std::wstring text;
    if (format == DISPLAY_HEX)
    {
        // Three characters per byte, plus an allowance for line ends. cell holds "XX," and its
        // terminator.
        text.reserve(count * 3 + count / 8);
        wchar_t cell[4];
        for (std::size_t i = 0; i < count; ++i)
        {
            const unsigned char b = bytes[i];
            std::swprintf(cell, 4, L"%02X,", b);
            text += cell;
            if (b != 0x0D && b != 0x0A)
                continue;
            const unsigned char other = b == 0x0D ? 0x0A : 0x0D;
            // Example: 41 0D 0A 42 renders as "41,0D,0A,\n42,", while 0D 0D gives two lines.
            if (i + 1 < count && bytes[i + 1] == other)
            {
                std::swprintf(cell, 4, L"%02X,", other);
                text += cell;
                ++i;
            }
            text += L'\n';
        }
        return text;
    }
    std::string narrow;
    narrow.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (bytes[i] != 0)
            narrow.push_back(static_cast<char>(bytes[i]));
    return NarrowToWide(narrow);
}

void CommunicationBoxManager::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Both Enter keys send CR; the Delete key types no character (and deletes nothing).
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE)
        return;
    // Tab is a character for the device in terminal mode; in command mode, and
    // with Ctrl in either, it moves the focus on as in the rest of the pane.
    if (key == WXK_TAB && (!m_bTerminalMode || event.ControlDown()))
    {
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    }
    const wxChar code = enter ? static_cast<wxChar>(0x0D) : event.GetUnicodeKey();
    if (code == WXK_NONE)
    {
        // Navigation keys keep their base handling.
        event.Skip();
        return;
    }
    // Codes above 0xFF cannot be sent as one byte and are dropped. No character key is skipped, so
    // the control never inserts typed text itself.
    if (m_bTerminalMode && static_cast<unsigned>(code) <= 0xFF)
        SendTyped(static_cast<unsigned char>(code));
}

void CommunicationBoxManager::SendTyped(unsigned char byte)
{
    if (m_pFrame != nullptr)
        m_pFrame->SendBytes(&byte, 1);
}

void CommunicationBoxManager::OnPaste(wxClipboardTextEvent&)
{
    // Only what the device sends is shown.
}
