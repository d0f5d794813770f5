// CObject and CRuntimeClass: every class the platform creates by class carries
// a run-time class record naming it, its size, its base and, for classes that
// can be created by class, a creation function.
//
// A class declares its record with two functions:
//
//     class CHelloView : public CView {
//     public:
//         static const CRuntimeClass& GetThisClass();
//         const CRuntimeClass* GetRuntimeClass() const override;
//     };
//
//     const CRuntimeClass& CHelloView::GetThisClass()
//     {
//         static const auto cls = CRuntimeClass::Creatable<CHelloView, CView>("CHelloView");
//         return cls;
//     }
//     const CRuntimeClass* CHelloView::GetRuntimeClass() const { return &GetThisClass(); }
#pragma once

#include <cstddef>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    std::size_t m_nObjectSize;
    CObject* (*m_pfnCreateObject)();  // null when the class is not created by class
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when it has no creation function.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    template <class T, class Base>
    static constexpr CRuntimeClass Creatable(const char* name)
    {
        return {name, sizeof(T), [] () -> CObject* { return new T; }, &Base::GetThisClass()};
    }
    template <class T, class Base>
    static constexpr CRuntimeClass Typed(const char* name)
    {
        return {name, sizeof(T), nullptr, &Base::GetThisClass()};
    }
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* cls) const;

    static const CRuntimeClass& GetThisClass();

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// The record of a class: RUNTIME_CLASS in spirit, a function here.
template <class T>
const CRuntimeClass* RuntimeClassOf()
{
    return &T::GetThisClass();
}
