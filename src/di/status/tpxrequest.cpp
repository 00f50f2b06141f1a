/*
 * Turns a request into the URL path that is sent for it. newRequest picks the request class from
 * the type code, and getUrlPath writes the path part of that type followed by the encoded
 * resource. A perform request extends the same urlPath_ with its own parameters, so the base part
 * has to be written first.
 */
#include "di/tpxrequest.h"

#include "di/tpxres.h"
#include "objs/fatal.h"
#include "perf/dxrquery.h"

namespace {

const char tpxRequestFile[] = "di/tpxrequest";

// A value as the query of a URL carries it, encoded as the performance
// library encodes what it sends.
std::string tpxQueryValue(const std::string& value)
{
    return percentEncoded(value.c_str(), dxrQueryValueKept, '+');
}

} // namespace

const TpxRequestType TpxRequestType::ROOT{root};
const TpxRequestType TpxRequestType::CONTAINED{contained};
const TpxRequestType TpxRequestType::DETAILS{details};
const TpxRequestType TpxRequestType::LISTMETRICS{listmetrics};
const TpxRequestType TpxRequestType::PERFORM{perform};
const TpxRequestType TpxRequestType::CONTAINED_TXT{containedTxt};
const TpxRequestType TpxRequestType::DETAILS_TXT{detailsTxt};
const TpxRequestType TpxRequestType::LISTMETRICS_TXT{listmetricsTxt};
const TpxRequestType TpxRequestType::PERFORM_TXT{performTxt};

const char* TpxRequestType::getUrlPart() const
{
    // The type code is the index into pathNames, so both must keep the same order.
    return pathNames[type_];
}

// The caller owns the new request. The flag passed on is true for the plain type and false for its
// Txt twin: contained gives true, containedTxt false. A root request takes no identifier.
TpxRequest* TpxRequest::newRequest(const TpxResourceIdentifier* identifier, const TpxRequestType& type)
{
    switch (type.getType()) {
    case TpxRequestType::root:
        return new TpxRootRequest();
    case TpxRequestType::contained:
    case TpxRequestType::containedTxt:
        return new TpxContainedRequest(identifier, type.equals(TpxRequestType::CONTAINED));
    case TpxRequestType::details:
    case TpxRequestType::detailsTxt:
        return new TpxDetailsRequest(identifier, type.equals(TpxRequestType::DETAILS));
    case TpxRequestType::listmetrics:
    case TpxRequestType::listmetricsTxt:
        return new TpxListmetricsRequest(identifier, type.equals(TpxRequestType::LISTMETRICS));
    case TpxRequestType::perform:
    case TpxRequestType::performTxt:
        return new TpxPerformRequest(identifier, type.equals(TpxRequestType::PERFORM));
    }
    LocalAssertFail(tpxRequestFile, __LINE__);
}

const std::string& TpxRequest::getUrlPath()
{
    // Assigning, not appending, starts the path afresh, so repeated calls don't pile up
    // parameters.
    urlPath_ = type_->getUrlPart();
    if (identifier_ != nullptr)
        urlPath_ += "?resource=" + tpxQueryValue(identifier_->getId());
    return urlPath_;
}

const std::string& TpxPerformRequest::getUrlPath()
{
    // Must run before the loop: it resets urlPath_ and writes the "?resource=" part that the "&"
    // keys continue.
    TpxRequest::getUrlPath();
    const struct {
        const char* key;
        const std::string& value;
    } parameters[] = {
        {"&id=", metricId_},
        {"&filter=", filter_},
        {"&workscope=", workscope_},
        {"&range=", range_},
    };
    for (const auto& p : parameters) {
        // Empty values are left out; with just metricId_ and range_ set, "&id=" and then "&range="
        // are added.
        if (!p.value.empty())
            urlPath_ += p.key + tpxQueryValue(p.value);
    }
    return urlPath_;
}
