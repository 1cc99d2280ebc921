#pragma once
// The result wrappers of a side server: each runs one operation for a call packet and makes the
// answer from what it returns, `Answer::make(result)`, or `Answer::make()` for an operation
// without a result. A failure becomes a ThrowError answer instead, so the peer meets it where it
// inspects the answer and the link goes on: an Error is carried as it was raised; any other
// standard exception becomes GeneralErrors 0 with component "Oktra.RPCSideServerCall" and the
// exception's text. What derives from no standard exception passes to the caller.

#include <memory>
#include <string>
#include <type_traits>

#include "Oktra_Constants.h"
#include "Oktra_RPCPacket.h"

namespace Oktra::RPCSideServerCall {

// The ThrowError answer of the exception being handled, a standard exception's Error naming
// `component`; called from a catch block only.
std::shared_ptr<RPCPacket> failure(const std::string& component = Components::RPCSideServerCall);

template <class Answer, class Handler>
std::shared_ptr<RPCPacket> answer(Handler&& handler) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Handler&>>) {
            handler();
            return Answer::make();
        } else {
            return Answer::make(handler());
        }
    } catch (...) {
        return failure();
    }
}

}  // namespace Oktra::RPCSideServerCall
