#pragma once

// How core code shows a message box without knowing the toolkit. The GUI
// installs a prompt that shows a modal box; tests install one that records.
// Called on the user-interface thread only.

#include <string>

class IMessagePrompt
{
public:
    virtual ~IMessagePrompt() = default;
    // An OK-only message box with a fixed text.
    virtual void ShowMessage(const std::wstring& text) = 0;
};

// The prompt in use; never null (a silent one until a prompt is installed).
IMessagePrompt& CurrentMessagePrompt();

// Installs prompt (not owned) and returns the one it replaces; nullptr restores the silent one.
IMessagePrompt* SetMessagePrompt(IMessagePrompt* prompt);

// Shorthand for CurrentMessagePrompt().ShowMessage(text).
void ShowMessage(const std::wstring& text);
