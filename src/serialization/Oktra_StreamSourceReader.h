#pragma once
// The body shared by the "StreamBinary" and "StreamRaw" readers over a byte source. The source
// reports the end of data; the reader checks nothing itself. They differ in how an array comes
// up: element by element (binary: the elements before a short one are stored) or as one block
// (raw). A string or blob is read in bounded pieces, so a stored length larger than the data
// fails in the source before it can make the reader allocate it.

#include <cstdint>
#include <memory>
#include <string>

#include "Oktra_StreamFields.h"
#include "Oktra_StreamRawReading.h"
#include "Oktra_StreamReading.h"

namespace Oktra {

template <bool wholeArrays>
class StreamSourceReader : public StreamReading {
public:
    StreamSourceReader(const StreamSourceReader&) = delete;
    StreamSourceReader& operator=(const StreamSourceReader&) = delete;

    OKTRA_STREAM_READER_MEMBERS(final)

    void read(uint8_t* bytes, uint64_t count) final;

    const std::shared_ptr<StreamRawReading>& source() const { return source_; }

protected:
    explicit StreamSourceReader(std::shared_ptr<StreamRawReading> source);

private:
    template <class T>
    T readScalar();
    template <class T>
    void readArray(T* values, uint64_t count);
    template <class Bytes>
    Bytes readSized();

    std::shared_ptr<StreamRawReading> source_;
};

extern template class StreamSourceReader<false>;
extern template class StreamSourceReader<true>;

}  // namespace Oktra
