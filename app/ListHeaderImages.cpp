/*
 * Draws the function list's header images into a wxImageList. Image paints one 16 x 16 bitmap per
 * index on a magenta background: a check box, a filled arrow on grey or green, or stacked letters,
 * chosen by index pairs. It then masks the magenta away so only the drawing shows.
 * BuildListHeaderImages adds the images in index order, so an image's position in the list is the
 * index Image was given.
 */
#include "app/ListHeaderImages.h"

#include <wx/dcmemory.h>

namespace
{
// The background every bitmap is cleared to; the mask made from it turns these pixels transparent,
// so no drawing may use this colour.
const wxColour kMagenta(255, 0, 255);
const wxColour kInk(40, 40, 40);
const wxColour kFaded(150, 150, 150);
const wxColour kGrey(200, 200, 200);
const wxColour kGreen(70, 170, 80);

void DrawCheckBox(wxDC& dc, bool checked)
{
    dc.SetPen(wxPen(kInk));
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(2, 2, 12, 12);
    // An unchecked box is only the white square with its outline; the tick is two strokes forming
    // a V.
    if (!checked)
        return;
    dc.SetPen(wxPen(kInk, 2));
    dc.DrawLine(4, 8, 7, 11);
    dc.DrawLine(7, 11, 12, 5);
}

void DrawArrow(wxDC& dc, bool down, const wxColour& back)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(1, 1, 14, 14);
    // Both triangles span x 3 to 12; the down one has its tip at y 11, the up one at y 5.
    const wxPoint downArrow[3] = {wxPoint(3, 5), wxPoint(12, 5), wxPoint(8, 11)};
    const wxPoint upArrow[3] = {wxPoint(3, 11), wxPoint(12, 11), wxPoint(8, 5)};
    dc.SetBrush(wxBrush(kInk));
    dc.DrawPolygon(3, down ? downArrow : upArrow);
}

// "A" over "Z" (or "Z" over "A") with a small arrow beside the letters.
void DrawLetters(wxDC& dc, bool ascending, bool faded, bool grey)
{
    if (grey)
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kGrey));
        dc.DrawRectangle(1, 1, 14, 14);
    }
    const wxColour ink = faded ? kFaded : kInk;
    wxFont font(wxFontInfo(5).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetFont(font);
    dc.SetTextForeground(ink);
    dc.DrawText(ascending ? wxT("A") : wxT("Z"), 2, 0);
    dc.DrawText(ascending ? wxT("Z") : wxT("A"), 2, 7);
    dc.SetPen(wxPen(ink));
    dc.DrawLine(12, 2, 12, 13);
    dc.DrawLine(10, 11, 12, 13);
    dc.DrawLine(14, 11, 12, 13);
}

wxBitmap Image(int index)
{
    wxBitmap bitmap(16, 16, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(kMagenta));
        dc.Clear();
        // In the check pair the second index is the checked box; in the other pairs the first is
        // the downward arrow or ascending letters. Example: index 7 gives an upward arrow on
        // green, index 9 descending faded letters.
        switch (index)
        {
        case 1:
        case 2:
            DrawCheckBox(dc, index == 2);
            break;
        case 4:
        case 5:
            DrawArrow(dc, index == 4, kGrey);
            break;
        case 6:
        case 7:
            DrawArrow(dc, index == 6, kGreen);
            break;
        case 8:
        case 9:
            DrawLetters(dc, index == 8, true, false);
            break;
        case 10:
        case 11:
            DrawLetters(dc, index == 10, false, true);
            break;
        // Indices with no case, 0, 3 and 12 among them, stay all magenta and so are wholly
        // transparent.
        default:
            break;
        }
    }
    bitmap.SetMask(new wxMask(bitmap, kMagenta));
    return bitmap;
}
} // namespace

void BuildListHeaderImages(wxImageList& images)
{
    // The true argument gives each image a mask; the last argument is only an initial capacity.
    images.Create(16, 16, true, LIST_HEADER_IMAGE_COUNT);
    for (int index = 0; index < LIST_HEADER_IMAGE_COUNT; ++index)
        images.Add(Image(index));
}
