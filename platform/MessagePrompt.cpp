/*
 * Holds one process-wide prompt pointer that starts at a silent prompt, so ShowMessage always has
 * a target; installing null puts the silent prompt back.
 */
#include "platform/MessagePrompt.h"

namespace
{
class CSilentPrompt : public IMessagePrompt
{
public:
    void ShowMessage(const std::wstring&) override {}
};

CSilentPrompt g_silentPrompt;
IMessagePrompt* g_prompt = &g_silentPrompt;
} // namespace

IMessagePrompt& CurrentMessagePrompt()
{
    return *g_prompt;
}

IMessagePrompt* SetMessagePrompt(IMessagePrompt* prompt)
{
    // The silent prompt is reported as nullptr, so handing the returned value back to
    // SetMessagePrompt restores it.
    IMessagePrompt* old = g_prompt == &g_silentPrompt ? nullptr : g_prompt;
    g_prompt = prompt != nullptr ? prompt : &g_silentPrompt;
    return old;
}

void ShowMessage(const std::wstring& text)
{
    g_prompt->ShowMessage(text);
}
