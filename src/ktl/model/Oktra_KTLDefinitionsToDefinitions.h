#pragma once
// KTL definitions into a new runtime Definitions registry: concepts (parents first), clubs
// with their memberships, enumerations, structures (after the structures they hold, with the
// default values their literals write) and attachments. Function pools stay in the KTL model
// and stored runtime ids are not read: the registry computes its own. The first failure ends
// the conversion; no partial registry is returned.

#include <memory>

#include "Oktra_KTLDefinitions.h"

namespace Oktra {

class Definitions;

namespace KTLDefinitionsToDefinitions {
std::shared_ptr<Definitions> convert(const KTLDefinitionsPtr& definitions);
}  // namespace KTLDefinitionsToDefinitions

}  // namespace Oktra
