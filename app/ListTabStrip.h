#pragma once

// The tab row of the function list: one tab per page, drawn by the strip itself
// so that a model with 256 outputs (257 tabs) costs no native widget per tab.
// Scroll buttons at the right end appear when the tabs do not fit.

#include <wx/control.h>

#include <functional>
#include <vector>

class CListTabStrip : public wxControl
{
public:
    CListTabStrip() = default;

    bool Create(wxWindow* parent, wxWindowID id);

    int GetTabCount() const { return static_cast<int>(m_labels.size()); }
    wxString GetTabText(int tab) const;
    void AppendTab(const wxString& label);
    // Removes the tabs from index first on; the selection moves into range.
    void RemoveTabsFrom(int first);
    // The selected tab, -1 when there are no tabs.
    int GetSelection() const { return m_selection; }
    // Selects a tab and scrolls it into view; no notification.
    void SetSelection(int tab);
    // The tab's rectangle in client coordinates; empty while it is scrolled out of view.
    wxRect GetTabRect(int tab) const;

    // Called when the user selects another tab, with its index.
    std::function<void(int)> m_onSelChanged;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    int TabWidth(int tab) const;
    // Width left to the tabs; less when the scroll buttons are shown.
    int TabAreaWidth() const;
    bool NeedsScrollButtons() const;
    wxRect ScrollButtonRect(bool forward) const;
    void ScrollTabs(int delta);
    void EnsureVisible(int tab);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    std::vector<wxString> m_labels;
    // Text widths measured when first needed; 0 = not measured yet.
    mutable std::vector<int> m_widths;
    int m_selection = -1;
    int m_firstVisible = 0;
};
