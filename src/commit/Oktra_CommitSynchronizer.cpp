#include "Oktra_CommitSynchronizer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <unordered_set>
#include <variant>

#include "Oktra_BlobData.h"
#include "Oktra_BlobInfo.h"
#include "Oktra_Codec.h"
#include "Oktra_CommitErrors.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_Logging.h"
#include "Oktra_PathBlobIds.h"
#include "Oktra_SQLite.h"
#include "Oktra_ValueOpcode.h"

namespace Oktra {

namespace {

const std::string& component() {
    return Components::CommitSynchronizer;
}

template <typename Set>
Set difference(const Set& from, const Set& without) {
    Set result;
    std::set_difference(from.begin(), from.end(), without.begin(), without.end(), std::inserter(result, result.end()));
    return result;
}

[[noreturn]] void refuse(const char* location, const std::string& what) {
    throw CommitErrors::malformedPeerRecord(component(), location, what);
}

// Every parent, and every target of a commit that is not a mutation, is among the commits to
// order, is the invalid id every first commit follows, or is one `held` says the receiving side
// holds already: the order is taken on the peers' word.
template <typename Held>
void checkLineage(const CommitDatas& commitDatas, const char* location, Held held) {
    std::unordered_set<CommitId, CommitIdHash> ids;
    ids.reserve(commitDatas.size() + 1);
    ids.insert(CommitId::invalid());
    for (const auto& commitData : commitDatas) ids.insert(commitData->header()->commitId());
    for (const auto& commitData : commitDatas) {
        const CommitHeader& header = *commitData->header();
        const bool mutations = header.type() == static_cast<int32_t>(CommitType::Mutations);
        for (const CommitId* followed : {&header.parentId(), mutations ? nullptr : &header.targetId()})
            if (followed != nullptr && ids.count(*followed) == 0 && !held(*followed))
                refuse(location, "the commit " + header.commitId().encoded() + " following " + followed->encoded() +
                                     ", which is not among the commits");
    }
}

void checkHeaders(const CommitDatas& commitDatas, const char* location) {
    for (const auto& commitData : commitDatas)
        if (!commitData || !commitData->header()) refuse(location, "a commit without header");
}

// Whether every commit of `database` has its whole ancestry there (parents and merged commits):
// a head with a generation has, and so has every commit below it. A database without the
// generations, or one a deletion left with a commit whose ancestry is cut, answers false.
bool everyAncestryWhole(CommitDatabasing& database, const CommitIdSet& heads) {
    if (heads.empty()) return false;
    for (const CommitId& head : heads)
        if (!database.commitGeneration(head)) return false;
    return true;
}

// The commits of `from` that `in` lacks, with `in` holding every ancestry whole: down from the
// heads of `from`, through parents and merged commits, stopping at each commit `in` holds (its
// generation there says that it holds all below). Every commit of `from` is below one of its
// heads, so none is missed; the walk costs what `in` lacks and the commits it stops at, which
// `held` collects.
CommitIdSet missingFrom(CommitDatabasing& from, CommitDatabasing& in, const CommitIdSet& heads, CommitIdSet& held) {
    static const char* const location = "Oktra::CommitSynchronizer::sync";
    CommitIdSet missing;
    std::unordered_set<CommitId, CommitIdHash> seen;
    std::vector<CommitId> stack(heads.begin(), heads.end());
    while (!stack.empty()) {
        const CommitId id = stack.back();
        stack.pop_back();
        if (!id.isValid() || !seen.insert(id).second) continue;
        if (in.commitGeneration(id)) {
            held.insert(id);
            continue;
        }
        // A commit `from` lacks (a parent deleted there) is not among its commits.
        const CommitHeaderPtr header = from.commitHeader(id);
        if (!header) continue;
        if (header->commitId() != id) refuse(location, "the header of another commit for " + id.encoded());
        missing.insert(id);
        stack.push_back(header->parentId());
        if (header->type() == static_cast<int32_t>(CommitType::Merge)) stack.push_back(header->targetId());
    }
    return missing;
}

// The bytes of a blob copied in pieces, kept from the pass that checks them to the one that
// writes them, so that the receiver is written only bytes already checked and the sender is read
// once. They lie in a nameless file of the temporary folder (TMPDIR): made without a name where
// the file system allows it, else unlinked as soon as it is made, so that nothing outlives the
// copy. The file is made only when the whole blob fits under the file-size limit of the process
// and leaves the folder's file system the margin a database file leaves its own
// (SQLite::freeSpaceMargin; on a memory file system it takes memory, within that system's own
// size); it grows only with the bytes that arrived. Any failure of the file gives it up, and the writing pass reads the
// sender again.
class Spool {
public:
    // No file for 0 bytes: the blob is not copied in pieces.
    explicit Spool(uint64_t size) {
        if (size == 0) return;
        std::error_code failed;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(failed);
        if (failed || !fits(folder, size)) return;
        descriptor_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (descriptor_ >= 0) return;
        std::string name = (folder / "oktra-sync-XXXXXX").string();
        descriptor_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (descriptor_ >= 0) ::unlink(name.c_str());
    }
    ~Spool() { giveUp(); }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }

