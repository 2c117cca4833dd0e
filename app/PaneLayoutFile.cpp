#include "app/PaneLayoutFile.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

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
    return doc.Load(path) && doc.GetRoot() != nullptr && doc.GetRoot()->GetName() == kRootName;
}
} // namespace

bool ReadPaneLayout(const wxString& path, const wxString& layoutName, wxString& perspective)
{
    wxXmlDocument doc;
    if (!LoadDocument(path, doc))
        return false;
    wxXmlNode* layout = FindLayout(doc.GetRoot(), layoutName);
    if (layout == nullptr)
        return false;
    perspective = layout->GetNodeContent().Strip(wxString::both);
    return !perspective.empty();
}

bool WritePaneLayout(const wxString& path, const wxString& layoutName, const wxString& perspective)
{
    wxXmlDocument doc;
    if (!LoadDocument(path, doc))
    {
        doc = wxXmlDocument();
        doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, kRootName));
    }
    wxXmlNode* root = doc.GetRoot();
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
