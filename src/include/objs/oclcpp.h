// OclTemplate<T>: one object owning one object collection list of T*, for
// the class-based modules. Compiled into each library that uses it.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"
#include "objs/set.h"

template <typename T> class OclTemplate {
public:
    explicit OclTemplate(int32_t capacity) : handle_(ocl_new_(capacity, __FILE_NAME__, __LINE__, nullptr)) {}
    ~OclTemplate() { handle_ = ocl_del(handle_); }
    OclTemplate(const OclTemplate&) = delete;
    OclTemplate& operator=(const OclTemplate&) = delete;

    void add(T* element) { handle_ = ocl_add(handle_, reinterpret_cast<intptr_t>(element)); }
    // Rebuilds the list without the element.
    void remove(T* element) { handle_ = set_remove(handle_, reinterpret_cast<intptr_t>(element)); }
    T* at(int32_t index) const { return reinterpret_cast<T*>(ocl_at(handle_, index)); }
    int32_t size() const { return ocl_size(handle_); }
    // Frees the list and starts an empty one.
    void reset(int32_t capacity)
    {
        ocl_del(handle_);
        handle_ = ocl_new_(capacity, __FILE_NAME__, __LINE__, nullptr);
    }

    // For plain-function interfaces that only read the list.
    OCL getOcl() const { return handle_; }
    // For those that add to it and may move it.
    OCL* getOclRef() { return &handle_; }

    std::vector<T*> toVector() const
    {
        std::vector<T*> elements;
        copyToVector(elements);
        return elements;
    }
    void copyToVector(std::vector<T*>& elements) const
    {
        int32_t n = size();
        elements.reserve(elements.size() + static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i)
            elements.push_back(at(i));
    }

private:
    OCL handle_;
};

// The elements of a list the caller does not own, as T*; empty for null.
template <typename T> std::vector<T*> ocl_records(OCL list)
{
    std::vector<T*> elements;
    const int32_t n = list != nullptr ? ocl_size(list) : 0;
    elements.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        elements.push_back(reinterpret_cast<T*>(ocl_at(list, i)));
    return elements;
}
