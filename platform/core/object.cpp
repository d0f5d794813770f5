/*
 * Implements the run-time class records. Each record links to its base, and kind checks walk that
 * chain.
 */
#include "platform/core/object.h"

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // The walk starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass) {
        if (cls == base)
            return true;
    }
    return false;
}

// CObject's record has no creation function and no base, so every chain of records ends here.
const CRuntimeClass CObject::runtimeClass{"CObject", sizeof(CObject), nullptr, nullptr};

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}
