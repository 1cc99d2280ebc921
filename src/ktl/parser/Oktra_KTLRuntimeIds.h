#pragma once
// The runtime ids of KTL definitions: filled in by the build pipeline from the Definitions
// converted out of them, and checked before the definitions are encoded (a stored model
// without its ids could not be matched with the registry it came from).

#include <memory>
#include <string>

namespace Oktra {

class Definitions;
class KTLDefinitions;

// Replaces every concept, club, enumeration, structure and attachment of `ktlDefinitions` by
// the same record carrying the runtime id of its counterpart in `definitions`: types by their
// type name, attachments by their type name and key type. TypeErrors 90 or 91 when one has no
// counterpart.
void assignKTLRuntimeIds(KTLDefinitions& ktlDefinitions, const std::shared_ptr<const Definitions>& definitions);

// KTLErrors 10 ("missing runtimeId for " kind " " name " [" where "].", component
// "Oktra.KTLHelper") at the first nil id: concepts, clubs, enumerations, structures, then
// attachments, each list in order. Pools carry no runtime id.
void checkKTLRuntimeIds(const KTLDefinitions& ktlDefinitions, const std::string& where);

}  // namespace Oktra
