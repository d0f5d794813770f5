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
    // The "Open" dialog, then OpenDocumentFile through the application.
    void OnFileOpen();
    // Opens `name` (surrounding double quotes stripped, made a full path); an
    // already open document has its window activated instead. Null when no
    // document results.
    CDocument* OpenDocumentFile(const char* name);

    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};
