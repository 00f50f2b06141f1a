// Interface keys of the connection tables: the interface type, ":" and the
// interface name, as "Source Unique Key" and "Target Unique Key" give them.
// A name may end in a port suffix (".in", ".out", ".front", ".back"); a
// converter key may in addition end in its source mark " <from ...>". The
// operations that give back a key change the text they are given.
#pragma once

#include <string>

bool HasTypePrefix(const std::string& key, const char* type);
bool IsConverter(const std::string& key);
bool IsPatchport(const std::string& key);
bool IsCCI(const std::string& key);
bool IsCDI(const std::string& key);
bool IsSI(const std::string& key);
bool IsXCI(const std::string& key);
bool IsXCUI(const std::string& key);
bool IsChpid(const std::string& key);
bool IsCrossbarInterface(const std::string& key);
// A converter, CCI, SI, XCI or XCUI key whose name, less a converter's
// mark, ends in ".in" (".out").
bool IsParallelIn(const std::string& key);
bool IsParallelOut(const std::string& key);
bool IsConverterIn(const std::string& key);
bool IsConverterOut(const std::string& key);

std::string MakeKey(const char* type, const std::string& name);
// Up to and including the first ":"; unchanged without one.
std::string& RemoveTypePrefix(std::string& key);
// From the first ":" on; unchanged without one.
std::string& GetTypePrefix(std::string& key);
// ".front" and ".back" of a patch-port key exchanged.
std::string& GetOtherSideOfPatchport(std::string& key);
// The key of the object that owns the interface.
std::string& RemoveInterfaceSuffix(std::string& key);

// Higher than 0 when a belongs higher in a chain than b: CHPID, then any
// other type, then CCI, CDI and SI; equal ranks put the byte-wise smaller
// key higher.
int CompareChainEnds(const std::string& a, const std::string& b);