    void put(const uint8_t* bytes, uint64_t size, uint64_t offset) {
        if (!isOpen()) return;
        while (size != 0) {
            const ssize_t done = ::pwrite(descriptor_, bytes, size, static_cast<off_t>(offset));
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) return giveUp();
            bytes += done;
            size -= static_cast<uint64_t>(done);
            offset += static_cast<uint64_t>(done);
        }
    }

    // False, with the spool given up, when the bytes cannot be read back whole.
    bool get(uint8_t* bytes, uint64_t size, uint64_t offset) {
        while (isOpen() && size != 0) {
            const ssize_t done = ::pread(descriptor_, bytes, size, static_cast<off_t>(offset));
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0)
                giveUp();
            else {
                bytes += done;
                size -= static_cast<uint64_t>(done);
                offset += static_cast<uint64_t>(done);
            }
        }
        return isOpen();
    }

private:
    static bool fits(const std::filesystem::path& folder, uint64_t size) {
        struct rlimit limit {};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        if (limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur) return false;
        struct statvfs space {};
        if (::statvfs(folder.c_str(), &space) != 0) return false;
        uint64_t free = 0;
        uint64_t needed = 0;
        if (__builtin_mul_overflow(static_cast<uint64_t>(space.f_bavail), static_cast<uint64_t>(space.f_frsize), &free))
            free = UINT64_MAX;
        if (__builtin_add_overflow(size, SQLite::freeSpaceMargin, &needed)) return false;
        return needed <= free;
    }

    void giveUp() {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
    }

    int descriptor_ = -1;
};

}  // namespace

struct CommitSynchronizer::Direction {
    const char* label;
    CommitDatabasing& sender;
    CommitDatabasing& receiver;
    CommitSynchronizerInfoTransmit& counters;
    Logging* logging;

    void info(const std::string& message) const {
        if (logging != nullptr) logging->info(label + message);
    }
};

CommitSynchronizer::CommitSynchronizer(Private, std::shared_ptr<CommitDatabasing> source,
                                       std::shared_ptr<CommitDatabasing> target, CommitSynchronizerMode mode,
                                       uint64_t sizeOfPackedBlobs)
    : source_(std::move(source)), target_(std::move(target)), mode_(mode), sizeOfPackedBlobs_(sizeOfPackedBlobs) {}

