// CMultiDocTemplate: a document type with any number of documents open, each
// in its own MDI document windows. New documents are titled from the type's
// name and an untitled counter: Doc1, Doc2, ...
#pragma once

#include "platform/docview/doctemplate.h"

class CMultiDocTemplate : public CDocTemplate {
public:
    CMultiDocTemplate(UINT idResource, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                      const CRuntimeClass* viewClass);
    ~CMultiDocTemplate() override;

    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }

    // --- The layer's own, fixed here ------------------------------------------------
    CDocument* OpenDocumentFile(const char* path, bool makeVisible = true) final;
    void SetDefaultTitle(CDocument* doc) final;

    // Goes up only after a new document's OnNewDocument succeeded; never down.
    UINT m_nUntitledCount = 0;
};
