#include "document/vantordoc.h"

#include "platform/docview/archive.h"

const CRuntimeClass CVantorDoc::runtimeClass = CRuntimeClass::Creatable<CVantorDoc, CDocument>("CVantorDoc");

const CMessageMap CVantorDoc::messageMap{&CDocument::messageMap, {}};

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
