#include "document/vantordoc.h"

#include "platform/docview/archive.h"

CVantorDoc::CVantorDoc() = default;
CVantorDoc::~CVantorDoc() = default;

const CRuntimeClass& CVantorDoc::GetThisClass()
{
    static const auto cls = CRuntimeClass::Creatable<CVantorDoc, CDocument>("CVantorDoc");
    return cls;
}

const CRuntimeClass* CVantorDoc::GetRuntimeClass() const
{
    return &GetThisClass();
}

const CMessageMap CVantorDoc::messageMap{&CDocument::messageMap, {}};

const CMessageMap* CVantorDoc::GetMessageMap() const
{
    return &messageMap;
}

void CVantorDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The document has no contents: nothing is written.
    } else {
        // Nor read.
    }
}

bool CVantorDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}
