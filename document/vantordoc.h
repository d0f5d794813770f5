// CVantorDoc: Vantor's one document type. It holds nothing: a new document is
// empty, Save writes a file of length zero, and any file opens as an empty
// document.
#pragma once

#include "platform/docview/document.h"

class CVantorDoc : public CDocument {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    static const CMessageMap messageMap;
    const CMessageMap* GetMessageMap() const override { return &messageMap; }

    void Serialize(CArchive& ar) override;
    bool OnNewDocument() override;
};
