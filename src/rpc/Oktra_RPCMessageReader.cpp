#include "Oktra_RPCMessageReader.h"

#include <algorithm>

#include "Oktra_Constants.h"
#include "Oktra_Endian.h"
#include "Oktra_RPCErrors.h"
#include "Oktra_RPCFrameBudget.h"
#include "Oktra_RPCMessage.h"
#include "Oktra_RPCMessageErrors.h"
#include "Oktra_RPCSocketing.h"

namespace Oktra {

namespace {

const std::string stepLocation = "Oktra::RPCMessageReader::step";

// The first read of a body, before it has a buffer, takes at most this much, on the stack.
constexpr uint64_t arrivingBytes = 32 * 1024;
// The body's buffer is zeroed at most this far ahead of the bytes received: the room that one
// receive may fill.
constexpr uint64_t zeroedWindow = uint64_t(1) << 20;

}  // namespace

std::shared_ptr<RPCMessageReader> RPCMessageReader::make(std::shared_ptr<RPCSocketing> socket) {
    return std::make_shared<RPCMessageReader>(Private{}, std::move(socket));
}

RPCMessageReader::RPCMessageReader(Private, std::shared_ptr<RPCSocketing> socket)
    : socket_(std::move(socket)), budget_(socket_->frameBudget()) {}

RPCMessageReader::~RPCMessageReader() {
    leaveBudget();
}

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
    uint64_t got = 0;
    if (received_ == 0) {
        // A new frame: the body handed over before is gone by now, and the wait for the peer's
        // next call may be long.
        leaveBudget();
        got = socket_->recv(header_.data(), header_.size());
    } else {
        got = socket_->recvInFrame(header_.data() + received_, header_.size() - received_);
    }
    if (got == 0) {
        state_ = Closed;
        return false;
    }
    received_ += got;
    if (received_ < header_.size()) return true;
    const uint64_t size = Endian::loadBig<uint64_t>(header_.data());
    checkMessageSize(Components::RPCMessageReader, stepLocation, size);
    if (size == 0) throw RPCMessageErrors::makeEmptyMessageError(Components::RPCMessageReader, stepLocation);
    if (budget_ && budget_->counts(size)) frame_ = budget_->open(size);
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
        got = receiveInFrame(landing_->destination + landed, size_ - received_);
    } else {
        // With a landing in view, the beginning alone, to be looked at before the tail comes.
        const uint64_t wanted = (landing_ ? landing_->beginning.size() : size_) - received_;
        if (filled_ < body_.size()) {
            got = receiveInFrame(body_.data() + filled_, std::min(body_.size() - filled_, wanted));
            filled_ += got;
        } else {
            got = receiveBeyond(wanted);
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

uint64_t RPCMessageReader::receiveBeyond(uint64_t wanted) {
    if (filled_ == body_.capacity()) {
        // Full (or none yet): the read lands beside, and the buffer grows only once bytes have
        // arrived, to twice what it held, never to more than the frame.
        uint8_t arriving[arrivingBytes];
        const uint64_t got = receiveInFrame(arriving, std::min(wanted, arrivingBytes));
        if (got == 0) return 0;
        Blob grown = reserveRPCBuffer(std::min(size_, std::max(filled_ + got, 2 * filled_)));
        grown.assign(body_.begin(), body_.begin() + static_cast<ptrdiff_t>(filled_));
        grown.insert(grown.end(), arriving, arriving + got);
        body_ = std::move(grown);
        filled_ += got;
        return got;
    }
    body_.resize(std::min<uint64_t>(body_.capacity(), filled_ + zeroedWindow));
    const uint64_t got = receiveInFrame(body_.data() + filled_, std::min(body_.size() - filled_, wanted));
    filled_ += got;
    return got;
}

uint64_t RPCMessageReader::receiveInFrame(uint8_t* bytes, uint64_t size) {
    if (!frame_) return socket_->recvInFrame(bytes, size);
    // The room of this receive is taken before it is made, and what it did not fill given back:
    // between receives the frame holds what arrived.
    size = std::min(size, budget_->slice());
    if (!budget_->take(*frame_, size)) throw RPCErrors::makeConnectionClosedError(Components::RPCMessageReader);
    uint64_t got = 0;
    try {
        got = socket_->recvInFrame(bytes, size);
    } catch (...) {
        budget_->giveBack(*frame_, size);
        throw;
    }
    budget_->giveBack(*frame_, size - got);
    return got;
}

bool RPCMessageReader::holds(const Blob& bytes) const {
    return std::equal(bytes.begin(), bytes.end(), body_.begin());
}

void RPCMessageReader::land(Blob beginning, uint8_t* destination, uint64_t size) {
    landing_ = Landing{std::move(beginning), destination, size};
}

Blob RPCMessageReader::take() {
    Blob body = std::move(body_);
    body.resize(std::min<uint64_t>(filled_, body.size()));
    rearm();
    return body;
}

void RPCMessageReader::rearm() {
    state_ = Header;
    header_ = {};
    size_ = 0;
    received_ = 0;
    body_ = Blob();
    filled_ = 0;
    landing_.reset();
    tailLands_ = false;
}

void RPCMessageReader::releaseCharge() {
    if (state_ == Header && received_ == 0) leaveBudget();
}

void RPCMessageReader::leaveBudget() {
    if (!frame_) return;
    budget_->leave(*frame_);
    frame_.reset();
}

}  // namespace Oktra
