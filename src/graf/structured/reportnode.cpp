#include "graf/reportnode.h"

#include <cstdio>
#include <utility>

#include "objs/fatal.h"
#include "objs/op.h"

namespace {

constexpr std::size_t NUMBER_TEXT_SIZE = 128;

} // namespace

ReportNode::ReportNode(std::string nodeName, std::string nodeValue)
    : name(std::move(nodeName)), value(std::move(nodeValue)), parent(nullptr)
{
}

ReportNode::~ReportNode()
{
    for (ReportNode* child : children)
        delete child;
}

void ReportNode::setValue(std::string text)
{
    value = std::move(text);
}

ReportNode* ReportNode::addChild(ReportNode* child)
{
    LOCALASSERT(child && !child->parent);
    for (const ReportNode* up = this; up; up = up->parent)
        LOCALASSERT(up != child);
    children.push_back(child);
    child->parent = this;
    return child;
}

ReportNode* ReportNode::addChild(std::string childName, std::string childValue, bool skipIfEmpty)
{
    if (skipIfEmpty && childValue.empty())
        return nullptr;
    return addChild(new ReportNode(std::move(childName), std::move(childValue)));
}

ReportNode* ReportNode::addNumberChild(std::string childName, int number, const char* format)
{
    char text[NUMBER_TEXT_SIZE];
    std::snprintf(text, sizeof text, format, number);
    return addChild(new ReportNode(std::move(childName), text));
}

void ReportNode::addAttribute(std::string attributeName, const char* text)
{
    LOCALASSERT(text);
    attributeNames.push_back(std::move(attributeName));
    attributeValues.emplace_back(text);
}

void ReportNode::addAttribute(std::string attributeName, bool flag)
{
    addAttribute(std::move(attributeName), flag ? "true" : "false");
}

void* ReportNode::operator new(std::size_t bytes)
{
    return op_allocMemNZ(static_cast<uint32_t>(bytes));
}

void ReportNode::operator delete(void* block)
{
    op_freeMem(block);
}
