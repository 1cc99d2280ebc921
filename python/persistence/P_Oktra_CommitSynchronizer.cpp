/*
 * Lets Python pair two commit databases and exchange their content. The constructor turns a mode
 * name and a blob size into a CommitSynchronizer, and sync runs it and returns an info object. The
 * mode names stand in modeNames, in the signature's default and in the class constants, and these
 * must agree.
 */
#include "P_Oktra_CommitSynchronizer.h"

#include <cstdint>
#include <string_view>

#include "Oktra_CommitSynchronizer.h"
#include "Oktra_EnumNames.h"
#include "P_OktraEncoder.h"
#include "P_Oktra_CommitDatabasing.h"
#include "P_Oktra_CommitSynchronizerInfo.h"
#include "P_Oktra_Logging.h"

namespace Oktra::Python {

namespace {

using Self = P_Oktra_CommitSynchronizer;

// The names the constructor takes, at the value of their mode.
constexpr std::string_view modeNames[] = {"Fetch", "Push", "Sync"};

// Compared with their length, case and all: "sync" or "Sync\0x" is no mode.
CommitSynchronizerMode modeOf(const OptionalText& name) {
    // A missing name counts as Sync, the same as the default in the signature.
    if (!name) return CommitSynchronizerMode::Sync;
    // The position is cast to the enum, so the names must stand in the order of its values and the
    // bound must follow the array's length: Push is found at 1 and becomes the mode of value 1.
    for (int32_t mode = 0; mode < 3; ++mode)
        if (*name == modeNames[mode]) return static_cast<CommitSynchronizerMode>(mode);
    // The Python error has to be set before throwPythonError, which leaves the function without a
    // mode to return.
    PyErr_SetString(PyExc_ValueError, "mode must be Fetch, Push or Sync.");
    throwPythonError();
}

PyObject* source(PyObject* self) {
    return P_Oktra_CommitDatabasing::wrap(Self::get(self).source());
}
PyObject* target(PyObject* self) {
    return P_Oktra_CommitDatabasing::wrap(Self::get(self).target());
}
PyObject* mode(PyObject* self) {
    return P_OktraEncoder::encodeString(synchronizerModeName(static_cast<int32_t>(Self::get(self).mode())));
}
PyObject* sizeOfPackedBlobs(PyObject* self) {
    return P_OktraEncoder::encodeUInt64(Self::get(self).sizeOfPackedBlobs());
}
PyObject* sync(PyObject* self, Instance<P_Oktra_Logging> logging) {
    // Without a logger the synchronizer is handed this empty pointer.
    static const std::shared_ptr<Logging> none;
    return P_Oktra_CommitSynchronizerInfo::wrap(Self::get(self).sync(logging ? logging.shared() : none));
}

const auto methods = methodTable(
    method<source, "source($self)\n--\n\nReturn the CommitDatabasing interface for the source.">(),
    method<target, "target($self)\n--\n\nReturn the CommitDatabasing interface for the target.">(),
    method<mode, "mode($self)\n--\n\nReturn the mode.">(),
    method<sizeOfPackedBlobs,
           "size_of_packed_blobs($self)\n--\n\nReturn the size of the blob used to pack smaller blobs together.">(),
    method<sync, "sync($self, logging=None)\n--\n\nSynchronize the content of the source and the target.">());

constexpr MethodText classDoc =
    "CommitSynchronizer(source, target, mode='Sync',\nsize_of_packed_blobs=25_000_000)\n--\n\nA class used to "
    "synchronize two concrete databases through the\nCommitDatabasing interface (low-level driver interface).";

// The published line breaks inside its signature and writes the default with separators; the
// parser reads the same parameters from one line.
constexpr MethodText parsedLine =
    "CommitSynchronizer(source, target, mode='Sync', size_of_packed_blobs=25000000)\n--\n\n";
// The default is also spelt out in the two texts above, where the compiler cannot compare it. A
// change of the constant stops the build here; change both texts along with it.
static_assert(CommitSynchronizer::defaultSizeOfPackedBlobs == 25000000);

}  // namespace

const ClassSpec P_Oktra_CommitSynchronizer::spec = {"pyoktra.CommitSynchronizer", classDoc.text, methods.data()};

// The size is a signed 32-bit number, as published; a negative one reads back sign-extended.
PyObject* P_Oktra_CommitSynchronizer::construct(PyObject* args, PyObject* kwargs) {
    return parseConstructorArguments<parsedLine, Instance<P_Oktra_CommitDatabasing>, Instance<P_Oktra_CommitDatabasing>,
                                     OptionalText, int>(
        args, kwargs,
        [](Instance<P_Oktra_CommitDatabasing> source, Instance<P_Oktra_CommitDatabasing> target, OptionalText name,
           int size) {
            // The name is read first, so a wrong one raises ValueError before any synchronizer is
            // made.
            const CommitSynchronizerMode mode = modeOf(name);
            // The steps through int64_t show the sign extension: -1 becomes 18446744073709551615,
            // while 25000000 stays as it is.
            return wrap(CommitSynchronizer::make(source.shared(), target.shared(), mode,
                                                 static_cast<uint64_t>(static_cast<int64_t>(size))));
        });
}

bool P_Oktra_CommitSynchronizer::attachConstants(PyTypeObject* type) {
    // The values are the names modeOf accepts, so a constant can be passed as mode. The chain
    // stops at the first failure and returns false.
    return setClassConstant(type, "MODE_FETCH", PyUnicode_FromString("Fetch")) &&
           setClassConstant(type, "MODE_PUSH", PyUnicode_FromString("Push")) &&
           setClassConstant(type, "MODE_SYNC", PyUnicode_FromString("Sync"));
}

void P_Oktra_CommitSynchronizer::addCallLocks(PyObject* self, CallLockHold& into) {
    // A sync works on both databases, so adding the lock of one side alone would leave the other
    // out.
    const CommitSynchronizer& synchronizer = get(self);
    into.add(synchronizer.source()->callLock());
    into.add(synchronizer.target()->callLock());
}

bool registerCommitSynchronizer(PyObject* module) {
    return P_Oktra_CommitSynchronizer::registerType(module);
}

}  // namespace Oktra::Python
