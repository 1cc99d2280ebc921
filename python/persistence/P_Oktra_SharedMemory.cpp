#include "P_Oktra_SharedMemory.h"

#include <cstdint>
#include <string>

#include "Oktra_SharedMemory.h"
#include "P_OktraEncoder.h"

namespace Oktra::Python {

namespace {

// `size` is taken modulo 2^64 ("K"). A region never maps past its end: joining one smaller
// than `size` raises.
PyObject* create(std::string name, unsigned long long size) {
    return P_Oktra_SharedMemory::wrap(SharedMemory::create(name, size));
}

PyObject* open(std::string name, unsigned long long size) {
    return P_Oktra_SharedMemory::wrap(SharedMemory::open(name, size));
}

PyObject* exists(std::string name) {
    return P_OktraEncoder::encodeBool(SharedMemory::exists(name));
}

PyObject* unlink(std::string name) {
    return P_OktraEncoder::encodeBool(SharedMemory::unlink(name));
}

PyObject* name(PyObject* self) {
    return P_OktraEncoder::encodeString(P_Oktra_SharedMemory::get(self).name());
}

PyObject* size(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_SharedMemory::get(self).size());
}

PyObject* address(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(reinterpret_cast<uintptr_t>(P_Oktra_SharedMemory::get(self).address()));
}

// The descriptor stays the region's own (its locks count the holders), so it is not handed
// out; the answer is the size, as callers of the handle-based platforms have it.
PyObject* fd(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(P_Oktra_SharedMemory::get(self).size());
}

const auto methods = methodTable(staticMethod<create, "create(name, size)\n--\n\nCreate a shared memory segment.">(),
                                 staticMethod<open, "open(name, size)\n--\n\nOpen an exising shared memory segment.">(),
                                 staticMethod<exists, "exists(name)\n--\n\nReturn True is the name exist.">(),
                                 staticMethod<unlink, "unlink(name)\n--\n\nUnlink the shared memory object.">(),
                                 method<name, "name($self)\n--\n\nReturn the name.">(),
                                 method<size, "size($self)\n--\n\nReturn the size.">(),
                                 method<address, "address($self)\n--\n\nReturn the address.">(),
                                 method<fd, "fd($self)\n--\n\nReturn the file descriptor.">());

}  // namespace

const ClassSpec P_Oktra_SharedMemory::spec = {
    "pyoktra.SharedMemory",
    "A class used to represent a shared memory region.\n\nNote: Not directly instantiable.",
    methods.data(),
};

bool registerSharedMemory(PyObject* module) {
    return P_Oktra_SharedMemory::registerType(module);
}

}  // namespace Oktra::Python
