#pragma once
// KTL definitions as one JSON document, handed out as JSON text or Bson bytes. Members come in
// ascending byte order of their names in both forms. The library's own failures (a string that
// is not UTF-8, a size Bson cannot hold) pass out unchanged.

#include <cstdint>
#include <string>

#include "Oktra_Blob.h"
#include "Oktra_KTLDefinitions.h"

namespace Oktra::JsonKTLDefinitionsEncoder {

// A negative indent gives the compact text; 0 or more one member or element per line.
std::string jsonEncode(const KTLDefinitionsPtr& definitions, int32_t indent);
Blob bsonEncode(const KTLDefinitionsPtr& definitions);

}  // namespace Oktra::JsonKTLDefinitionsEncoder
