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
    state_ = Body;
    size_ = size;
    received_ = 0;
    body_ = Blob();
    return true;
}

bool RPCMessageReader::stepBody() {
    uint64_t got = 0;
    if (received_ < body_.size()) {
        got = socket_->recv(body_.data() + received_, body_.size() - received_);
    } else {
        // Full: the read lands beside the buffer, which grows only once bytes have arrived, to
        // room for as much again as arrived before, within the announced length.
        uint8_t arriving[arrivingBytes];
        got = socket_->recv(arriving, std::min(size_ - received_, arrivingBytes));
        if (got > 0) {
            const uint64_t size = std::min(size_, std::max(received_ + got, 2 * received_));
            body_.reserve(size);  // exactly: resizing alone may double
            body_.resize(size);
            std::copy_n(arriving, got, body_.begin() + static_cast<ptrdiff_t>(received_));
        }
    }
    if (got == 0) {
        state_ = Closed;
        return false;
    }
    received_ += got;
    if (received_ == size_) state_ = Complete;
    return true;
}

Blob RPCMessageReader::take() {
    Blob body = std::move(body_);
    body.resize(std::min<uint64_t>(received_, body.size()));
    rearm();
    return body;
}

void RPCMessageReader::rearm() {
    state_ = Header;
    header_ = {};
    size_ = 0;
    received_ = 0;
    body_ = Blob();
}

}  // namespace Oktra
