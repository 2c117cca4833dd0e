/*
 * Reads, writes and checks the pane manager's saved arrangements in an XML file with one element
 * per named layout. Reading and writing both go through LoadDocument. IsPaneLayoutInRange splits a
 * perspective at unescaped '|' into pane texts and dock sizes, splits each again at ';' or ',',
 * and rejects the whole string at the first unknown key or out-of-range number.
 */
#include "app/PaneLayoutFile.h"

#include <wx/aui/framemanager.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <vector>

namespace
{
const wxString kRootName = wxT("DockingPaneLayouts");

wxXmlNode* FindLayout(wxXmlNode* root, const wxString& layoutName)
{
    for (wxXmlNode* child = root->GetChildren(); child != nullptr; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == layoutName)
            return child;
    return nullptr;
}

bool LoadDocument(const wxString& path, wxXmlDocument& doc)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet; // a damaged file is answered with the default layout, not a log window
    // A file that parses but has another root name counts as absent, so a read fails and a write
    // replaces it.
    return doc.Load(path) && doc.GetRoot() != nullptr && doc.GetRoot()->GetName() == kRootName;
}
constexpr long kMaxIndex = 99;
constexpr long kMaxSize = 100000;

// text cut at every separator that no backslash escapes.
std::vector<wxString> SplitUnescaped(const wxString& text, wxUniChar separator)
{
    // Starting with one empty part means empty text yields one empty string, so the result is
    // never empty. An escaped character stays in its part with its backslash: "a\|b|c" split at
    // '|' gives "a\|b" and "c".
    std::vector<wxString> parts(1);
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        if (*it == wxUniChar('\\') && it + 1 != text.end())
        {
            parts.back() += *it;
            parts.back() += *++it;
        }
        else if (*it == separator)
            parts.emplace_back();
        else
            parts.back() += *it;
    }
    return parts;
}

bool NumberIn(const wxString& text, long low, long high)
{
    long value = 0;
    return text.ToLong(&value) && value >= low && value <= high;
}

// One pane's "key=value;..." text.
bool IsPaneInRange(const wxString& pane, const wxString& centreName)
{
    wxString name;
    // -1 matches no dock direction, so a pane text without "dir" is rejected.
    long direction = -1;
    for (const wxString& field : SplitUnescaped(pane, wxUniChar(';')))
    {
        if (field.empty())
            continue;
        // A field without '=' has itself as key and an empty value.
        const wxString key = field.BeforeFirst(wxUniChar('='));
        const wxString value = field.AfterFirst(wxUniChar('='));
        if (key == wxT("name"))
            name = value;
        else if (key == wxT("caption"))
            continue;
        else if (key == wxT("state"))
        {
            unsigned long state = 0;
            if (!value.ToULong(&state) || (state & wxAuiPaneInfo::optionMaximized) != 0)
                return false;
        }
        else if (key == wxT("dir"))
        {
            if (!value.ToLong(&direction))
                return false;
        }
        else if (key == wxT("layer") || key == wxT("row") || key == wxT("pos"))
        {
            if (!NumberIn(value, 0, kMaxIndex))
                return false;
        }
        else if (key == wxT("prop"))
        {
            if (!NumberIn(value, 0, 100 * kMaxSize))
                return false;
        }
        else if (key == wxT("floatx") || key == wxT("floaty"))
        {
            if (!NumberIn(value, -kMaxSize, kMaxSize))
                return false;
        }
        else if (key == wxT("bestw") || key == wxT("besth") || key == wxT("minw") || key == wxT("minh") ||
                 key == wxT("maxw") || key == wxT("maxh") || key == wxT("floatw") || key == wxT("floath"))
        {
            if (!NumberIn(value, -1, kMaxSize))
                return false;
        }
        else
            return false;
    }
    // Decided after all fields, since "name" and "dir" may come in any order: the pane named
    // centreName must be in the centre, every other pane in one of the four outer docks.
    if (name == centreName)
        return direction == wxAUI_DOCK_CENTER;
    return direction >= wxAUI_DOCK_TOP && direction <= wxAUI_DOCK_LEFT;
}

// "dock_size(direction,layer,row)=size".
bool IsDockSizeInRange(const wxString& part)
{
    // For "dock_size(5,0,0)=300" inside is "5,0,0": direction 5, layer 0, row 0 and size 300 all
    // lie in range, so the part passes. A missing '(' leaves one number and fails the count of
    // three.
    const wxString inside = part.AfterFirst(wxUniChar('(')).BeforeFirst(wxUniChar(')'));
    const std::vector<wxString> numbers = SplitUnescaped(inside, wxUniChar(','));
    return part.StartsWith(wxT("dock_size(")) && part.Contains(wxT(")=")) && numbers.size() == 3 &&
           NumberIn(numbers[0], wxAUI_DOCK_TOP, wxAUI_DOCK_CENTER) && NumberIn(numbers[1], 0, kMaxIndex) &&
           NumberIn(numbers[2], 0, kMaxIndex) && NumberIn(part.AfterFirst(wxUniChar('=')), 0, kMaxSize);
}
} // namespace

bool IsPaneLayoutInRange(const wxString& perspective, const wxString& centreName)
{
    const std::vector<wxString> parts = SplitUnescaped(perspective, wxUniChar('|'));
    if (parts.front() != wxT("layout2"))
        return false;
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        const wxString& part = parts[i];
        // Skips empty parts, such as the one after a trailing '|'.
        if (part.empty())
            continue;
        if (part.StartsWith(wxT("dock_size(")) ? !IsDockSizeInRange(part) : !IsPaneInRange(part, centreName))
            return false;
    }
    return true;
}

bool ReadPaneLayout(const wxString& path, const wxString& layoutName, wxString& perspective)
{
    wxXmlDocument doc;
    if (!LoadDocument(path, doc))
        return false;
    wxXmlNode* layout = FindLayout(doc.GetRoot(), layoutName);
    if (layout == nullptr)
        return false;
    perspective = layout->GetNodeContent().Strip(wxString::both);
    // A layout whose text is empty counts as missing.
    return !perspective.empty();
}

bool WritePaneLayout(const wxString& path, const wxString& layoutName, const wxString& perspective)
{
    wxXmlDocument doc;
    if (!LoadDocument(path, doc))
    {
        // A missing, damaged or foreign file is replaced by a fresh document, losing what it held.
        doc = wxXmlDocument();
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, kRootName));
    }
    wxXmlNode* root = doc.GetRoot();
    // Removing the old element first keeps one layout per name; the new one is appended after the
    // others.
    if (wxXmlNode* old = FindLayout(root, layoutName))
    {
        root->RemoveChild(old);
        delete old;
    }
    auto* layout = new wxXmlNode(root, wxXML_ELEMENT_NODE, layoutName);
    new wxXmlNode(layout, wxXML_TEXT_NODE, wxString(), perspective);
    wxLogNull quiet;
    return doc.Save(path, 1);
}
