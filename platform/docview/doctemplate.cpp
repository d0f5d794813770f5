#include "platform/docview/doctemplate.h"

#include "platform/application/winapp.h"
#include "platform/core/resourceset.h"
#include "platform/core/stdids.h"
#include "platform/docview/document.h"
#include "platform/menus/menu.h"
#include "platform/windows/createcontext.h"
#include "platform/windows/framewnd.h"

CDocTemplate::CDocTemplate(UINT idResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(idResource), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents are not owned here. They only lose their back pointer, so their own destructors
    // skip RemoveDocument.
    for (CDocument* doc : m_docList)
        doc->m_pDocTemplate = nullptr;
}

const CRuntimeClass CDocTemplate::runtimeClass = CRuntimeClass::Typed<CDocTemplate, CCmdTarget>("CDocTemplate");

bool CDocTemplate::GetDocString(std::string& out, DocStringIndex index) const
{
    out.clear();
    std::size_t start = 0;
    // Skips `index` newlines. With "Doc\nDocument\n", index docName (1) starts after the first
    // newline and yields "Document". Running out of newlines first gives false.
    for (int field = 0; field < index; ++field) {
        start = m_strDocStrings.find('\n', start);
        if (start == std::string::npos)
            return false;
        ++start;
    }
    // When no newline follows, find returns npos and the length runs to the end of the string.
    out = m_strDocStrings.substr(start, m_strDocStrings.find('\n', start) - start);
    return !out.empty();
}

void CDocTemplate::LoadTemplate()
{
    // A missing resource leaves the document string empty, so every GetDocString then returns
    // false.
    m_strDocStrings = AfxLoadString(m_nIDResource).value_or(std::string());
}

CMenu* CDocTemplate::GetSharedMenu()
{
    // The document windows share one menu, shown in the main window's bar
    // while one of them is active; built once the main window exists.
    if (m_menuShared)
        return m_menuShared.get();
    if (auto* mainFrame = AfxDynamicDowncast<CFrameWnd>(AfxGetMainWnd())) {
        auto menu = std::make_unique<CMenu>();
        // A menu that fails to load is dropped and m_menuShared stays empty, so the next call
        // tries again.
        if (menu->LoadMenu(m_nIDResource, mainFrame->MenuCallbacks(menu.get())))
            m_menuShared = std::move(menu);
    }
    return m_menuShared.get();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    // An object whose class is not a document is deleted rather than kept.
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

void CDocTemplate::AddDocument(CDocument* doc)
{
    m_docList.push_back(doc);
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    std::erase(m_docList, doc);
    doc->m_pDocTemplate = nullptr;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const std::string& fullPath, CDocument*& match)
{
    match = nullptr;
    for (CDocument* doc : m_docList) {
        // Linux file systems tell letter case apart: paths compare exactly.
        if (doc->GetPathName() == fullPath) {
            match = doc;
            return yesAlreadyOpen;
        }
    }
    // Every file is a document of this type.
    return yesAttemptNative;
}

bool CDocTemplate::SaveAllModified()
{
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* doc : docs) {
        if (!doc->SaveModified())
            return false;
    }
    return true;
}

void CDocTemplate::CloseAllDocuments(bool)
{
    // Each OnCloseDocument may delete its document, whose destructor erases it from m_docList.
    // Looping over a copy keeps the iteration valid.
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* doc : docs)
        doc->OnCloseDocument();
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other)
{
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = other;

    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, AfxGetMainWnd(), &context)) {
        // The window never came to be, so the frame did not delete itself.
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, bool makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}
