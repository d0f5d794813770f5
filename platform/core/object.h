// CObject and CRuntimeClass: every class the platform creates by class carries
// a run-time class record naming it, its size, its base and, for classes that
// can be created by class, a creation function.
//
// A class declares its record and the override that returns it:
//
//     class CHelloView : public CView {
//     public:
//         static const CRuntimeClass runtimeClass;
//         const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
//     };
//
// and defines the record once, naming the class and its base (Typed for a
// class that is never created by class):
//
//     const CRuntimeClass CHelloView::runtimeClass = CRuntimeClass::Creatable<CHelloView, CView>("CHelloView");
//
// Records are constants, fixed before any code runs, so a static object may
// ask for them while it is constructed.
#pragma once

#include <cstddef>
#include <type_traits>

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
        static_assert(std::is_base_of_v<Base, T>, "a class's record names one of its bases");
        return {name, sizeof(T), []() -> CObject* { return new T; }, &Base::runtimeClass};
    }
    template <class T, class Base>
    static constexpr CRuntimeClass Typed(const char* name)
    {
        static_assert(std::is_base_of_v<Base, T>, "a class's record names one of its bases");
        return {name, sizeof(T), nullptr, &Base::runtimeClass};
    }
};

class CObject {
public:
    virtual ~CObject() = default;
    static const CRuntimeClass runtimeClass;
    // You may override it, and every class with a record of its own does, as above.
    virtual const CRuntimeClass* GetRuntimeClass() const { return &runtimeClass; }
    bool IsKindOf(const CRuntimeClass* cls) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// The record of a class: RUNTIME_CLASS in spirit, a function here.
template <class T>
const CRuntimeClass* RuntimeClassOf()
{
    return &T::runtimeClass;
}

// `object` as a T when it is one, else null: DYNAMIC_DOWNCAST in spirit. It
// follows the records' base chain, where dynamic_cast compares type names on
// its way; the idle pass asks several times. T must declare its own record.
template <class T>
T* AfxDynamicDowncast(CObject* object)
{
    return object && object->IsKindOf(RuntimeClassOf<T>()) ? static_cast<T*>(object) : nullptr;
}
