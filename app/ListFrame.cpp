#include "app/ListFrame.h"

#include <wx/sizer.h>

namespace
{
const wchar_t* const kColumnTitles[LIST_COLUMN_COUNT] = {
    L"Show", L"Action ID", L"Function Name", L"Function Data", L"N Param.", L"Repeat / Delay", L"Description"};
const wxListColumnFormat kColumnAlign[LIST_COLUMN_COUNT] = {wxLIST_FORMAT_LEFT,   wxLIST_FORMAT_LEFT,
                                                            wxLIST_FORMAT_LEFT,   wxLIST_FORMAT_LEFT,
                                                            wxLIST_FORMAT_CENTRE, wxLIST_FORMAT_CENTRE,
                                                            wxLIST_FORMAT_LEFT};
} // namespace

CListFrame::CListFrame() = default;

bool CListFrame::Create(wxWindow* parent, wxWindowID id)
{
    if (!wxPanel::Create(parent, id))
        return false;
    if (!m_wndTabControl.Create(this, 369))
        return false;
    m_firstPage = new wxListCtrl(&m_wndTabControl, 366, wxDefaultPosition, wxDefaultSize,
                                 wxLC_REPORT | wxLC_SINGLE_SEL);
    for (int column = 0; column < LIST_COLUMN_COUNT; ++column)
        m_firstPage->AppendColumn(kColumnTitles[column], kColumnAlign[column], m_columnWidths[column]);
    m_wndTabControl.AddPage(m_firstPage, wxT("Common/All"), true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(&m_wndTabControl, 1, wxEXPAND);
    SetSizer(sizer);
    return true;
}

void CListFrame::FillList(bool)
{
    if (m_pFrame == nullptr || m_firstPage == nullptr)
        return;
    m_firstPage->DeleteAllItems();
}

void CListFrame::ReadColumnWidths()
{
    if (m_firstPage == nullptr)
        return;
    for (int column = 0; column < LIST_COLUMN_COUNT; ++column)
        m_columnWidths[column] = m_firstPage->GetColumnWidth(column);
}

std::unique_ptr<CUndoRecord> CListFrame::CopySelectedFunction()
{
    return nullptr;
}

void CListFrame::DeleteSelectedFunction() {}

void CListFrame::PasteFunction(const CUndoRecord*) {}
