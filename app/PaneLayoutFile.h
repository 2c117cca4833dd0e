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
