// What is asked of the performance data server: a request type, which fixes
// the server path, and mostly a resource identifier. The XML types are
// opened in the browser; the text types, whose replies are lines of
// comma-separated fields, feed the resource model.
#pragma once

#include <string>

class TpxResourceIdentifier;

class TpxRequestType {
public:
    // The indices of the server paths (pathNames).
    enum requestTypes {
        root = 0,
        contained = 2,
        listmetrics = 3,
        details = 4,
        perform = 9,
        containedTxt = 22,
        listmetricsTxt = 23,
        detailsTxt = 24,
        performTxt = 28,
    };

    static const TpxRequestType ROOT;
    static const TpxRequestType CONTAINED;
    static const TpxRequestType DETAILS;
    static const TpxRequestType LISTMETRICS;
    static const TpxRequestType PERFORM;
    static const TpxRequestType CONTAINED_TXT;
    static const TpxRequestType DETAILS_TXT;
    static const TpxRequestType LISTMETRICS_TXT;
    static const TpxRequestType PERFORM_TXT;

    const char* getUrlPart() const;
    requestTypes getType() const { return type_; }
    bool equals(const TpxRequestType& other) const { return type_ == other.type_; }

    TpxRequestType(const TpxRequestType&) = delete;
    TpxRequestType& operator=(const TpxRequestType&) = delete;

private:
    explicit TpxRequestType(requestTypes type) : type_(type) {}

    requestTypes type_;
};

class TpxRequest {
public:
    // A new request of the class of `type`, which the caller deletes; the
    // identifier stays the caller's and must outlive the request. A root
    // request takes no identifier.
    static TpxRequest* newRequest(const TpxResourceIdentifier* identifier, const TpxRequestType& type);

    virtual ~TpxRequest() = default;
    TpxRequest(const TpxRequest&) = delete;
    TpxRequest& operator=(const TpxRequest&) = delete;

    const TpxResourceIdentifier* getResourceIdentifier() const { return identifier_; }
    const TpxRequestType* getRequestType() const { return type_; }
    // The type's URL part and "?resource=" with the identifier's id, which
    // is percent-encoded as every query value to the server is.
    virtual const std::string& getUrlPath();

protected:
    TpxRequest(const TpxRequestType& type, const TpxResourceIdentifier* identifier)
        : type_(&type), identifier_(identifier)
    {
    }

    std::string urlPath_;

private:
    const TpxRequestType* type_;
    const TpxResourceIdentifier* identifier_;
};

class TpxRootRequest : public TpxRequest {
public:
    TpxRootRequest() : TpxRequest(TpxRequestType::ROOT, nullptr) {}
};

class TpxContainedRequest : public TpxRequest {
public:
    TpxContainedRequest(const TpxResourceIdentifier* identifier, bool xml)
        : TpxRequest(xml ? TpxRequestType::CONTAINED : TpxRequestType::CONTAINED_TXT, identifier)
    {
    }
};

class TpxDetailsRequest : public TpxRequest {
public:
    TpxDetailsRequest(const TpxResourceIdentifier* identifier, bool xml)
        : TpxRequest(xml ? TpxRequestType::DETAILS : TpxRequestType::DETAILS_TXT, identifier)
    {
    }
};

class TpxListmetricsRequest : public TpxRequest {
public:
    TpxListmetricsRequest(const TpxResourceIdentifier* identifier, bool xml)
        : TpxRequest(xml ? TpxRequestType::LISTMETRICS : TpxRequestType::LISTMETRICS_TXT, identifier)
    {
    }
};

class TpxPerformRequest : public TpxRequest {
public:
    TpxPerformRequest(const TpxResourceIdentifier* identifier, bool xml)
        : TpxRequest(xml ? TpxRequestType::PERFORM : TpxRequestType::PERFORM_TXT, identifier)
    {
    }

    // The base path and, each only when not empty, "&id=", "&filter=",
    // "&workscope=" and "&range=" with their encoded values.
    const std::string& getUrlPath() override;

    void setMetricId(const std::string& id) { metricId_ = id; }
    const std::string& getMetricId() const { return metricId_; }
    void setFilter(const std::string& filter) { filter_ = filter; }
    const std::string& getFilter() const { return filter_; }
    void setWorkscope(const std::string& workscope) { workscope_ = workscope; }
    const std::string& getWorkscope() const { return workscope_; }
    void setRange(const std::string& range) { range_ = range; }
    const std::string& getRange() const { return range_; }

private:
    std::string metricId_;
    std::string filter_;
    std::string workscope_;
    std::string range_;
};
