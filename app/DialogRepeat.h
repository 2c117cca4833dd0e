#pragma once

// "Function Properties": all settings of one function at once. Works on a copy
// of the function that the caller made and owns: OK writes the new values into
// it and sets m_bChanged when any differs; the caller turns a changed copy into
// an undo record.

#include "app/DropDownList.h"
#include "library/LibraryKeyData.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>

class CDialogRepeat : public wxDialog
{
public:
    explicit CDialogRepeat(wxWindow* parent);

    // Takes the function's values; the data in m_dataFormat (set that first).
    void SetFunction(CLibraryKeyData* function);

    CDropDownList m_wndParamCount;
    int m_bChanged = 0;
    CLibraryKeyData* m_pFunction = nullptr;
    std::wstring m_name;
    std::wstring m_data;
    int m_paramCount = 0;
    int m_repeat = 0;
    int m_minRepeat = 1;
    std::wstring m_dataFormat;
    double m_delay = 0.0;

    wxTextCtrl m_wndName;
    wxTextCtrl m_wndData;
    wxTextCtrl m_wndDelay;
    wxTextCtrl m_wndRepeat;
    wxTextCtrl m_wndMinRepeat;
    wxRadioButton m_wndDefault;
    wxRadioButton m_wndRepeatMode;
    wxRadioButton m_wndNoRepeat;
    wxCheckBox m_wndAscii;
    wxCheckBox m_wndHex;
    wxCheckBox m_wndDec;

private:
    // The fields into the members, in the order repeat, minimum repeat, name,
    // data, delay. A number field changed to anything but an unsigned count (1 or
    // more for the repeat) or 0 to 60 seconds is reported, gets the focus and ends
    // the exchange with false, its member unchanged.
    bool ExchangeFromControls();
    void FillControls();
    void SetRepeatEditable(bool editable);
    void ChangeFormat(const std::wstring& format);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnRepeatMode(wxCommandEvent& event);
    void OnDataChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
};
