#pragma once

// The 13 header images (16 x 16) of the function list's pages: 1 and 2 the
// check-all box, 3 to 7 the action column's sort marks, 8 to 11 the name
// column's; 0 and 12 are blank.

#include <wx/imaglist.h>

constexpr int LIST_HEADER_IMAGE_COUNT = 13;

// Fills images (emptied first) with the 13 images.
void BuildListHeaderImages(wxImageList& images);
