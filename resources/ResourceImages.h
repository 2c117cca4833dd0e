#pragma once

// The program's images, drawn in code at the resource numbers of ResourceIds.h.
// Strips hold several images side by side; an index picks one.

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

// Image index of strip resourceId at the strip's own size (32 x 32 for the
// ribbon groups, 16 x 16 otherwise); an invalid bitmap for an unknown resource or index.
wxBitmap ResourceImage(int resourceId, int index);

// Number of images in strip resourceId (0 when unknown).
int ResourceImageCount(int resourceId);

// Icon 128 at 16, 32 and 48 pixels.
wxIconBundle ProgramIcons();
