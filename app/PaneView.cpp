/*
 * Builds a docking-pane view's window only when it is first needed. EnsureWindow makes the panel
 * hidden, binds sizing and calls OnCreate. OnCreate takes the content window from the virtual
 * CreateView and, when m_nToolBarId is not 0, fills the toolbar from the ToolBarButtons table.
 * OnSize then puts the toolbar across the top, as tall as the current width needs, and gives the
 * content window the rest. m_pView and m_wndToolBar carry the result of creation into every later
 * resize.
 */
#include "app/PaneView.h"

#include "resources/ResourceIds.h"
#include "resources/ResourceImages.h"

#include <vector>

namespace
{
// One toolbar entry. A command of 0 gives a separator, which has no tip and takes no image from
// the strip.
struct CToolButton
{
    int command; // 0 for a separator
    const wchar_t* tip;
};

// Toolbar resources: button command ids in order, with their tool tips; the images
// are the strip with the toolbar's number, one per button.
std::vector<CToolButton> ToolBarButtons(int id)
{
    // Images are counted over buttons only, so here Expand All, the sixth command, takes image 5
    // of the strip. An id that is not listed gives an empty list and a toolbar with no buttons.
    if (id == IDR_LIBEXP_TOOLBAR)
        return {{ID_LIBEXP_NEW_MODEL, L"New Model"},
                {ID_LIBEXP_PASTE, L"Paste"},
                {ID_LIBEXP_COPY, L"Copy"},
                {ID_LIBEXP_DOUBLE, L"Double"},
                {ID_LIBEXP_DELETE, L"Delete"},
                {0, nullptr},
                {ID_LIBEXP_EXPAND_ALL, L"Expand All"},
                {ID_LIBEXP_COLLAPSE_ALL, L"Collapse All"},
                {0, nullptr},
                {ID_LIBEXP_OPEN_IMPORT, L"Open Import Library"}};
    // The blank entry has a real command and an empty tip, so it still takes an image slot: image
    // 6, after Open Import Library at 5.
    if (id == IDR_IMPEXP_TOOLBAR)
        return {{ID_IMPEXP_CHECK_ALL, L"Check All"},
                {ID_IMPEXP_UNCHECK_ALL, L"Uncheck All"},
                {0, nullptr},
                {ID_IMPEXP_COPY, L"Copy"},
                {0, nullptr},
                {ID_IMPEXP_EXPAND_ALL, L"Expand All"},
                {ID_IMPEXP_COLLAPSE_ALL, L"Collapse All"},
                {0, nullptr},
                {ID_IMPEXP_OPEN_IMPORT, L"Open Import Library"},
                {ID_IMPEXP_BLANK, L""},
                {0, nullptr},
                {ID_IMPEXP_IMPORT, L"Import Checked"}};
    return {};
}
} // namespace

CPaneView* CPaneView::EnsureWindow(wxWindow* parent)
{
    // A second call finds the window and returns at once, so OnSize is never bound twice and the
    // children are never created again.
    if (GetHandle() != nullptr)
        return this;
    // On failure the view is returned without a window, so callers can tell by GetHandle.
    if (!Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN))
        return this;
    Hide();
    // Binding before the children exist is harmless, because OnSize checks each window's handle
    // before sizing it.
    Bind(wxEVT_SIZE, &CPaneView::OnSize, this);
    OnCreate();
    return this;
}

bool CPaneView::OnCreate()
{
    // CreateView is reached only from EnsureWindow and never from the constructor, so a subclass's
    // override runs here.
    m_pView = CreateView();
    // m_nToolBarId must be set before EnsureWindow runs, because changing it later builds no
    // toolbar.
    if (m_nToolBarId != 0)
        LoadToolBar();
    return true;
}

wxWindow* CPaneView::CreateView()
{
    if (!m_wndList.Create(this, 0, wxDefaultPosition, wxDefaultSize, wxLC_REPORT))
        return nullptr;
    return &m_wndList;
}

void CPaneView::LoadToolBar()
{
    if (!m_wndToolBar.Create(this, wxID_ANY))
        return;
    // The image index goes up only for real buttons, which keeps each one matched to its own image
    // in the strip.
    int image = 0;
    for (const CToolButton& button : ToolBarButtons(m_nToolBarId))
    {
        if (button.command == 0)
        {
            m_wndToolBar.AddSeparator();
            continue;
        }
        wxBitmap bitmap = ResourceImage(m_nToolBarId, image++);
        // A missing image still adds the button, drawn with a blank 16 by 16 bitmap.
        if (!bitmap.IsOk())
            bitmap = wxBitmap(16, 16);
        m_wndToolBar.AddTool(button.command, bitmap, wxString(button.tip));
    }
}

void CPaneView::OnSize(wxSizeEvent& event)
{
    // Skipping lets the toolkit's own size handling run as well.
    event.Skip();
    const wxSize client = GetClientSize();
    int h = 0;
    if (m_wndToolBar.GetHandle() != nullptr)
    {
        // The rows follow the width: a narrow pane stacks the buttons.
        h = m_wndToolBar.HeightForWidth(client.x);
        m_wndToolBar.SetSize(0, 0, client.x, h);
        m_wndToolBar.Refresh(false);
    }
    // The content starts below the toolbar and gets what height is left, never less than 0. For
    // example, a client 100 high under a toolbar 120 high gives the content height 0 at y 120.
    if (m_pView != nullptr && m_pView->GetHandle() != nullptr)
        m_pView->SetSize(0, h, client.x, std::max(0, client.y - h));
}
