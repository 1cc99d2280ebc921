#pragma once
// The file layer under in-memory databases: every file it opens (the database, and any journal
// or temporary file the library asks for beside it) is a private block of memory that lives
// until the library closes it. Nothing touches the disk, and no other connection can reach the
// bytes: opening the same name again makes a new, empty file.
//
// Why not the library's own in-memory mode: there the page cache is the database and never
// spills, and the end of every transaction scans the whole cache, so a commit costs in
// proportion to the database's size. Under this layer the pager treats the memory as a file:
// its cache keeps the connection's cache_size, a commit writes only its dirty pages, and the
// journal still lives in memory, so rollback works as before.
//
// The memory is held in fixed chunks, allocated as the file grows and freed when it shrinks, so
// a database never needs one contiguous block and grows as far as the library's page limit
// (max_page_count) and the process's memory let it, as the library's in-memory mode does.
// Thread-safe to register; each file is used by its one connection, one thread at a time.

namespace Oktra {

class SQLiteMemoryVfs {
public:
    // The name to pass to the library's open call; registers the layer on first use.
    static const char* name();
    // The bytes one chunk of a file holds: a multiple of every page size the library allows.
    static constexpr long long chunkSize = 65536;
};

}  // namespace Oktra