std::shared_ptr<CommitSynchronizer> CommitSynchronizer::make(std::shared_ptr<CommitDatabasing> source,
                                                             std::shared_ptr<CommitDatabasing> target,
                                                             CommitSynchronizerMode mode, uint64_t sizeOfPackedBlobs) {
    static const std::string location = "Oktra::CommitSynchronizer::make";
    if (!source || !target) throw ContainerErrors::unexpectedNullValue(component(), location);
    if (sizeOfPackedBlobs < 1) throw CommitErrors::packSizeTooSmall(component(), location);
    return std::make_shared<CommitSynchronizer>(Private{}, std::move(source), std::move(target), mode,
                                                sizeOfPackedBlobs);
}

CommitSynchronizerInfo CommitSynchronizer::sync(const std::shared_ptr<Logging>& logging) {
    static const char* const location = "Oktra::CommitSynchronizer::sync";
    CommitSynchronizerInfo result;
    const int64_t sourceVersion = source_->dataVersion();
    const int64_t targetVersion = target_->dataVersion();
    result.needTransmit = sourceVersion != lastSourceDataVersion_ || targetVersion != lastTargetDataVersion_;
    if (!result.needTransmit) return result;
    if (logging) logging->info("sync started.");

    const bool fetching = mode_ == CommitSynchronizerMode::Fetch || mode_ == CommitSynchronizerMode::Sync;
    const bool pushing = mode_ == CommitSynchronizerMode::Push || mode_ == CommitSynchronizerMode::Sync;
    Exchange exchange = shared(location, pushing);
    if (!exchange.syncData) exchange = whole(location);

    if (fetching) {
        if (source_->definitionsHexDigest() != target_->definitionsHexDigest()) {
            result.fetch.extendInfo = target_->extendDefinitions(source_->definitions());
            if (logging)
                logging->info("fetch:add " + std::to_string(result.fetch.extendInfo.count()) + " definitions.");
        }
        const auto definitions = target_->definitions();
        if (!exchange.fetchIds.empty())
            copyCommits(Direction{"fetch:", *source_, *target_, result.fetch, logging.get()}, exchange.fetchOrder,
                        exchange.fetchIds, definitions, exchange.codec);
    }
    if (pushing) {
        if (target_->definitionsHexDigest() != source_->definitionsHexDigest()) {
            result.push.extendInfo = source_->extendDefinitions(target_->definitions());
            if (logging) logging->info("push:add " + std::to_string(result.push.extendInfo.count()) + " definitions.");
        }
        const auto definitions = target_->definitions();
        if (!exchange.pushIds.empty())
            copyCommits(Direction{"push:", *target_, *source_, result.push, logging.get()}, exchange.pushOrder,
                        exchange.pushIds, definitions, exchange.codec);
    }
    // The versions read before the exchange, remembered only now: an exchange that failed
    // half-way is taken up again by the next call, and so is a change another connection made
    // while this one ran (the next call may take this exchange's own writes for a change and
    // find nothing to move).
    lastSourceDataVersion_ = sourceVersion;
    lastTargetDataVersion_ = targetVersion;
    if (logging) logging->info("sync ended.");
    return result;
}

