// CDocument: the data a document window shows, with its title, path, modified
// flag and the list of views attached to it. A document deletes itself when
// its last view is detached (while its auto-delete flag is set).
//
// Functions you may override: OnNewDocument, Serialize, DeleteContents.
#pragma once

#include "platform/core/cmdtarget.h"

#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    // --- Functions you may override ---------------------------------------
    // A new, empty document: clears the contents, path and modified flag.
    virtual bool OnNewDocument();
    virtual void Serialize(CArchive& ar);
    virtual void DeleteContents();

    // --- Views ----------------------------------------------------------------
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // Numbers the document's windows and sets their captions.
    void UpdateFrameCounts();

    // --- Title, path, flags -----------------------------------------------------
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetPathName() const { return m_strPathName; }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    bool m_bAutoDelete = true;

    // --- Commands -----------------------------------------------------------------
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    // Saves to `path`, or asks for a name first when `path` is null; with
    // `replace` the document takes the new path. False when cancelled or failed.
    bool DoSave(const char* path, bool replace = true);
    // Save: to the document's file while it exists and may be written, else as Save As.
    bool DoFileSave();

    // --- The layer's own: to call, not to override -----------------------------
    // Reads the file at `path` (a full path); reports failures to the user.
    virtual bool OnOpenDocument(const char* path);
    // Writes the document to `path`; reports failures to the user.
    virtual bool OnSaveDocument(const char* path);
    // Destroys every window showing the document, then deletes it.
    virtual void OnCloseDocument();
    // True at once when the document is not modified; asks otherwise.
    virtual bool SaveModified();
    // Whether `frame` may close: asks to save when it is the document's last window.
    virtual bool CanCloseFrame(CFrameWnd* frame);
    virtual void SetTitle(std::string_view title);
    // Stores the full path, takes the file's title and enters the path in the
    // recent-file list.
    virtual void SetPathName(const char* path, bool addToMRU = true);

private:
    friend class CDocTemplate;  // attaches and detaches documents
    CDocTemplate* m_pDocTemplate = nullptr;
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    std::vector<CView*> m_viewList;
};
