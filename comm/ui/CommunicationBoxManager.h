#pragma once

// The output box of the Control Terminal: shows every byte received from the
// device as text or as hex values, and in terminal mode sends each typed
// character to the device. Typed characters never appear in the box itself.
// User-interface thread only.

#include "comm/TerminalSink.h"

#include <wx/textctrl.h>

#include <string>
#include <vector>

class ITerminalFrame;

enum DisplayFormat
{
    DISPLAY_ASCII = 0,
    DISPLAY_HEX = 1
};

class CommunicationBoxManager : public wxTextCtrl, public ITerminalSink
{
public:
    // Bytes kept after every append; beyond it the oldest BOX_DROP_SIZE bytes go.
    static constexpr std::size_t BOX_KEEP_SIZE = 0xE000;
    static constexpr std::size_t BOX_DROP_SIZE = 4096;

    CommunicationBoxManager();

    // Creates the multi-line box as control id of parent.
    bool Create(wxWindow* parent, wxWindowID id);

    // Appends count bytes and shows the box again; null bytes only re-render
    // (after a change of the display format). The box then takes the focus
    // unless MayTakeFocus says no.
    void AppendBytes(int count, const unsigned char* bytes) override;
    void Clear() override;
    std::wstring GetText() const { return m_text; }

    // The text that count bytes show in format: HEX as "%02X," with a line end after
    // 0D or 0A (a 0D 0A or 0A 0D pair ends one line); ASCII as Windows-1252 text with
    // the NUL bytes left out.
    static std::wstring Render(const unsigned char* bytes, std::size_t count, int format);

    ITerminalFrame* m_pFrame = nullptr;
    // Typed characters and Enter go to the device.
    bool m_bTerminalMode = false;
    int m_displayFormat = DISPLAY_ASCII;
    std::vector<unsigned char> m_buffer;
    std::size_t m_count = 0;
    std::wstring m_text;

private:
    void OnChar(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    void SendTyped(unsigned char byte);
    void ShowRendered();
    // Only a box on screen takes the focus, and never from another window that
    // takes typed text (a text field, a combo box, an in-place editor): keys
    // typed there must not go to the device.
    bool MayTakeFocus() const;

    // What the control shows now, to append only what is new.
    std::wstring m_shown;
};