// What both sides hold is found from their heads when each holds every ancestry whole: the
// exchange then reads what is new since the last one, never the history.
CommitSynchronizer::Exchange CommitSynchronizer::shared(const char* location, bool pushing) {
    Exchange exchange;
    const CommitIdSet targetHeads = target_->headCommitIds();
    const CommitIdSet sourceHeads = source_->headCommitIds();
    if (!everyAncestryWhole(*target_, targetHeads) || !everyAncestryWhole(*source_, sourceHeads)) return exchange;
    CommitIdSet heldByTarget;
    exchange.fetchIds = missingFrom(*source_, *target_, sourceHeads, heldByTarget);
    CommitDatas pushed;
    if (pushing) {
        CommitIdSet heldBySource;
        exchange.pushIds = missingFrom(*target_, *source_, targetHeads, heldBySource);
        if (!exchange.pushIds.empty()) pushed = target_->commitDatas(exchange.pushIds);
    }
    exchange.syncData = source_->commitSyncData(exchange.fetchIds);
    if (!exchange.syncData) refuse(location, "no synchronization data");
    exchange.codec = Codec::check(exchange.syncData->codecName());
    checkHeaders(pushed, location);
    checkHeaders(exchange.syncData->commitDatas(), location);
    // The parents and merged commits of the target's own are there, its ancestries being whole;
    // what its decisions to send name, and all the source's commits follow, is looked up.
    const auto held = [&](const CommitId& id) { return heldByTarget.count(id) != 0 || target_->commitExists(id); };
    std::unordered_set<CommitId, CommitIdHash> sent;
    for (const auto& commitData : exchange.syncData->commitDatas()) sent.insert(commitData->header()->commitId());
    checkLineage(pushed, location, [&](const CommitId& id) { return sent.count(id) != 0 || held(id); });
    checkLineage(exchange.syncData->commitDatas(), location, held);
    exchange.fetchOrder = CommitData::sortAbove(exchange.syncData->commitDatas());
    exchange.pushOrder = CommitData::sortAbove(pushed);
    return exchange;
}

// Every id of both sides and every commit of the target, ordered together: what a side without
// the generations, or with an ancestry cut by a deletion, is exchanged with.
CommitSynchronizer::Exchange CommitSynchronizer::whole(const char* location) {
    Exchange exchange;
    const CommitIdSet targetIds = target_->commitIds();
    CommitDatas order = target_->commitDataAll();
    const CommitIdSet sourceIds = source_->commitIds();
    exchange.fetchIds = difference(sourceIds, targetIds);
    exchange.pushIds = difference(targetIds, sourceIds);
    exchange.syncData = source_->commitSyncData(exchange.fetchIds);
    if (!exchange.syncData) refuse(location, "no synchronization data");
    exchange.codec = Codec::check(exchange.syncData->codecName());
    order.insert(order.end(), exchange.syncData->commitDatas().begin(), exchange.syncData->commitDatas().end());
    checkHeaders(order, location);
    checkLineage(order, location, [](const CommitId&) { return false; });
    exchange.fetchOrder = CommitData::sort(order);
    exchange.pushOrder = exchange.fetchOrder;
    return exchange;
}

void CommitSynchronizer::copyCommits(const Direction& direction, const CommitDatas& order, const CommitIdSet& ids,
                                     const std::shared_ptr<const Definitions>& definitions,
                                     const std::shared_ptr<StreamCodecInstancing>& codec) {
    for (const auto& commitData : order) {
        const CommitHeader& header = *commitData->header();
        if (ids.count(header.commitId()) == 0) continue;
        direction.counters.commits += 1;
        direction.counters.commitBytes += commitData->data().size();
        if (header.type() == static_cast<int32_t>(CommitType::Mutations)) {
            const BlobIds blobIds = collectBlobIds(ValueOpcode::decode(commitData->data(), definitions, codec));
            if (!blobIds.empty()) transferBlobs(direction, blobIds);
        }
        const std::string commit = "commit " + header.commitId().encoded();
        direction.info(commit + header.label() + ".");
        if (!direction.receiver.createCommitData(commitData) && direction.logging != nullptr)
            direction.logging->warning(direction.label + commit + " is already present.");
    }
}

