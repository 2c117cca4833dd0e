#pragma once

// The dialogs that ask for a function's parameters before a test: one to four
// text fields, OK refused while any field is empty. The caller presets the
// m_param members, runs ShowModal and reads them back on wxID_OK.

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <array>
#include <string>

class CDialogParam : public wxDialog
{
public:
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
    CDialogParam(wxWindow* parent, int count, const wchar_t* caption, int widthUnits, const wchar_t* message);

private:
    void TakeFields();

    const int m_count;
    const wchar_t* const m_message;
};

class CDialogParam1 : public CDialogParam
{
public:
    explicit CDialogParam1(wxWindow* parent);
};

class CDialogParam2 : public CDialogParam
{
public:
    explicit CDialogParam2(wxWindow* parent);
};

class CDialogParam3 : public CDialogParam
{
public:
    explicit CDialogParam3(wxWindow* parent);
};

class CDialogParam4 : public CDialogParam
{
public:
    explicit CDialogParam4(wxWindow* parent);
};
