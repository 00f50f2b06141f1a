// Reading a built report tree in the structured-report tests: children by
// name, a child's value, the names of a node's children.
#pragma once

#include <string>
#include <vector>

#include "graf/reportnode.h"

namespace kwbtest {

// The children of a node of one name.
inline std::vector<const ReportNode*> childrenNamed(const ReportNode& node, const std::string& name)
{
    std::vector<const ReportNode*> found;
    for (const ReportNode* child : node.children)
        if (child->name == name)
            found.push_back(child);
    return found;
}

inline const ReportNode* childNamed(const ReportNode& node, const std::string& name)
{
    const std::vector<const ReportNode*> found = childrenNamed(node, name);
    return found.empty() ? nullptr : found.front();
}

// The value of the first child of the name; "<none>" when there is none.
inline std::string childValue(const ReportNode& node, const std::string& name)
{
    const ReportNode* child = childNamed(node, name);
    return child != nullptr ? child->value : "<none>";
}

inline std::vector<std::string> names(const ReportNode& node)
{
    std::vector<std::string> result;
    for (const ReportNode* child : node.children)
        result.push_back(child->name);
    return result;
}

} // namespace kwbtest
