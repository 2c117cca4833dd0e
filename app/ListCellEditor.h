#pragma once

// The in-place editors of the function list: an edit box over the cell for the
// name, the data and the description, a drop-down list for the action and the
// parameter count. Each is a child of the page's row area, lies within its
// cell, commits at most once and destroys itself when it closes.

#include "app/DropDownList.h"
#include "app/FunctionCommands.h"

#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

class CListFrame;

// What an editor edits: the function by name, ID and kind in the model at a path,
// never a row, which a refill may give to another function.
struct CListEditTarget
{
    CModelPath m_model;
    CFunctionKey m_function;
    int m_column = -1;
    int m_page = 0;
};

class CListCellEditor
{
public:
    CListCellEditor(CListFrame* listFrame, CListEditTarget target);
    virtual ~CListCellEditor();
    CListCellEditor(const CListCellEditor&) = delete;
    CListCellEditor& operator=(const CListCellEditor&) = delete;

    // The list frame is going: the editor reports to it no more.
    void Detach() { m_pListFrame = nullptr; }
    const CListEditTarget& Target() const { return m_target; }
    virtual wxWindow& Window() = 0;
    // Ends the edit as a click elsewhere would: an edit box commits its text, a
    // drop-down list closes without a choice. The list takes the focus.
    virtual void EndEdit();

    bool m_bCommitted = false;
    bool m_bCancelled = false;

protected:
    // Enter and Esc go to OnEnter and OnEscape; every other key goes on to the
    // control. Delete, Backspace and every Ctrl key never reach the frame's shortcuts.
    void OnCharHook(wxKeyEvent& event);
    virtual void OnEnter() = 0;
    virtual void OnEscape();
    // Gives the focus back to the list.
    void FocusList();
    // Hides the editor, tells the list frame, and destroys the window once the
    // events under way are done.
    void CloseEditor();

    CListFrame* m_pListFrame;
    CListEditTarget m_target;
    bool m_bClosing = false;
};

class CMyEditBox : public wxTextCtrl, public CListCellEditor
{
public:
    CMyEditBox(CListFrame* listFrame, CListEditTarget target, const std::wstring& text);
    bool Create(wxWindow* parent, const wxRect& rect);
    wxWindow& Window() override { return *this; }

    std::wstring m_text;

    void EndEdit() override { OnEnter(); }

private:
    void OnEnter() override;
    void OnKillFocus(wxFocusEvent& event);
};

// Drawn by the toolkit's generic code (CDropDownList), so that it can be as low as a row.
// A click on an item and Enter in the open list close it with a choice, which
// commits once; Esc and a click elsewhere close it without one.
class CMyCombobox : public CDropDownList, public CListCellEditor
{
public:
    CMyCombobox(CListFrame* listFrame, CListEditTarget target, std::vector<std::wstring> items);
    ~CMyCombobox() override;
    // Creates the box with item selection selected (none when -1) and drops it down.
    bool Create(wxWindow* parent, const wxRect& rect, int selection);
    wxWindow& Window() override { return *this; }
    void EndEdit() override;

    std::vector<std::wstring> m_items;

private:
    // Enter with the list open goes to the list, which closes with its
    // highlighted item as the choice; other keys go to OnCharHook.
    void OnKeyHook(wxKeyEvent& event);
    void OnEnter() override;
    void OnEscape() override;
    void Commit();
    // Closes the drop-down list while the whole box is there to draw and measure it.
    void CloseList();
    // Runs action once the events under way and those they queue are done: the
    // drop-down list queues the choice it closes with after its close.
    void AfterQueuedEvents(const std::function<void()>& action);
    void OnChoice(wxCommandEvent& event);
    void OnCloseUp(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    bool m_bDroppedDown = false;
};
