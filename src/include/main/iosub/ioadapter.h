// What a channel adapter and a device adapter of the model share: a name,
// an interface count that the inserts keep, and the interfaces in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/iosub/ioobject.h"

template <class Interface> class IOAdapter : public IOObject {
public:
    const std::string& getName() const { return name_; }
    void setName(const std::string& text) { name_ = text; }
    int32_t getInterfaceCount() const { return interfaceCount_; }
    void setInterfaceCount(int32_t count) { interfaceCount_ = count; }
    // The count grows by one; a copy goes in before position.
    void insertInterface(const Interface& interface, int32_t position)
    {
        ioInsertAt(interfaces_, interface, position);
        ++interfaceCount_;
    }
    const Interface& interfaceAt(int32_t index) const { return ioAt(interfaces_, index); }
    // The interfaces held, whatever the count says.
    int32_t heldInterfaces() const { return ioSize(interfaces_); }
    Interface& interfaceAt(int32_t index) { return ioAt(interfaces_, index); }

protected:
    IOAdapter() = default;
    explicit IOAdapter(const std::string& name) : name_(name) {}
    // One interface of each label, in order.
    void appendInterfaces(const std::vector<std::string>& labels)
    {
        for (const std::string& label : labels)
            insertInterface(Interface(label), ioSize(interfaces_));
    }

private:
    std::string name_;
    int32_t interfaceCount_ = 0;
    std::vector<Interface> interfaces_;
};
