#include "Oktra_JsonNames.h"

namespace Oktra {

// Built before any other load-time object that might read them, as the other constants.
#define OKTRA_JSON_DEFINE_NAME(identifier, text) \
    const std::string identifier __attribute__((init_priority(1000))) = text;

namespace JsonNames {
OKTRA_JSON_NAMES(OKTRA_JSON_DEFINE_NAME)
}  // namespace JsonNames

namespace JsonClassNames {
OKTRA_JSON_CLASS_NAMES(OKTRA_JSON_DEFINE_NAME)
}  // namespace JsonClassNames

#undef OKTRA_JSON_DEFINE_NAME

}  // namespace Oktra