void CommitSynchronizer::transferBlobs(const Direction& direction, const BlobIdSet& blobIds) {
    const BlobIdSet missing = direction.receiver.unknownBlobIds(blobIds);
    if (missing.empty()) return;
    BlobInfos infos = direction.sender.blobInfos(missing);
    for (const auto& info : infos)
        if (!info || missing.count(info->blobId()) == 0)
            refuse("Oktra::CommitSynchronizer::transferBlobs", "a blob info that was not asked for");
    std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a->size() < b->size(); });

    // Packs of less than the pack size, in the order of the sizes; a blob of the pack size or
    // more travels alone.
    const uint64_t limit = sizeOfPackedBlobs_;
    BlobIdSet pack;
    uint64_t packBytes = 0;
    // Groups are formed first and sent in their order: packs, then single blobs, then the last
    // partly filled pack.
    std::vector<std::variant<BlobIdSet, const BlobInfo*>> groups;
    for (const auto& info : infos) {
        if (info->size() >= limit) {
            groups.emplace_back(info.get());
            continue;
        }
        if (packBytes + info->size() >= limit) {
            groups.emplace_back(std::move(pack));
            pack.clear();
            packBytes = 0;
        }
        pack.insert(info->blobId());
        packBytes += info->size();
    }
    if (!pack.empty()) groups.emplace_back(std::move(pack));
    for (const auto& group : groups) {
        if (const auto* single = std::get_if<const BlobInfo*>(&group))
            transferAlone(direction, **single);
        else if (std::get<BlobIdSet>(group).size() == 1) {
            const BlobId& only = *std::get<BlobIdSet>(group).begin();
            const auto found =
                std::find_if(infos.begin(), infos.end(), [&](const auto& info) { return info->blobId() == only; });
            transferAlone(direction, **found);
        } else {
            transferPack(direction, std::get<BlobIdSet>(group));
        }
    }
}

void CommitSynchronizer::transferAlone(const Direction& direction, const BlobInfo& info) {
    static const char* const location = "Oktra::CommitSynchronizer::transferBlobs";
    const BlobId& blobId = info.blobId();
    const std::string digits = blobId.representation();
    const uint64_t size = info.size();
    direction.counters.blobs += 1;
    direction.counters.blobBytes += size;
    // The size and the id are the sender's word until its bytes are read and hashed: the
    // receiver reserves nothing before. A blob of one piece waits in the buffer, a longer one
    // in the spool (or, without one, is read again and hashed again as it is written).
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min(sizeOfPackedBlobs_, size)));
    const bool inPieces = size > buffer.size();
    Spool spool(inPieces ? size : 0);
    const auto piece = [&](uint64_t offset) { return std::min<uint64_t>(buffer.size(), size - offset); };
    const auto fetch = [&](SHA1Core& digest, uint64_t offset) {
        direction.sender.readBlob(blobId, buffer.data(), piece(offset), offset);
        digest.update(buffer.data(), piece(offset));
    };
    const auto checked = [&](SHA1Core& digest) {
        if (BlobId(digest.digest()) != blobId) refuse(location, "the bytes of another blob for " + digits);
    };
    {
        SHA1Core digest;
        BlobId::digestLayout(digest, info.blobLayout());
        for (uint64_t offset = 0; offset < size; offset += piece(offset)) {
            fetch(digest, offset);
            if (inPieces) spool.put(buffer.data(), piece(offset), offset);
        }
        checked(digest);
    }

    const auto written = [&](uint64_t offset) {
        direction.info("write  blob " + digits + " (size=" + std::to_string(piece(offset)) +
                       ", offset=" + std::to_string(offset) + ").");
    };
    // A refused or failed writing pass leaves nothing unfinished in the receiver: what this call
    // reserved goes, as a server drops what a client that vanished reserved.
    bool reserved = false;
    const auto undoneOnFailure = [&](auto write) {
        try {
            return write();
        } catch (...) {
            if (reserved) {
                try {
                    direction.receiver.discardUnfinished({}, {blobId});
                } catch (...) {
                    // The first error is the one that is seen.
                }
            }
            throw;
        }
    };

    // The checked bytes at hand (the buffer, or the spool) fill a reservation. An unfinished one
    // an exchange cut short left is filled too, instead of staying unfinished for good.
    if (!inPieces || spool.isOpen()) {
        reserved = direction.receiver.createZeroBlob(blobId, info.blobLayout(), size);
        if (reserved)
            direction.info("create blob " + digits + " (size=" + std::to_string(size) + ").");
        else if (direction.receiver.blobInfo(blobId))
            return;  // stored whole meanwhile
        const bool filled = undoneOnFailure([&] {
            for (uint64_t offset = 0; offset < size; offset += piece(offset)) {
                if (inPieces && !spool.get(buffer.data(), piece(offset), offset)) return false;
                direction.receiver.writeBlob(blobId, buffer.data(), piece(offset), offset);
                written(offset);
            }
            direction.receiver.freezeBlob(blobId);
            return true;
        });
        if (filled) {
            direction.info("freeze blob " + digits + ".");
            return;
        }
    } else if (direction.receiver.blobInfo(blobId)) {
        return;  // stored whole meanwhile
    }

    // Without a spool (or after it failed half-way) the sender is read again and hashed again as
    // its bytes are written, into a stream of the receiver's: what is frozen is what was hashed,
    // and bytes that differ the second time are refused with the stream deleted, over a link as
    // in a file (a link cannot delete a reservation). Closing the stream gives it the blob's id,
    // in place of an unfinished reservation of that id.
    undoneOnFailure([&] {
        const UUId streamId = direction.receiver.blobStreamCreate(info.blobLayout(), size);
        if (!reserved) direction.info("create blob " + digits + " (size=" + std::to_string(size) + ").");
        try {
            SHA1Core digest;
            BlobId::digestLayout(digest, info.blobLayout());
            for (uint64_t offset = 0; offset < size; offset += piece(offset)) {
                fetch(digest, offset);
                direction.receiver.blobStreamWrite(streamId, buffer.data(), piece(offset), offset);
                written(offset);
            }
            checked(digest);
            direction.receiver.blobStreamClose(streamId, blobId);
        } catch (...) {
            try {
                direction.receiver.blobStreamDelete(streamId);
            } catch (...) {
                // The first error is the one that is seen.
            }
            throw;
        }
    });
    direction.info("freeze blob " + digits + ".");
}

