#pragma once

// How the library fills a combo box without knowing the toolkit. The wx adapter
// lives in app/; core tests use a recording fake. User-interface thread only.

#include <string>

class IComboSink
{
public:
    virtual ~IComboSink() = default;
    // Appends text (the box's own sort style decides where it goes); returns its index, -1 on failure.
    virtual int AppendString(const std::wstring& text) = 0;
    // Item data is the library object behind the entry (not owned by the box).
    virtual void SetItemData(int index, void* data) = 0;
};

// Does nothing; a fake derives from it and overrides only what it checks.
class CNullComboSink : public IComboSink
{
public:
    int AppendString(const std::wstring&) override { return -1; }
    void SetItemData(int, void*) override {}
};
