// The performance data server's tree of resources: resource types,
// identifiers, string maps, and the process-wide cache of resources that
// load their contained resources, details and metrics on first use.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TpxClient;
class TpxRequest;

class TpxResourceType {
public:
    static const TpxResourceType CLOWDER;
    static const TpxResourceType KRQ_IMAGE;
    static const TpxResourceType IO_SUBSYSTEM;
    static const TpxResourceType ALL_SSIDS;
    static const TpxResourceType SSID;
    static const TpxResourceType ALL_LCUS;
    static const TpxResourceType LOGICAL_CONTROL_UNIT;
    static const TpxResourceType ALL_CHANNELS;
    static const TpxResourceType CHANNEL_PATH;
    static const TpxResourceType ALL_VOLUMES;
    static const TpxResourceType VOLUME;
    static const TpxResourceType MORSK;
    static const TpxResourceType AGGREGATE;
    static const TpxResourceType FILESYSTEM;
    static const TpxResourceType PROCESSOR;
    static const TpxResourceType STORAGE;
    static const TpxResourceType AUXILIARY_STORAGE;
    static const TpxResourceType CENTRAL_STORAGE;
    static const TpxResourceType CSA;
    static const TpxResourceType SQA;
    static const TpxResourceType ECSA;
    static const TpxResourceType ESQA;
    static const TpxResourceType EXPANDED_STORAGE;
    static const TpxResourceType ENQUEUE;
    static const TpxResourceType OPERATOR;
    static const TpxResourceType SW_SUBSYSTEMS;
    static const TpxResourceType TEW;
    static const TpxResourceType VELDA;
    static const TpxResourceType BRANT;
    static const TpxResourceType CPC;
    static const TpxResourceType LPAR;
    static const TpxResourceType COUPLING_FACILITY;
    static const TpxResourceType CF_STRUCTURE;

    // The type registered under exactly this long or short name; throws a
    // TpxResourceException otherwise.
    static const TpxResourceType& getTypeFor(const std::string& text);

    const std::string& name() const { return name_; }
    int id() const { return id_; }
    bool equals(const TpxResourceType& other) const { return id_ == other.id_; }

    TpxResourceType(const TpxResourceType&) = delete;
    TpxResourceType& operator=(const TpxResourceType&) = delete;

private:
    // Ids follow the order of creation from 0.
    TpxResourceType(const char* name, const char* shortName);

    int id_;
    std::string name_;
};

// Qualifier, name and type; the id "qualifier,name,TYPE" follows every
// change.
class TpxResourceIdentifier {
public:
    // New identifiers, which the caller deletes.
    static TpxResourceIdentifier* newInstance(const std::string& hlq, const std::string& name,
                                              const TpxResourceType& type);
    // From "qualifier,name,type" with exactly two commas and a known type
    // name; null otherwise (an unknown type is traced).
    static TpxResourceIdentifier* newInstance(const std::string& text);

    TpxResourceIdentifier(const std::string& hlq, const std::string& name, const TpxResourceType& type);
    TpxResourceIdentifier(const TpxResourceIdentifier& other);
    TpxResourceIdentifier& operator=(const TpxResourceIdentifier&) = delete;
    ~TpxResourceIdentifier() = default;

    void setHlq(const char* hlq);
    void setHlq(const std::string& hlq) { setHlq(hlq.c_str()); }
    const std::string& getHlq() const { return hlq_; }
    void setName(const char* name);
    void setName(const std::string& name) { setName(name.c_str()); }
    const std::string& getName() const { return name_; }
    void setType(const TpxResourceType& type);
    const TpxResourceType& getType() const { return *type_; }
    const std::string& getTypeText() const { return type_->name(); }
    const std::string& getId() const { return id_; }
    std::string toString() const;

private:
    void rebuildId();

    std::string hlq_;
    std::string name_;
    const TpxResourceType* type_;
    std::string id_;
};

// Keys and values in the order of adding; keys may repeat.
class TpxStringMap {
public:
    void add(const std::string& key, const std::string& value);
    void clear();
    int size() const { return static_cast<int>(keys_.size()); }
    // An empty text and found false outside 0 to size - 1.
    const std::string& keyAt(int index, bool* found = nullptr) const;
    const std::string& valueAt(int index, bool* found = nullptr) const;
    // The value of the first pair with exactly this key.
    const std::string& find(const std::string& key, bool* found = nullptr) const;

private:
    std::vector<std::string> keys_;
    std::vector<std::string> values_;
};

class TpxResource {
public:
    // The cached resource of the identifier's text, made on first use with
    // a copy of the identifier; the cache keeps it. Both must be given.
    static TpxResource* getResource(const TpxResourceIdentifier* identifier, TpxClient* client);
    // Deletes every cached resource; due whenever the client is reset.
    static void resetCache();

    const TpxResourceIdentifier* getResourceIdentifier() const { return identifier_.get(); }
    // Loaded from the server on first use; the resource owns them. The
    // client's exceptions pass through, and the next call asks again.
    std::vector<TpxResourceIdentifier*> getContained();
    std::vector<TpxResourceIdentifier*> getContainedOfType(const TpxResourceType& type);
    const TpxStringMap& getDetails();
    // With reload the server is asked again.
    const TpxStringMap& getMetrics(bool reload);
    std::string toString() const;

    TpxResource(const TpxResource&) = delete;
    TpxResource& operator=(const TpxResource&) = delete;
    ~TpxResource();

private:
    TpxResource(const TpxResourceIdentifier& identifier, TpxClient* client);

    void loadContained();
    void loadMap(TpxRequest& request, TpxStringMap& map);

    std::unique_ptr<TpxResourceIdentifier> identifier_;
    std::vector<std::unique_ptr<TpxResourceIdentifier>> contained_;
    TpxStringMap details_;
    TpxStringMap metrics_;
    bool containedLoaded_ = false;
    bool detailsLoaded_ = false;
    bool metricsLoaded_ = false;
    TpxClient* client_;
};
