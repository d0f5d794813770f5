// CDocTemplate: one document type — its strings, its document, frame and view
// classes, and the shared menu and icon of its windows. It creates documents
// and the windows that show them, and keeps the list of open documents.
//
// CMultiDocTemplate (multidoctemplate.h) is the kind for many documents at once.
//
// A program picks a template kind and hands it its document, frame and view
// classes; it overrides nothing here. The virtuals are the layer's own: the
// document manager and the application call them, and a template kind
// implements OpenDocumentFile and SetDefaultTitle.
#pragma once

#include "platform/core/cmdtarget.h"

#include <memory>
#include <string>
#include <vector>

class CDocument;
class CFrameWnd;
class CMenu;

class CDocTemplate : public CCmdTarget {
public:
    enum DocStringIndex {
        windowTitle,      // initial caption of a document window
        docName,          // stem of the default titles (the stem then 1, 2, ...)
        fileNewName,      // name in the choice of type at File New
        filterName,       // entry in the file dialogs' type list
        filterExt,        // default extension
        regFileTypeId,    // identifier for the system shell
        regFileTypeName,  // display name for the system shell
    };
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    CDocTemplate(UINT idResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // The field `index` of the document string (resource idResource, fields
    // separated by newlines); false when it is missing or empty.
    bool GetDocString(std::string& out, DocStringIndex index) const;
    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }
    // The menu of the type's windows, built on first use.
    CMenu* GetSharedMenu();

    // --- The layer's own: documents -----------------------------------------------
    // Loads the document string.
    virtual void LoadTemplate();
    virtual CDocument* CreateNewDocument();
    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);
    // Opens `path`, or a new untitled document when it is null.
    virtual CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) = 0;
    virtual void SetDefaultTitle(CDocument* doc) = 0;
    // yesAlreadyOpen (with `match` set) when a document has this full path.
    virtual Confidence MatchDocType(const std::string& fullPath, CDocument*& match);
    virtual bool SaveAllModified();
    virtual void CloseAllDocuments(bool endSession);

    // --- The layer's own: windows -------------------------------------------------
    // A new document window on `doc`; `other` is the window it is made from
    // (Window > New Window), if any. Null when it cannot be created.
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    // Makes the first pane the active view, gives every view its initial
    // update and, when `makeVisible`, shows and activates the window.
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, bool makeVisible = true);

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::string m_strDocStrings;
    std::unique_ptr<CMenu> m_menuShared;
    std::vector<CDocument*> m_docList;
};
