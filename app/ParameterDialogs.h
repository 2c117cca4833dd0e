#pragma once

// The dialogs that ask for a function's parameters before a test: one to four
// text fields, OK refused while any field is empty. The caller presets the
// m_param members, runs ShowModal and reads them back on wxID_OK.

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <array>
#include <memory>
#include <string>

class CDialogParam : public wxDialog
{
public:
    // The dialog of count parameters (CDialogParam1 to CDialogParam4); null for
    // any other count.
    static std::unique_ptr<CDialogParam> ForCount(wxWindow* parent, int count);

    // Fills the fields from the members, then runs the dialog.
    int ShowModal() override;
    // The fields into the members; closes with wxID_OK when every one holds
    // text (a blank counts), else shows the dialog's message and stays open.
    void OnOK();

    // The parameter members in order; only the first Count() are used.
    std::wstring& Param(int index);
    int Count() const { return m_count; }

    std::wstring m_param1;
    std::wstring m_param2;
    std::wstring m_param3;
    std::wstring m_param4;
    std::array<wxTextCtrl, 4> m_edits;

protected:
    // count fields (1 to 4) under the caption of that count.
    CDialogParam(wxWindow* parent, int count);

private:
    void TakeFields();

    const int m_count;
    const wchar_t* const m_message;
};

template <int N>
class CDialogParamN : public CDialogParam
{
    static_assert(N >= 1 && N <= 4, "one to four parameters");

public:
    explicit CDialogParamN(wxWindow* parent) : CDialogParam(parent, N) {}
};

using CDialogParam1 = CDialogParamN<1>;
using CDialogParam2 = CDialogParamN<2>;
using CDialogParam3 = CDialogParamN<3>;
using CDialogParam4 = CDialogParamN<4>;
