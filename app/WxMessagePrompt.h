#pragma once

// The message prompt of the running program: an OK-only message box over the
// main window, titled with the program's name.

#include "platform/MessagePrompt.h"

class CWxMessagePrompt : public IMessagePrompt
{
public:
    void ShowMessage(const std::wstring& text) override;
};