void CommitSynchronizer::transferPack(const Direction& direction, const BlobIdSet& group) {
    static const char* const location = "Oktra::CommitSynchronizer::transferBlobs";
    const BlobDatas datas = direction.sender.blobDatas(group);
    uint64_t total = 0;
    for (const auto& data : datas) {
        if (!data || group.count(data->blobId()) == 0) refuse(location, "a blob that was not asked for");
        if (BlobId(data->blobLayout(), data->blob()) != data->blobId())
            refuse(location, "the bytes of another blob for " + data->blobId().representation());
        direction.counters.blobs += 1;
        direction.counters.blobBytes += data->size();
        total += data->size();
    }
    direction.info("create data for a group of " + std::to_string(group.size()) +
                   " blob(s) (size=" + std::to_string(total) + ").");
    const BlobIdSet created = direction.receiver.createBlobs(datas);
    direction.info("create blobs (transmitted=" + std::to_string(datas.size()) +
                   ", created=" + std::to_string(created.size()) + ")");
    if (direction.logging != nullptr && created.size() != datas.size()) {
        for (const auto& data : datas)
            if (created.count(data->blobId()) == 0)
                direction.logging->debug(std::string(direction.label) + " blob " + data->blobId().representation() +
                                         "not created.");
    }
    // A blob passed by is held already or is a reservation an exchange cut short left
    // unfinished; that one is filled from the checked bytes, as a blob copied alone would be.
    for (const auto& data : datas) {
        if (created.count(data->blobId()) != 0 || direction.receiver.blobInfo(data->blobId())) continue;
        const std::string digits = data->blobId().representation();
        direction.receiver.writeBlob(data->blobId(), data->blob().data(), data->size(), 0);
        direction.info("write  blob " + digits + " (size=" + std::to_string(data->size()) + ", offset=0).");
        direction.receiver.freezeBlob(data->blobId());
        direction.info("freeze blob " + digits + ".");
    }
}

}  // namespace Oktra
