// The connections of one mismatch between the local configuration and a
// master configuration file, carried from the compare to the resolution.
// The compare builds a cloud and makes it current; the resolution reads the
// current cloud and ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One connection of a cloud, its names and types whole: the cloud's
// builder refuses those the connect engine cannot take.
class McfConnectionCloudMbr {
public:
    McfConnectionCloudMbr(const char* sourceName, const char* sourceType, const char* targetName,
                          const char* targetType, void* mismatch, int32_t permanent);

    // "<source type>:<source name> --> <target type>:<target name>", cut to
    // the buffer's size; the buffer.
    char* fmt(char* buffer, size_t size) const;

    std::string sourceName;
    std::string sourceType;
    std::string targetName;
    std::string targetType;
    void* mismatch; // owned by the compare
    int32_t permanent;
};

class McfConnectionCloud {
public:
    // Empty; the current cloud becomes null, not this one.
    McfConnectionCloud();
    ~McfConnectionCloud();
    McfConnectionCloud(const McfConnectionCloud&) = delete;
    McfConnectionCloud& operator=(const McfConnectionCloud&) = delete;

    // The cloud takes the member over.
    void appendConnection(McfConnectionCloudMbr* member);
    int32_t size() const { return static_cast<int32_t>(members_.size()); }

    // Outside the members: a trace, and null (GetPermanent 0).
    const char* getSourceName(int32_t i) const;
    const char* getSourceType(int32_t i) const;
    const char* getTargetName(int32_t i) const;
    const char* getTargetType(int32_t i) const;
    void* getMismatch(int32_t i) const;
    int32_t GetPermanent(int32_t i) const;

    static McfConnectionCloud* getConnects();
    static void setConnects(McfConnectionCloud* cloud);
    // Deletes the current cloud, when there is one.
    static void delConnects();

private:
    const McfConnectionCloudMbr* member(int32_t i, const char* accessor) const;

    std::vector<McfConnectionCloudMbr*> members_;
    static McfConnectionCloud* current_;
};
