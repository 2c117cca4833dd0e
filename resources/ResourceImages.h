#pragma once

// The program's images, drawn in code at the resource numbers of ResourceIds.h.
// Strips hold several images side by side; an index picks one.

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/iconbndl.h>

// Image index of strip resourceId at the strip's own size (32 x 32 for the
// ribbon groups, 13 x 13 for the check boxes, 16 x 16 otherwise); an invalid bitmap for an unknown resource or index.
wxBitmap ResourceImage(int resourceId, int index);

// Number of images in strip resourceId (0 when unknown).
int ResourceImageCount(int resourceId);

// Cursor resource cursorId (the check cursors of the Import Explorer); the
// standard arrow for an unknown one.
wxCursor ResourceCursor(int cursorId);

// Icon 128 at 16, 32 and 48 pixels.
wxIconBundle ProgramIcons();
