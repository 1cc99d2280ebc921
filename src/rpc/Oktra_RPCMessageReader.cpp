#include "Oktra_RPCMessageReader.h"

#include <algorithm>

#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageErrors.h"
#include "Oktra_RPCSocketing.h"

namespace Oktra {

namespace {

const std::string stepLocation = "Oktra::RPCMessageReader::step";

// A read into a full body buffer takes at most this much, on the stack.
constexpr uint64_t arrivingBytes = 32 * 1024;

}  // namespace

std::shared_ptr<RPCMessageReader> RPCMessageReader::make(std::shared_ptr<RPCSocketing> socket) {
    return std::make_shared<RPCMessageReader>(Private{}, std::move(socket));
}

RPCMessageReader::RPCMessageReader(Private, std::shared_ptr<RPCSocketing> socket) : socket_(std::move(socket)) {}

bool RPCMessageReader::step() {
    switch (state_) {
        case Header:
            return stepHeader();
        case Body:
            return stepBody();
        case Complete:
        case Closed:
            break;
    }
    return false;
}

bool RPCMessageReader::stepHeader() {
    const uint64_t got = socket_->recv(header_.data() + received_, header_.size() - received_);
    if (got == 0) {
        state_ = Closed;
        return false;
    }
    received_ += got;
    if (received_ < header_.size()) return true;
    const uint64_t size = Endian::loadBig<uint64_t>(header_.data());
    checkMessageSize(Components::RPCMessageReader, stepLocation, size);
    if (size == 0) throw RPCMessageErrors::makeEmptyMessageError(Components::RPCMessageReader, stepLocation);
    if (landing_ && size != landing_->beginning.size() + landing_->size) landing_.reset();
    tailLands_ = landing_ && landing_->beginning.empty();
    state_ = Body;
    size_ = size;
    received_ = 0;
    return true;
}

bool RPCMessageReader::stepBody() {
    uint64_t got = 0;
    if (tailLands_) {
        const uint64_t landed = received_ - landing_->beginning.size();
        got = socket_->recv(landing_->destination + landed, size_ - received_);
    } else {
        // With a landing in view, the beginning alone, to be looked at before the tail comes.
        const uint64_t wanted = (landing_ ? landing_->beginning.size() : size_) - received_;
        if (filled_ < body_.size()) {
            got = socket_->recv(body_.data() + filled_, std::min(body_.size() - filled_, wanted));
            filled_ += got;
        } else {
            // Full: the read lands beside the buffers, which grow only once bytes have arrived.
            uint8_t arriving[arrivingBytes];
            got = socket_->recv(arriving, std::min(wanted, arrivingBytes));
            if (got > 0) grow(arriving, got);
        }
    }
    if (got == 0) {
        state_ = Closed;
        return false;
    }
    received_ += got;
    if (landing_ && !tailLands_ && received_ == landing_->beginning.size()) {
        tailLands_ = holds(landing_->beginning);
        if (!tailLands_) landing_.reset();
    }
    if (received_ == size_) state_ = Complete;
    return true;
}

void RPCMessageReader::grow(const uint8_t* arriving, uint64_t count) {
    const uint64_t total = received_ + count;
    if (2 * total >= size_) {
        // Half the body is here: one buffer of the whole length takes what arrived.
        Blob whole = reserveRPCBuffer(size_);
        for (const Blob& piece : pieces_) whole.insert(whole.end(), piece.begin(), piece.end());
        whole.insert(whole.end(), body_.begin(), body_.begin() + static_cast<ptrdiff_t>(filled_));
        whole.insert(whole.end(), arriving, arriving + count);
        whole.resize(size_);
        pieces_.clear();
        body_ = std::move(whole);
        filled_ = total;
        return;
    }
    // Another piece, as large as all that arrived: what the pieces before hold stays where it is.
    if (!body_.empty()) pieces_.push_back(std::move(body_));
    body_ = reserveRPCBuffer(total);
    body_.assign(arriving, arriving + count);
    body_.resize(total);
    filled_ = count;
}

bool RPCMessageReader::holds(const Blob& bytes) const {
    auto next = bytes.begin();
    for (const Blob& piece : pieces_) {
        if (!std::equal(piece.begin(), piece.end(), next)) return false;
        next += static_cast<ptrdiff_t>(piece.size());
    }
    return std::equal(next, bytes.end(), body_.begin());
}

uint64_t RPCMessageReader::bufferCapacity() const {
    uint64_t capacity = body_.capacity();
    for (const Blob& piece : pieces_) capacity += piece.capacity();
    return capacity;
}

void RPCMessageReader::land(Blob beginning, uint8_t* destination, uint64_t size) {
    landing_ = Landing{std::move(beginning), destination, size};
}

Blob RPCMessageReader::take() {
    Blob body;
    if (pieces_.empty()) {
        body = std::move(body_);
        body.resize(std::min<uint64_t>(filled_, body.size()));
    } else {
        uint64_t held = filled_;
        for (const Blob& piece : pieces_) held += piece.size();
        body.reserve(held);
        for (const Blob& piece : pieces_) body.insert(body.end(), piece.begin(), piece.end());
        body.insert(body.end(), body_.begin(), body_.begin() + static_cast<ptrdiff_t>(filled_));
    }
    rearm();
    return body;
}

void RPCMessageReader::rearm() {
    state_ = Header;
    header_ = {};
    size_ = 0;
    received_ = 0;
    pieces_.clear();
    body_ = Blob();
    filled_ = 0;
    landing_.reset();
    tailLands_ = false;
}

}  // namespace Oktra
