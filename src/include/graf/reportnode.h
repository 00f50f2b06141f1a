// The tree a structured report is built as: named nodes with an optional
// text, ordered attributes and ordered children. The nodes store names and
// texts exactly as given; what they become (elements, attributes, columns)
// is the layouter's business.
//
// The Java bridge compiles this declaration too and reads the fields
// directly, so their order and types are the interface between the two
// libraries. A node owns its children; only roots are deleted from outside.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ReportNode {
public:
    // A node without parent, children or attributes.
    ReportNode(std::string name, std::string value);
    // Deletes the whole subtree.
    ~ReportNode();
    ReportNode(const ReportNode&) = delete;
    ReportNode& operator=(const ReportNode&) = delete;

    void setValue(std::string text);
    // Appends the child and returns it. A child that has a parent already,
    // and one that would close a cycle (this node or one of its ancestors),
    // is an internal failure.
    ReportNode* addChild(ReportNode* child);
    // Null and nothing added when skipIfEmpty is set and the value is empty.
    ReportNode* addChild(std::string childName, std::string childValue, bool skipIfEmpty);
    // A child whose value is the number formatted printf-style, cut to 127
    // characters.
    ReportNode* addNumberChild(std::string childName, int number, const char* format);
    // Attributes keep their order; a name may come twice. A null text is an
    // internal failure.
    void addAttribute(std::string attributeName, const char* text);
    void addAttribute(std::string attributeName, bool flag);

    // From the object store; its out-of-memory stop means never null.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block);

    std::string name;
    std::vector<ReportNode*> children;
    std::string value;
    ReportNode* parent;
    std::vector<std::string> attributeNames;
    std::vector<std::string> attributeValues;
};
