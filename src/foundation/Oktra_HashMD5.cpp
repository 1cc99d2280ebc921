#include "Oktra_HashMD5.h"

// The low-level calls need no allocated context; libcrypto 3 marks them deprecated in favour
// of EVP, which allocates and looks the algorithm up per context.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#include "Oktra_HashBlocks.h"

namespace Oktra {

static_assert(sizeof(MD5_CTX) <= MD5Traits::contextBytes && alignof(MD5_CTX) <= 16);

void MD5Traits::init(void* context) {
    MD5_Init(static_cast<MD5_CTX*>(context));
}

void MD5Traits::update(void* context, const void* data, uint64_t size) {
    MD5_Update(static_cast<MD5_CTX*>(context), data, size);
}

void MD5Traits::final(void* context, uint8_t* out) {
    MD5_Final(out, static_cast<MD5_CTX*>(context));
}

template class MerkleDamgardCore<MD5Traits>;

}  // namespace Oktra
