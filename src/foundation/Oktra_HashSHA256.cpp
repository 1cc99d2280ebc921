#include "Oktra_HashSHA256.h"

// The low-level calls need no allocated context; libcrypto 3 marks them deprecated in favour
// of EVP, which allocates and looks the algorithm up per context.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

#include "Oktra_HashBlocks.h"

namespace Oktra {

static_assert(sizeof(SHA256_CTX) <= SHA256Traits::contextBytes && alignof(SHA256_CTX) <= 16);

void SHA256Traits::init(void* context) {
    SHA256_Init(static_cast<SHA256_CTX*>(context));
}

void SHA256Traits::update(void* context, const void* data, uint64_t size) {
    SHA256_Update(static_cast<SHA256_CTX*>(context), data, size);
}

void SHA256Traits::final(void* context, uint8_t* out) {
    SHA256_Final(out, static_cast<SHA256_CTX*>(context));
}

template class MerkleDamgardCore<SHA256Traits>;

}  // namespace Oktra
