/*
 * Opens documents for a type that allows many at once. It creates the document and then its frame,
 * initialises the document as new or loads its file, and finally shows the window. An untitled
 * document is named from the type's name and the untitled counter plus one.
 */
#include "platform/docview/multidoctemplate.h"

#include "platform/application/winapp.h"
#include "platform/core/platformstrings.h"
#include "platform/dialogs/messagebox.h"
#include "platform/docview/document.h"
#include "platform/windows/framewnd.h"

CMultiDocTemplate::CMultiDocTemplate(UINT idResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                                     const CRuntimeClass* viewClass)
    : CDocTemplate(idResource, docClass, frameClass, viewClass)
{
}

CMultiDocTemplate::~CMultiDocTemplate() = default;

const CRuntimeClass CMultiDocTemplate::runtimeClass =
    CRuntimeClass::Typed<CMultiDocTemplate, CDocTemplate>("CMultiDocTemplate");

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* path, bool makeVisible)
{
    // 1. The document, then its window; the document must survive a window
    //    that fails half-way.
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox(AfxGetMainWnd(), AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    const bool autoDelete = doc->m_bAutoDelete;
    // Cleared so that a frame failing part-way, and detaching the views it made, cannot close and
    // delete the document before the check below.
    doc->m_bAutoDelete = false;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox(AfxGetMainWnd(), AFX_IDP_FAILED_TO_CREATE_DOC);
        delete doc;
        return nullptr;
    }

    // 2. A new document takes the next default title; an opened one its file's.
    if (!path) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            // Destroying the frame detaches its views. With auto-delete restored, the last detach
            // closes and deletes the document.
            frame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(path)) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(path);
    }

    // 3. Shown like any new window.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc)
{
    std::string name;
    if (!GetDocString(name, docName))
        name = "Untitled";
    // With docName "Doc" and a count of 0, the title is Doc1. The count rises only after
    // OnNewDocument succeeds, so a failed new document leaves its number for the next one.
    doc->SetTitle(name + std::to_string(m_nUntitledCount + 1));
}
