#pragma once
// The body shared by the "StreamBinary" and "StreamRaw" writers over a byte sink: the one
// "StreamBinary" field encoding, with the sink's `write` under it. They differ in how an array
// goes down: element by element (binary: a sink that fills up keeps the elements before) or as
// one block (raw: all or nothing). The writer keeps no state of its own, so it can go on after a
// failure of the sink; where the sink then stands is the sink's business.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_StreamFields.h"
#include "Oktra_StreamRawWriting.h"
#include "Oktra_StreamWriting.h"

namespace Oktra {

template <bool wholeArrays>
class StreamSinkWriter : public StreamWriting {
public:
    StreamSinkWriter(const StreamSinkWriter&) = delete;
    StreamSinkWriter& operator=(const StreamSinkWriter&) = delete;

    OKTRA_STREAM_WRITER_MEMBERS(final)

    const std::shared_ptr<StreamRawWriting>& sink() const { return sink_; }

protected:
    explicit StreamSinkWriter(std::shared_ptr<StreamRawWriting> sink);

private:
    std::shared_ptr<StreamRawWriting> sink_;
};

extern template class StreamSinkWriter<false>;
extern template class StreamSinkWriter<true>;

}  // namespace Oktra
