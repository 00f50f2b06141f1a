/*
 * Names resources as "qualifier,name,type" and fetches what is known about each one on demand.
 * Type constants enter themselves in a registry, through which the text form of an identifier is
 * parsed. getResource hands out one shared TpxResource per identifier text from a cache that owns
 * them. Such an object asks its client for contained resources, details or metrics at the first
 * call, parses the text lines and keeps the result behind a loaded flag.
 */
#include "di/tpxres.h"

#include <map>

#include "di/tpxclient.h"
#include "di/tpxrequest.h"
#include "objs/fatal.h"
#include "objs/imt.h"

namespace {

const char tpxResourceFile[] = "di/tpxres";

// Long and short names to their types; filled while the library loads.
std::map<std::string, const TpxResourceType*>& tpxTypeRegistry()
{
    // A static inside the function is built at the first call, so the registry exists when the
    // first type constant registers itself, whatever the order of initialization.
    static std::map<std::string, const TpxResourceType*> registry;
    return registry;
}

// Set to 0 before any constructor runs. Each type takes the current value and raises it, so the
// order of the definitions below decides the ids: inserting or moving one renumbers those after
// it.
int tpxNextTypeId = 0;

std::map<std::string, std::unique_ptr<TpxResource>>& tpxResourceCache()
{
    static std::map<std::string, std::unique_ptr<TpxResource>> cache;
    return cache;
}

// The text returned for a missing entry. The lookups return references, so it has to be an object
// that outlives the call.
const std::string tpxNoText;

} // namespace

// The registry keeps the address of the type, so a type must live as long as lookups are made.
// Both names lead to the same object; a null short name registers just the long one.
TpxResourceType::TpxResourceType(const char* name, const char* shortName) : id_(tpxNextTypeId++), name_(name)
{
    tpxTypeRegistry()[name_] = this;
    if (shortName != nullptr)
        tpxTypeRegistry()[shortName] = this;
}

// In the order that gives the ids.
const TpxResourceType TpxResourceType::CLOWDER{"CLOWDER", nullptr};
const TpxResourceType TpxResourceType::KRQ_IMAGE{"KRQ_IMAGE", "KRQIMAGE"};
const TpxResourceType TpxResourceType::IO_SUBSYSTEM{"I/O_SUBSYSTEM", "IOSUB"};
const TpxResourceType TpxResourceType::ALL_SSIDS{"ALL_SSIDS", "ALLSSID"};
const TpxResourceType TpxResourceType::SSID{"SSID", nullptr};
const TpxResourceType TpxResourceType::ALL_LCUS{"ALL_LCUS", "ALLLCU"};
const TpxResourceType TpxResourceType::LOGICAL_CONTROL_UNIT{"LOGICAL_CONTROL_UNIT", "LCU"};
const TpxResourceType TpxResourceType::ALL_CHANNELS{"ALL_CHANNELS", "ALLCHAN"};
const TpxResourceType TpxResourceType::CHANNEL_PATH{"CHANNEL_PATH", "CHANNEL"};
const TpxResourceType TpxResourceType::ALL_VOLUMES{"ALL_VOLUMES", "ALLVOL"};
const TpxResourceType TpxResourceType::VOLUME{"VOLUME", nullptr};
const TpxResourceType TpxResourceType::MORSK{"MORSK", nullptr};
const TpxResourceType TpxResourceType::AGGREGATE{"AGGREGATE", "AGGREGAT"};
const TpxResourceType TpxResourceType::FILESYSTEM{"FILESYSTEM", "FILESYS"};
const TpxResourceType TpxResourceType::PROCESSOR{"PROCESSOR", "PROC"};
const TpxResourceType TpxResourceType::STORAGE{"STORAGE", nullptr};
const TpxResourceType TpxResourceType::AUXILIARY_STORAGE{"AUXILIARY_STORAGE", "AUX"};
const TpxResourceType TpxResourceType::CENTRAL_STORAGE{"CENTRAL_STORAGE", "CENTRAL"};
const TpxResourceType TpxResourceType::CSA{"CSA", nullptr};
const TpxResourceType TpxResourceType::SQA{"SQA", nullptr};
const TpxResourceType TpxResourceType::ECSA{"ECSA", nullptr};
const TpxResourceType TpxResourceType::ESQA{"ESQA", nullptr};
const TpxResourceType TpxResourceType::EXPANDED_STORAGE{"EXPANDED_STORAGE", "EXPANDED"};
const TpxResourceType TpxResourceType::ENQUEUE{"ENQUEUE", nullptr};
const TpxResourceType TpxResourceType::OPERATOR{"OPERATOR", nullptr};
const TpxResourceType TpxResourceType::SW_SUBSYSTEMS{"SW_SUBSYSTEMS", "SWSUB"};
const TpxResourceType TpxResourceType::TEW{"TEW", nullptr};
const TpxResourceType TpxResourceType::VELDA{"VELDA", nullptr};
const TpxResourceType TpxResourceType::BRANT{"BRANT", nullptr};
const TpxResourceType TpxResourceType::CPC{"CPC", nullptr};
const TpxResourceType TpxResourceType::LPAR{"LPAR", nullptr};
const TpxResourceType TpxResourceType::COUPLING_FACILITY{"COUPLING_FACILITY", "CF"};
const TpxResourceType TpxResourceType::CF_STRUCTURE{"CF_STRUCTURE", "CFSTRUC"};

