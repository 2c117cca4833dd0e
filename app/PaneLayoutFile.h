#pragma once

// The layout file: an XML document whose root "DockingPaneLayouts" holds one
// element per named layout, whose text is the pane manager's perspective.

#include <wx/string.h>

// The perspective of layoutName in the file at path; false when the file is
// missing, not XML, has another root or lacks the layout.
bool ReadPaneLayout(const wxString& path, const wxString& layoutName, wxString& perspective);

// Writes the file with layoutName holding perspective, keeping the file's other
// layouts; false when it cannot be written.
bool WritePaneLayout(const wxString& path, const wxString& layoutName, const wxString& perspective);

// Whether perspective is one the pane manager lays out sensibly: the manager's
// own keys only, with numbers where it writes numbers; dock directions 1 to 4,
// and 5 (the centre) for the pane centreName alone; layers, rows and positions
// 0 to 99; sizes -1 (unset) or 0 to 100000; no maximized pane; dock sizes of
// directions 1 to 5 and 0 to 100000. Names are not checked.
bool IsPaneLayoutInRange(const wxString& perspective, const wxString& centreName);
