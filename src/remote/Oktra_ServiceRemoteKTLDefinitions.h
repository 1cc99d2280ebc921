#pragma once
// What a remote service offers, in the KTL model: its definitions, then its function pools and
// its attachment function pools in the order of the handshake, each function with its
// prototype, documentation and (attachment functions) the mutable flag the service declared.
// Nothing is collected or extracted: the service's definitions go whole.

#include <memory>

#include "Oktra_KTLDefinitions.h"

namespace Oktra {

class ServiceRemote;

namespace DefinitionsToKTLDefinitions {
std::shared_ptr<KTLDefinitions> convert(const std::shared_ptr<const ServiceRemote>& service);
}  // namespace DefinitionsToKTLDefinitions

}  // namespace Oktra
