#include "di/mcfcloud.h"

#include <cstdio>

#include "objs/imt.h"

namespace {

constexpr int32_t kCloudTrace = 70000;

const char* textOf(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

McfConnectionCloud* McfConnectionCloud::current_ = nullptr;

McfConnectionCloudMbr::McfConnectionCloudMbr(const char* sourceName, const char* sourceType, const char* targetName,
                                             const char* targetType, void* mismatch, int32_t permanent)
    : sourceName(textOf(sourceName)), sourceType(textOf(sourceType)), targetName(textOf(targetName)),
      targetType(textOf(targetType)), mismatch(mismatch), permanent(permanent)
{
}

char* McfConnectionCloudMbr::fmt(char* buffer, size_t size) const
{
    std::snprintf(buffer, size, "%s:%s --> %s:%s", sourceType.c_str(), sourceName.c_str(), targetType.c_str(),
                  targetName.c_str());
    return buffer;
}

McfConnectionCloud::McfConnectionCloud()
{
    current_ = nullptr;
}

McfConnectionCloud::~McfConnectionCloud()
{
    for (McfConnectionCloudMbr* m : members_)
        delete m;
    if (current_ == this)
        current_ = nullptr;
}

void McfConnectionCloud::appendConnection(McfConnectionCloudMbr* member)
{
    members_.push_back(member);
}

const McfConnectionCloudMbr* McfConnectionCloud::member(int32_t i, const char* accessor) const
{
    if (i >= 0 && i < size())
        return members_[static_cast<size_t>(i)];
    obuTrace(kCloudTrace, __FILE__, __LINE__, "%s: index i=%d out of bounds, max = %d", accessor, i, size() - 1);
    return nullptr;
}

const char* McfConnectionCloud::getSourceName(int32_t i) const
{
    const McfConnectionCloudMbr* m = member(i, "McfConnectionCloud::getSourceName");
    return m != nullptr ? m->sourceName.c_str() : nullptr;
}

const char* McfConnectionCloud::getSourceType(int32_t i) const
{
    const McfConnectionCloudMbr* m = member(i, "McfConnectionCloud::getSourceType");
    return m != nullptr ? m->sourceType.c_str() : nullptr;
}

const char* McfConnectionCloud::getTargetName(int32_t i) const
{
    const McfConnectionCloudMbr* m = member(i, "McfConnectionCloud::getTargetName");
    return m != nullptr ? m->targetName.c_str() : nullptr;
}

const char* McfConnectionCloud::getTargetType(int32_t i) const
{
    const McfConnectionCloudMbr* m = member(i, "McfConnectionCloud::getTargetType");
    return m != nullptr ? m->targetType.c_str() : nullptr;
}

void* McfConnectionCloud::getMismatch(int32_t i) const
{
    const McfConnectionCloudMbr* m = member(i, "McfConnectionCloud::getMismatch");
    return m != nullptr ? m->mismatch : nullptr;
}

int32_t McfConnectionCloud::GetPermanent(int32_t i) const
{
    const McfConnectionCloudMbr* m = member(i, "McfConnectionCloud::GetPermanent");
    return m != nullptr ? m->permanent : 0;
}

McfConnectionCloud* McfConnectionCloud::getConnects()
{
    return current_;
}

void McfConnectionCloud::setConnects(McfConnectionCloud* cloud)
{
    current_ = cloud;
}

void McfConnectionCloud::delConnects()
{
    delete current_;
    current_ = nullptr;
}
