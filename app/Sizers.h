#pragma once

// Layout helpers for windows whose controls must show whole at any size.
// CFlowSizer runs its blocks left to right in lines: each line starts a row of
// its own and wraps onto further rows where the next block does not fit the
// wrap width. CStackSizer holds windows that take turns in one place.

#include <wx/sizer.h>
#include <wx/window.h>

#include <climits>
#include <vector>

class CFlowSizer : public wxSizer
{
public:
    // gap: the room between blocks and rows and around them all.
    explicit CFlowSizer(int gap);

    // The next block added starts a new line.
    void BreakLine();
    // The width within which the blocks flow; unlimited at first, which puts
    // every line on one row.
    void SetWrapWidth(int width);

    // The size the blocks take when they flow within width; never narrower
    // than the widest block with the gaps around it.
    wxSize SizeForWidth(int width);

    // The size at the wrap width.
    wxSize CalcMin() override;
    // Flows the blocks within the wrap width. A block added with wxEXPAND
    // takes the height of its row; the others are centred in it.
    void RepositionChildren(const wxSize& minSize) override;

private:
    // The blocks' rectangles for width, relative to the sizer; the size they take.
    wxSize Arrange(int width, std::vector<wxRect>* rects) const;

    int m_gap;
    int m_wrapWidth = INT_MAX;
    // Indexes of the blocks that begin a line.
    std::vector<std::size_t> m_lineStarts;
};

class CStackSizer : public wxSizer
{
public:
    // As large as the largest item, shown or not.
    wxSize CalcMin() override;
    // Every item at its own minimum, centred vertically.
    void RepositionChildren(const wxSize& minSize) override;
};

// Gives control at least the room the designed dialog gave it, in dialog
// units, and never less than its best size, so that its text shows whole.
void GiveRoom(wxWindow& control, const wxSize& units);