// The match is exact, including case. An unknown name throws a pointer to a new exception, which
// the catcher has to delete.
const TpxResourceType& TpxResourceType::getTypeFor(const std::string& text)
{
    auto found = tpxTypeRegistry().find(text);
    if (found == tpxTypeRegistry().end())
        throw new TpxResourceException(text);
    return *found->second;
}

TpxResourceIdentifier* TpxResourceIdentifier::newInstance(const std::string& hlq, const std::string& name,
                                                          const TpxResourceType& type)
{
    return new TpxResourceIdentifier(hlq, name, type);
}

// Needs exactly two commas and a registered type, otherwise the result is null; the caller owns
// the identifier. For ",SYSA,KRQIMAGE" the commas are at 0 and 5, which gives an empty qualifier,
// the name "SYSA" and the type KRQ_IMAGE.
TpxResourceIdentifier* TpxResourceIdentifier::newInstance(const std::string& text)
{
    size_t first = text.find(',');
    // Without a first comma the search is not repeated, because npos + 1 wraps to 0 and would
    // start over at the beginning.
    size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos)
        return nullptr;
    try {
        const TpxResourceType& type = TpxResourceType::getTypeFor(text.substr(second + 1));
        return new TpxResourceIdentifier(text.substr(0, first), text.substr(first + 1, second - first - 1), type);
    } catch (TpxException* e) {
        imt_printf("TpxResourceIdentifier::newInstance(string) - %s", e->getMessage());
        // The exception was thrown as a pointer, so it is freed here, after its message has been
        // printed.
        delete e;
        return nullptr;
    }
}

TpxResourceIdentifier::TpxResourceIdentifier(const std::string& hlq, const std::string& name,
                                             const TpxResourceType& type)
    : hlq_(hlq), name_(name), type_(&type)
{
    rebuildId();
}

TpxResourceIdentifier::TpxResourceIdentifier(const TpxResourceIdentifier& other)
    : hlq_(other.hlq_), name_(other.name_), type_(other.type_)
{
    rebuildId();
}

void TpxResourceIdentifier::setHlq(const char* hlq)
{
    // Null counts as empty. Every setter ends with rebuildId, since id_ would otherwise still show
    // the old parts.
    hlq_ = hlq != nullptr ? hlq : "";
    rebuildId();
}

void TpxResourceIdentifier::setName(const char* name)
{
    name_ = name != nullptr ? name : "";
    rebuildId();
}

void TpxResourceIdentifier::setType(const TpxResourceType& type)
{
    // Only the address is kept, so the type must outlive the identifier.
    type_ = &type;
    rebuildId();
}

std::string TpxResourceIdentifier::toString() const
{
    return hlq_ + "," + name_ + "," + type_->name();
}

void TpxResourceIdentifier::rebuildId()
{
    // Keeps the rule that id_ equals toString(); request URLs are built from getId().
    id_ = toString();
}

void TpxStringMap::add(const std::string& key, const std::string& value)
{
    // The two vectors run in parallel: entry i of one belongs to entry i of the other, so they
    // must grow and shrink together. A repeated key is stored again, not replaced.
    keys_.push_back(key);
    values_.push_back(value);
}

void TpxStringMap::clear()
{
    keys_.clear();
    values_.clear();
}

namespace {

// An index outside the entries, negative ones included, gives the empty text. The caller can tell
// that from a stored empty value by found, which may be null if it doesn't matter.
const std::string& tpxEntryAt(const std::vector<std::string>& entries, int index, bool* found)
{
    bool inside = index >= 0 && index < static_cast<int>(entries.size());
    if (found != nullptr)
        *found = inside;
    return inside ? entries[static_cast<size_t>(index)] : tpxNoText;
}

} // namespace

const std::string& TpxStringMap::keyAt(int index, bool* found) const
{
    return tpxEntryAt(keys_, index, found);
}

const std::string& TpxStringMap::valueAt(int index, bool* found) const
{
    return tpxEntryAt(values_, index, found);
}

