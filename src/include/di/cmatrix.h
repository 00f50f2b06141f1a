// The connection matrix of one director: for every pair of its port
// addresses, how the routes of the configuration use the pair and whether
// the director's shown port configuration permits it. A port-matrix view
// owns one, points it at its director and paints each cell from the five
// answers. Computed lazily from the routes of the CU-CHPID links through
// the director; every bit is symmetric.
#pragma once

#include <cstdint>

#include "di/bitmatrix.h"
#include "objs/ocl.h"
#include "objs/records.h"

class IRoute;

constexpr int32_t CMATRIX_PORTS = 256;

class ConnectionMatrix {
public:
    // allChpids: paths outside the current view count too. includeManaged
    // is handed on, negated, to the collection, which does not look at it.
    ConnectionMatrix(bool allChpids, bool includeManaged);

    // The same director changes nothing; another one is computed at once;
    // none leaves the matrix to be computed.
    void setDir(tagDIR* dir);
    tagDIR* getDir() const { return dir_; }
    // Re-evaluates one pair after the shown port configuration changed for
    // it; a port chained to another director makes the whole matrix stale.
    void setDirty(int32_t a, int32_t b);
    // After a port's attributes changed: computed anew when next asked.
    void invalidate() { invalid_ = true; }

    // Each recomputes a stale matrix first.
    bool isUsedDynamic(int32_t a, int32_t b);
    bool isUsedDedicated(int32_t a, int32_t b);
    bool isPermitted(int32_t a, int32_t b);
    bool isManagedOnly(int32_t a, int32_t b);
    bool isOnDefinedRoute(int32_t a, int32_t b);
    // Used dynamically or dedicated.
    bool isUsed(int32_t a, int32_t b);

    // The socket bound to the host port of that number, which must exist.
    tagDIRSOC* getDirSoc(int32_t port) const;

    // Test hook: how often the matrix was computed.
    int32_t initCount() const { return initCount_; }

private:
    void init();
    void validate();
    void addRoute(const IRoute* route);
    static void setBoth(BitMatrix* matrix, int32_t a, int32_t b, bool value);

    tagDIR* dir_ = nullptr;
    bool allChpids_;
    bool includeManaged_;
    bool invalid_ = true;
    BitMatrix dynamicUse_;
    BitMatrix dedicatedUse_;
    BitMatrix permitted_;
    BitMatrix managedOnly_;
    BitMatrix onDefinedRoute_;
    int32_t initCount_ = 0;
};

// Fills the empty out with the sockets and every socket reachable from them
// through used pairs, never the internal port of the director's switch
// type; the count.
int32_t cMatrix_impliedDirSocSet(ConnectionMatrix* matrix, OCL sockets, OCL* out);
