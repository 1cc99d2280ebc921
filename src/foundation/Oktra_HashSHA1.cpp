#include "Oktra_HashSHA1.h"

// The low-level calls need no allocated context; libcrypto 3 marks them deprecated in favour
// of EVP, which allocates and looks the algorithm up per context.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include "Oktra_HashBlocks.h"

namespace Oktra {

static_assert(sizeof(SHA_CTX) <= SHA1Traits::contextBytes && alignof(SHA_CTX) <= 16);

void SHA1Traits::init(void* context) {
    SHA1_Init(static_cast<SHA_CTX*>(context));
}

void SHA1Traits::update(void* context, const void* data, uint64_t size) {
    SHA1_Update(static_cast<SHA_CTX*>(context), data, size);
}

void SHA1Traits::final(void* context, uint8_t* out) {
    SHA1_Final(out, static_cast<SHA_CTX*>(context));
}

template class MerkleDamgardCore<SHA1Traits>;

}  // namespace Oktra
