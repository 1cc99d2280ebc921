/*
 * Each path key goes through a fresh decoder with no type to steer it, and an absent codec
 * argument is replaced by the shared StreamBinaryCodec instance.
 */
#include "P_Oktra_PathArguments.h"

#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Value.h"
#include "P_OktraDecoder.h"
#include "P_Oktra_StreamCodecInstancing.h"

namespace Oktra::Python {

std::shared_ptr<Value> pathKeyFromObject(PyObject* object) {
    P_OktraDecoder decoder;
    return decoder.decodeObject(object);
}

const std::shared_ptr<StreamCodecInstancing>& codecOrDefault(const Instance<P_Oktra_StreamCodecInstancing>& codec) {
    return codec ? codec.shared() : StreamBinaryCodec::instance();
}

}  // namespace Oktra::Python