// Searches from the front, so the first of several equal keys wins.
const std::string& TpxStringMap::find(const std::string& key, bool* found) const
{
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key)
            return valueAt(static_cast<int>(i), found);
    }
    // Index -1 is outside every map, so a miss takes the same path as a bad index and sets found
    // to false.
    return valueAt(-1, found);
}

// Copies the identifier, so the caller may change or free its own afterwards.
TpxResource::TpxResource(const TpxResourceIdentifier& identifier, TpxClient* client)
    : identifier_(std::make_unique<TpxResourceIdentifier>(identifier)), client_(client)
{
}

TpxResource::~TpxResource() = default;

// The cache owns the result, which stays valid until resetCache. For an identifier already in the
// cache the existing object is returned and the client argument is not used.
TpxResource* TpxResource::getResource(const TpxResourceIdentifier* identifier, TpxClient* client)
{
    if (identifier == nullptr || client == nullptr)
        LocalAssertFail(tpxResourceFile, __LINE__);
    // On a miss the lookup inserts an empty pointer, which the next step fills through the
    // reference.
    std::unique_ptr<TpxResource>& cached = tpxResourceCache()[identifier->toString()];
    if (!cached)
        cached.reset(new TpxResource(*identifier, client));
    return cached.get();
}

void TpxResource::resetCache()
{
    // Destroys every cached resource, and with them the identifiers, details and metrics that
    // callers got from them by pointer or reference.
    tpxResourceCache().clear();
}

// The pointers in the list are borrowed from contained_, so they last no longer than this
// resource. An empty answer also counts as loaded and is not asked for again.
std::vector<TpxResourceIdentifier*> TpxResource::getContained()
{
    if (!containedLoaded_)
        loadContained();
    std::vector<TpxResourceIdentifier*> list;
    list.reserve(contained_.size());
    for (const auto& identifier : contained_)
        list.push_back(identifier.get());
    return list;
}

std::vector<TpxResourceIdentifier*> TpxResource::getContainedOfType(const TpxResourceType& type)
{
    std::vector<TpxResourceIdentifier*> list = getContained();
    // Filters the returned copy of the list; contained_ keeps all its entries.
    std::erase_if(list, [&](const TpxResourceIdentifier* identifier) { return !identifier->getType().equals(type); });
    return list;
}

const TpxStringMap& TpxResource::getDetails()
{
    if (!detailsLoaded_) {
        TpxDetailsRequest request(identifier_.get(), false);
        loadMap(request, details_);
        // Set after the load, so that an exception from it leaves the flag false and the next call
        // tries again.
        detailsLoaded_ = true;
    }
    return details_;
}

const TpxStringMap& TpxResource::getMetrics(bool reload)
{
    if (!metricsLoaded_ || reload) {
        // Dropped before a reload, because loadMap empties the map first: if the request then
        // throws, the next call loads again instead of returning an empty map as current.
        metricsLoaded_ = false;
        TpxListmetricsRequest request(identifier_.get(), false);
        loadMap(request, metrics_);
        metricsLoaded_ = true;
    }
    return metrics_;
}

std::string TpxResource::toString() const
{
    // A resource without an identifier is the root; its requests get a null identifier, for which
    // getUrlPath leaves out "?resource=".
    return identifier_ ? identifier_->toString() : "<root>";
}

// Each line "qualifier,name,type,count": the identifier is what stands
// before the last comma; lines that do not make one are skipped.
void TpxResource::loadContained()
{
    contained_.clear();
    TpxContainedRequest request(identifier_.get(), false);
    for (const std::string& line : client_->getTextResult(&request)) {
        // "SYSA,VOL1,VOLUME,12" is cut to "SYSA,VOL1,VOLUME" and kept. Without the count,
        // "SYSA,VOL1,VOLUME" would be cut to "SYSA,VOL1", which has one comma and is skipped.
        size_t last = line.rfind(',');
        std::unique_ptr<TpxResourceIdentifier> identifier(
            TpxResourceIdentifier::newInstance(last == std::string::npos ? line : line.substr(0, last)));
        if (identifier)
            contained_.push_back(std::move(identifier));
    }
    containedLoaded_ = true;
}

// Each line "key,value": the key before the first comma, the value after
// it; a line without a key is skipped.
void TpxResource::loadMap(TpxRequest& request, TpxStringMap& map)
{
    map.clear();
    for (const std::string& line : client_->getTextResult(&request)) {
        size_t comma = line.find(',');
        // Without a comma, the count npos takes the whole line as the key and the value stays
        // empty. "A,B,C" gives the key "A" and the value "B,C".
        std::string key = line.substr(0, comma);
        if (key.empty())
            continue;
        map.add(key, comma == std::string::npos ? std::string() : line.substr(comma + 1));
    }
}
