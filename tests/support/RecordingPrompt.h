#pragma once

// Records the message boxes that core code shows, for the life of the object.

#include "platform/MessagePrompt.h"

#include <string>
#include <vector>

class CRecordingPrompt : public IMessagePrompt
{
public:
    CRecordingPrompt() : m_previous(SetMessagePrompt(this)) {}
    ~CRecordingPrompt() override { SetMessagePrompt(m_previous); }
    CRecordingPrompt(const CRecordingPrompt&) = delete;
    CRecordingPrompt& operator=(const CRecordingPrompt&) = delete;

    void ShowMessage(const std::wstring& text) override { m_messages.push_back(text); }

    std::vector<std::wstring> m_messages;

private:
    IMessagePrompt* m_previous;
};
