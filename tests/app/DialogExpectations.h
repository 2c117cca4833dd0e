#pragma once

// Expectations of modal dialogs for wxTEST_DIALOG beyond wx's own: a message box
// whose text is checked, the save prompt with each of its three answers, and code
// that must show no modal dialog at all.

#include "app/DialogIsSave.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <string>
#include <vector>

// A message box: its text must contain each of pieces (and its caption be caption, when given); answers id.
class CExpectMessage : public wxExpectModalBase<wxMessageDialog, CExpectMessage>
{
public:
    explicit CExpectMessage(std::vector<std::wstring> pieces, int id = wxID_OK, std::wstring caption = std::wstring())
        : m_pieces(std::move(pieces)), m_id(id), m_caption(std::move(caption))
    {
    }
    explicit CExpectMessage(std::wstring text, int id = wxID_OK, std::wstring caption = std::wstring())
        : CExpectMessage(std::vector<std::wstring>{std::move(text)}, id, std::move(caption))
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        const std::wstring shown = dialog->GetMessage().ToStdWstring();
        for (const std::wstring& piece : m_pieces)
            EXPECT_NE(shown.find(piece), std::wstring::npos) << "message: " << wxString(shown).utf8_str().data();
        if (!m_caption.empty())
        {
            EXPECT_EQ(dialog->GetTitle().ToStdWstring(), m_caption);
        }
        return m_id;
    }

private:
    std::vector<std::wstring> m_pieces;
    int m_id;
    std::wstring m_caption;
};

enum class SavePromptAnswer
{
    Save,
    None,
    Cancel,
};

// The save prompt, answered with a click on one of its buttons.
class CExpectSavePrompt : public wxExpectModalBase<CDialogIsSave, CExpectSavePrompt>
{
public:
    explicit CExpectSavePrompt(SavePromptAnswer answer) : m_answer(answer) {}

protected:
    int OnInvoked(CDialogIsSave* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), wxT("Library was not Saved!"));
        if (m_answer == SavePromptAnswer::None)
            dialog->m_bNone = 1;
        return m_answer == SavePromptAnswer::Cancel ? wxID_CANCEL : wxID_OK;
    }

private:
    SavePromptAnswer m_answer;
};

// Fails the test for any modal dialog and closes it at once with Cancel, so that the run goes on.
class CNoDialogHook : public wxTestingModalHook
{
public:
    CNoDialogHook(const char* file, int line, const char* function) : wxTestingModalHook(file, line, function) {}

protected:
    int Enter(wxDialog* dialog) override
    {
        const int result = wxTestingModalHook::Enter(dialog);
        return result == wxID_NONE ? wxID_CANCEL : result;
    }
};

#define EXPECT_NO_DIALOG(code)                                                                                      \
    do                                                                                                             \
    {                                                                                                              \
        CNoDialogHook noDialogHook(__FILE__, __LINE__, __func__);                                                  \
        code;                                                                                                      \
    } while (0)
