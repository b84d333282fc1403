// Run-time class descriptions: a class name and, for classes that can be made
// without arguments, a factory. They stand in for the framework's dynamic
// creation (the document template makes documents, frames and views from them).
//
//   class CTyxDoc : public CDocument {
//   public:
//       static constexpr const char kClassName[] = "CTyxDoc";
//       const CRuntimeClass* GetRuntimeClass() const override { return RuntimeClass<CTyxDoc>(); }
//   };
//   new CMultiDocTemplate(129, RuntimeClass<CTyxDoc>(), RuntimeClass<CChildFrame>(), ...);
#pragma once

#include <type_traits>

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)(); // null when the class cannot be made dynamically

    // A new object, or null when the class is not dynamically creatable.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    static constexpr const char kClassName[] = "CObject";
};

// The description of T, made once. T names itself with `kClassName`.
template <class T> const CRuntimeClass* RuntimeClass() {
    static_assert(std::is_base_of_v<CObject, T>);
    static const CRuntimeClass description{T::kClassName, []() -> CObject* {
                                               if constexpr (std::is_default_constructible_v<T> &&
                                                             !std::is_abstract_v<T>)
                                                   return new T;
                                               else
                                                   return nullptr;
                                           }};
    return &description;
}

inline const CRuntimeClass* CObject::GetRuntimeClass() const {
    return RuntimeClass<CObject>();
}
