#include "Oktra_SQLiteMemoryVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Oktra {

namespace {
// Named apart: a unity batch shares the file-local names of its files.
namespace memoryVfs {

constexpr sqlite3_int64 chunkSize = SQLiteMemoryVfs::chunkSize;
// Far above anything the page limit lets a database reach, and far below where an offset plus
// an amount could overflow.
constexpr sqlite3_int64 largestSize = sqlite3_int64{1} << 52;

// The bytes of one file. Bytes past `size` in the last chunk are never read: a write past the
// end zeroes the gap first.
struct Storage {
    std::vector<std::unique_ptr<unsigned char[]>> chunks;
    sqlite3_int64 size = 0;

    // Makes [0, end) addressable.
    void reserve(sqlite3_int64 end) {
        const auto needed = static_cast<size_t>((end + chunkSize - 1) / chunkSize);
        if (chunks.size() >= needed) return;
        chunks.reserve(needed);
        while (chunks.size() < needed)
            chunks.push_back(std::make_unique_for_overwrite<unsigned char[]>(static_cast<size_t>(chunkSize)));
    }

    // Calls `piece(chunk bytes, offset in the caller's range, count)` for each chunk that
    // [offset, offset + amount) crosses; the range must be addressable.
    template <typename Piece>
    void each(sqlite3_int64 offset, sqlite3_int64 amount, Piece piece) {
        sqlite3_int64 done = 0;
        while (done < amount) {
            const sqlite3_int64 at = offset + done;
            const sqlite3_int64 within = at % chunkSize;
            const sqlite3_int64 count = std::min(amount - done, chunkSize - within);
            piece(chunks[static_cast<size_t>(at / chunkSize)].get() + within, done, count);
            done += count;
        }
    }

    // Grows the file to `end` with zero bytes.
    void extend(sqlite3_int64 end) {
        if (end <= size) return;
        reserve(end);
        each(size, end - size, [](unsigned char* bytes, sqlite3_int64, sqlite3_int64 count) {
            std::memset(bytes, 0, static_cast<size_t>(count));
        });
        size = end;
    }

