/*
 * Computes SHA-3 through libcrypto's EVP interface, with one heap-allocated context owned by each
 * SHA3Core. Bytes go into that context by update; a digest copies it into a second context kept
 * per thread and finishes the copy, so the message can go on. HashSHA3 puts the hasher interface
 * on top and judges name, block size and binary digest by the bit count asked for, not by the one
 * the core runs.
 */
#include "Oktra_HashSHA3.h"

#include <memory>
#include <new>
#include <stdexcept>

#include <openssl/evp.h>

#include "Oktra_Constants.h"
#include "Oktra_Error.h"
#include "Oktra_HexDigits.h"
#include "Oktra_Text.h"

namespace Oktra {

namespace {

// The state's bit count for a requested one.
int32_t supportedBits(int32_t bits) {
    return bits == 224 || bits == 384 || bits == 512 ? bits : 256;
}

// Fetched once per bit count and kept: fetching looks the algorithm up in the provider tables.
const EVP_MD* algorithm(int32_t bits) {
    // The first call fetches all four, whatever count it asks for; initialization of a local
    // static is thread-safe, and the results are shared from then on.
    static const EVP_MD* const algorithms[4] = {
        EVP_MD_fetch(nullptr, "SHA3-224", nullptr), EVP_MD_fetch(nullptr, "SHA3-256", nullptr),
        EVP_MD_fetch(nullptr, "SHA3-384", nullptr), EVP_MD_fetch(nullptr, "SHA3-512", nullptr)};
    // Callers pass bits_, already narrowed by supportedBits, so the last index stands for 512
    // alone.
    const EVP_MD* md = algorithms[bits == 224 ? 0 : bits == 256 ? 1 : bits == 384 ? 2 : 3];
    if (!md) throw std::runtime_error("libcrypto offers no SHA-3");
    return md;
}

EVP_MD_CTX* newContext() {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context) throw std::bad_alloc();
    return context;
}

void copyContext(EVP_MD_CTX* to, const EVP_MD_CTX* from) {
    if (EVP_MD_CTX_copy_ex(to, from) != 1) throw std::bad_alloc();
}

}  // namespace

SHA3Core::SHA3Core(int32_t bits) : bits_(supportedBits(bits)), context_(newContext()) {
    // The destructor does not run for an object whose constructor throws, so the context must be
    // freed here.
    try {
        reset();
    } catch (...) {
        EVP_MD_CTX_free(context_);
        throw;
    }
}

SHA3Core::SHA3Core(const SHA3Core& other) : bits_(other.bits_), context_(newContext()) {
    try {
        copyContext(context_, other.context_);
    } catch (...) {
        EVP_MD_CTX_free(context_);
        throw;
    }
}

SHA3Core& SHA3Core::operator=(const SHA3Core& other) {
    if (this != &other) {
        // The copy may throw, so bits_ changes only once it has succeeded and keeps matching the
        // algorithm in the context.
        copyContext(context_, other.context_);
        bits_ = other.bits_;
    }
    return *this;
}

SHA3Core::~SHA3Core() {
    EVP_MD_CTX_free(context_);
}

void SHA3Core::reset() {
    if (EVP_DigestInit_ex2(context_, algorithm(bits_), nullptr) != 1) throw std::bad_alloc();
}

void SHA3Core::update(const void* data, uint64_t size) {
    // An empty update never reaches libcrypto, so data may be null when size is 0.
    if (size > 0) EVP_DigestUpdate(context_, data, size);
}

namespace {

// A digest is closed on a copy, kept per thread so that a digest allocates nothing after the
// first.
EVP_MD_CTX* closingContext() {
    thread_local std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> closing(newContext(), &EVP_MD_CTX_free);
    return closing.get();
}

}  // namespace

void SHA3Core::prepareThread() {
    closingContext();
}

void SHA3Core::digest(uint8_t* out) const {
    EVP_MD_CTX* closing = closingContext();
    // Finishing ends a context for further updates; doing it on the copy leaves context_ open and
    // lets this method be const.
    copyContext(closing, context_);
    unsigned int written = 0;
    EVP_DigestFinal_ex(closing, out, &written);
}

std::vector<uint8_t> SHA3Core::digest() const {
    std::vector<uint8_t> out(digestSize());
    digest(out.data());
    return out;
}

std::string SHA3Core::hexdigest() const {
    const std::vector<uint8_t> bytes = digest();
    return hexText(bytes.data(), bytes.size());
}

std::string SHA3Core::hash(const void* data, uint64_t size) {
    reset();
    update(data, size);
    return hexdigest();
}

std::shared_ptr<HashSHA3> HashSHA3::make(uint16_t bits) {
    return std::make_shared<HashSHA3>(bits);
}

std::string HashSHA3::hash(const void* data, uint64_t size, uint16_t bits) {
    return SHA3Core(bits).hash(data, size);
}

std::string HashSHA3::name() const {
    switch (bits_) {
        case 224:
            return "sha3_224";
        case 256:
            return "sha3_256";
        case 384:
            return "sha3_384";
        case 512:
            return "sha3_512";
    }
    OKTRA_ASSERT(Components::HashSHA3, false);
    return {};
}

uint64_t HashSHA3::blockSize() const {
    switch (bits_) {
        case 224:
            return 144;
        case 256:
            return 136;
        case 384:
            return 104;
        case 512:
            return 72;
    }
    OKTRA_ASSERT(Components::HashSHA3, false);
    return 0;
}

std::vector<uint8_t> HashSHA3::digest() {
    // The state may run another bit count than the one asked for; the digest goes by the hex
    // digest's length, and the check's text is what callers see of the mismatch.
    const std::string hex = core_.hexdigest();
    const uint16_t _bits = bits_;
    // One hex digit holds 4 bits: 256 asks for 64 digits and gets them, while 128 asks for 32,
    // meets the 64 of SHA3-256 and fails.
    OKTRA_ASSERT(Components::HashSHA3, hex.size() == static_cast<std::size_t>(_bits / 4));
    std::vector<uint8_t> out(hex.size() / 2);
    decodeHexBytes(hex, out.data(), out.size());
    return out;
}

}  // namespace Oktra
