// A URL of the performance server: parsed, normalised, and its query split
// into decoded parameters.
#pragma once

#include <cstddef>

#include "iexception.h"

class MalformedURLException : public IException {
public:
    MalformedURLException(const char* text, int32_t errorId, int32_t severity);
    MalformedURLException(const MalformedURLException&) = default;
    ~MalformedURLException() override;
};

class URL {
public:
    // Throws IException for a null text and MalformedURLException for a
    // text that is no URL of the three protocols.
    explicit URL(const char* text);
    URL(const URL& other);
    URL& operator=(const URL&) = delete;
    ~URL();

    // Parses a new text in place of the old.
    void set(const char* text);

    const char* getPath() const { return path_; }
    const char* getHost() const { return host_; }
    int getPort() const { return port_; }
    const char* getQuery() const { return query_; }
    const char* getFragment() const { return fragment_; }
    const char* getProtocol() const { return protocol_; }
    const char* toString() const { return full_; }

    int getParameterCount() const { return parameterCount_; }
    // Null for an index outside the parameters, and for the value of a
    // parameter without "=".
    const char* getParameterName(int index) const;
    const char* getParameterValue(int index) const;
    // The value of the last parameter of that name (ignoring case) that has
    // one.
    const char* getParameter(const char* name) const;

private:
    void parse(const char* text);
    void splitQuery();
    void clear();

    char* full_ = nullptr;
    char* query_ = nullptr;
    char* fragment_ = nullptr;
    char* host_ = nullptr;
    char* path_ = nullptr;
    char* protocol_ = nullptr;
    int port_ = 0;
    int parameterCount_ = 0;
    // The decoded query, every name and value NUL-terminated in place.
    char* decodedQuery_ = nullptr;
    size_t decodedSize_ = 0;
    int* nameStarts_ = nullptr;
    int* valueStarts_ = nullptr; // -1 for a parameter without "="
};