    void shrink(sqlite3_int64 end) {
        if (end >= size) return;
        size = end;
        chunks.resize(static_cast<size_t>((end + chunkSize - 1) / chunkSize));
    }
};

struct MemoryFile {
    sqlite3_file base;  // first: the library sees a MemoryFile as its sqlite3_file
    Storage* storage;
};

Storage& storageOf(sqlite3_file* file) {
    return *reinterpret_cast<MemoryFile*>(file)->storage;
}

bool validRange(sqlite3_int64 offset, int amount) {
    return offset >= 0 && amount >= 0 && offset <= largestSize;
}

int fileClose(sqlite3_file* file) {
    auto* memory = reinterpret_cast<MemoryFile*>(file);
    delete memory->storage;
    memory->storage = nullptr;
    return SQLITE_OK;
}

int fileRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    if (!validRange(offset, amount)) return SQLITE_IOERR_READ;
    Storage& storage = storageOf(file);
    auto* bytes = static_cast<unsigned char*>(out);
    const sqlite3_int64 available = offset < storage.size ? std::min<sqlite3_int64>(amount, storage.size - offset) : 0;
    storage.each(offset, available, [&](const unsigned char* chunk, sqlite3_int64 at, sqlite3_int64 count) {
        std::memcpy(bytes + at, chunk, static_cast<size_t>(count));
    });
    if (available == amount) return SQLITE_OK;
    // The library expects the missing tail zeroed on a short read.
    std::memset(bytes + available, 0, static_cast<size_t>(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int fileWrite(sqlite3_file* file, const void* in, int amount, sqlite3_int64 offset) {
    if (!validRange(offset, amount)) return SQLITE_IOERR_WRITE;
    Storage& storage = storageOf(file);
    const auto* bytes = static_cast<const unsigned char*>(in);
    const sqlite3_int64 end = offset + amount;
    try {
        storage.reserve(end);
    } catch (const std::bad_alloc&) {
        return SQLITE_IOERR_NOMEM;
    }
    storage.extend(offset);
    storage.each(offset, amount, [&](unsigned char* chunk, sqlite3_int64 at, sqlite3_int64 count) {
        std::memcpy(chunk, bytes + at, static_cast<size_t>(count));
    });
    storage.size = std::max(storage.size, end);
    return SQLITE_OK;
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
    if (size < 0 || size > largestSize) return SQLITE_IOERR_TRUNCATE;
    Storage& storage = storageOf(file);
    try {
        storage.extend(size);
    } catch (const std::bad_alloc&) {
        return SQLITE_IOERR_NOMEM;
    }
    storage.shrink(size);
    return SQLITE_OK;
}

int fileSync(sqlite3_file*, int) {
    return SQLITE_OK;
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = storageOf(file).size;
    return SQLITE_OK;
}

// One connection owns the file: there is nobody to lock against.
int fileLock(sqlite3_file*, int) {
    return SQLITE_OK;
}
int fileUnlock(sqlite3_file*, int) {
    return SQLITE_OK;
}
int fileCheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int fileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}
int fileSectorSize(sqlite3_file*) {
    return 1024;
}
int fileDeviceCharacteristics(sqlite3_file*) {
    return SQLITE_IOCAP_ATOMIC | SQLITE_IOCAP_POWERSAFE_OVERWRITE | SQLITE_IOCAP_SAFE_APPEND | SQLITE_IOCAP_SEQUENTIAL;
}

constexpr sqlite3_io_methods makeFileMethods() {
    sqlite3_io_methods methods{};
    methods.iVersion = 1;
    methods.xClose = fileClose;
    methods.xRead = fileRead;
    methods.xWrite = fileWrite;
    methods.xTruncate = fileTruncate;
    methods.xSync = fileSync;
    methods.xFileSize = fileSize;
    methods.xLock = fileLock;
    methods.xUnlock = fileUnlock;
    methods.xCheckReservedLock = fileCheckReservedLock;
    methods.xFileControl = fileControl;
    methods.xSectorSize = fileSectorSize;
    methods.xDeviceCharacteristics = fileDeviceCharacteristics;
    return methods;
}

constexpr sqlite3_io_methods fileMethods = makeFileMethods();

sqlite3_vfs* defaultOf(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename, sqlite3_file* file, int flags, int* outFlags) {
    auto* memory = reinterpret_cast<MemoryFile*>(file);
    memory->storage = new (std::nothrow) Storage();
    if (memory->storage == nullptr) return SQLITE_NOMEM;
    memory->base.pMethods = &fileMethods;
    // Told so, the pager keeps its journal in memory too.
    if (outFlags != nullptr) *outFlags = flags | SQLITE_OPEN_MEMORY;
    return SQLITE_OK;
}

// Files vanish with their last close; none is ever found by name.
int vfsDelete(sqlite3_vfs*, const char*, int) {
    return SQLITE_OK;
}
int vfsAccess(sqlite3_vfs*, const char*, int, int* result) {
    *result = 0;
    return SQLITE_OK;
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    const size_t length = std::strlen(name);
    if (size <= 0 || length >= static_cast<size_t>(size)) return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

// The rest is the default layer's.
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) {
    return defaultOf(vfs)->xDlOpen(defaultOf(vfs), name);
}
void vfsDlError(sqlite3_vfs* vfs, int size, char* message) {
    defaultOf(vfs)->xDlError(defaultOf(vfs), size, message);
}
void (*vfsDlSym(sqlite3_vfs* vfs, void* library, const char* symbol))(void) {
    return defaultOf(vfs)->xDlSym(defaultOf(vfs), library, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* library) {
    defaultOf(vfs)->xDlClose(defaultOf(vfs), library);
}
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return defaultOf(vfs)->xRandomness(defaultOf(vfs), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) {
    return defaultOf(vfs)->xSleep(defaultOf(vfs), microseconds);
}
int vfsCurrentTime(sqlite3_vfs* vfs, double* now) {
    return defaultOf(vfs)->xCurrentTime(defaultOf(vfs), now);
}
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* message) {
    return defaultOf(vfs)->xGetLastError(defaultOf(vfs), size, message);
}
const char* registerVfs() {
    static sqlite3_vfs vfs{};
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    // Without a default layer nothing opens; the open call then reports the unknown name.
    if (base == nullptr) return "oktra-memory";
    // Version 1: the library falls back to xCurrentTime for the time.
    vfs.iVersion = 1;
    vfs.szOsFile = static_cast<int>(sizeof(MemoryFile));
    vfs.mxPathname = base->mxPathname;
    vfs.zName = "oktra-memory";
    vfs.pAppData = base;
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
}

}  // namespace memoryVfs
}  // namespace

const char* SQLiteMemoryVfs::name() {
    static const char* const registered = memoryVfs::registerVfs();
    return registered;
}

}  // namespace Oktra
