// A working list owned by a test, for the type functions that add to one.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/ocl.h"

namespace kwbtest {

class TypeList {
public:
    // The smallest capacity, so that filling it moves the list.
    TypeList() : list_(ocl_new(1)) {}
    ~TypeList() { ocl_del(list_); }
    TypeList(const TypeList&) = delete;
    TypeList& operator=(const TypeList&) = delete;

    OCL* handle() { return &list_; }

    std::vector<intptr_t> values() const
    {
        std::vector<intptr_t> result;
        for (int32_t i = 0; i < ocl_size(list_); ++i)
            result.push_back(ocl_at(list_, i));
        return result;
    }

    // The values as records of type T.
    template <class T> std::vector<T*> records() const
    {
        std::vector<T*> result;
        for (intptr_t value : values())
            result.push_back(reinterpret_cast<T*>(value));
        return result;
    }

private:
    OCL list_;
};

} // namespace kwbtest
