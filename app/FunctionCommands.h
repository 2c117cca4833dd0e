#pragma once

// Steps shared by the function list and the Device Properties pane's function
// commands: finding a model again by its path, running a function edit as an
// undo record, and the Function Properties dialog on a copy of a function.

#include "library/LibraryKeyData.h"

#include <string>

class CMainFrame;
class CSLibrary;
class CSLibraryManager;
class wxString;
class wxWindow;

// Where a model sits in the library: brand, device type and model name. Editors
// keep it instead of a pointer and find the model again when they commit.
struct CModelPath
{
    static CModelPath Of(const CSLibrary& model);
    // The model at this path in library; null when there is none.
    CSLibrary* Find(const CSLibraryManager* library) const;

    bool m_hasBrand = false;
    bool m_hasType = false;
    std::wstring m_brand;
    std::wstring m_type;
    std::wstring m_model;
};

// Shows text in a message box with an OK button.
void ShowFunctionMessage(wxWindow* parent, const wxString& text);

// Replaces the function of model that function names by after through an undo
// record of the frame (function is taken by value: the edit renames the model's own string).
// A placeholder that becomes defined under the name of a defined function takes
// the unique variant of the name. A renamed function stays the current one. False
// when no record ran.
bool ExecuteFunctionEdit(CMainFrame& frame, CSLibrary& model, CFunctionKey function, const CLibraryKeyData& after);

// Runs the Function Properties dialog on a copy of the function that function
// names and records a change: the copy becomes a defined function not read from the
// file, and a new name follows the unique-name rule. True when a record ran.
bool RunFunctionProperties(CMainFrame& frame, CSLibrary& model, CFunctionKey function, wxWindow* parent);
