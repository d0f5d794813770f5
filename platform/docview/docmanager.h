// CDocManager: the application's registered document templates, and File New,
// File Open and opening by path on top of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager();
    ~CDocManager();

    // Takes ownership of the template and loads its resources.
    void AddDocTemplate(CDocTemplate* tmpl);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return m_templates; }

    // A new untitled document of the (one) registered type; nothing without one.
    void OnFileNew();
    // The "Open" dialog, then OpenDocumentFile through the application. The
    // dialog starts in the folder of the document last opened or saved in this
    // run, else (or when that folder is gone) in the working directory.
    void OnFileOpen();
    // A document took `fullPath`: it was opened from there or saved there.
    void SetLastDocumentPath(const std::string& fullPath) { m_lastDocumentPath = fullPath; }
    // Opens `name` (surrounding double quotes stripped, made a full path); an
    // already open document has its window activated instead. Null when no
    // document results.
    CDocument* OpenDocumentFile(const char* name);

    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::string m_lastDocumentPath;
};
