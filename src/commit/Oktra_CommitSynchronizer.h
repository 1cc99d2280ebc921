#pragma once
// Exchanges commits and the blobs they name between two commit databases through their
// drivers: fetch brings the source's commits into the target, push the target's into the
// source, sync does both, and the receiving definitions are extended first when they differ.
// Commits go parents first; small blobs in packs, large ones piece by piece through one buffer.
//
// What each side lacks is found from the heads down to the commits the other side holds, so an
// exchange costs what is new since the last one: the generations a file keeps say where its
// ancestry is whole. A side without them, or whose ancestry a deletion cut, is exchanged with by
// reading every id of both sides and every commit of the target; both ways move the same commits.
//
// The peer's records are untrusted: every datum, blob and id is checked before it is stored,
// and a blob copied alone is read whole and hashed before the receiver reserves its size.
// What a failed exchange stored stays; the next call sees the change and goes on.

#include <cstdint>
#include <memory>

#include "Oktra_CommitDatabasing.h"

namespace Oktra {

class Logging;

enum class CommitSynchronizerMode : int32_t { Fetch = 0, Push = 1, Sync = 2 };

struct CommitSynchronizerInfoTransmit {
    Definitions::ExtendInfo extendInfo;
    uint64_t commits = 0;
    uint64_t commitBytes = 0;
    uint64_t blobs = 0;
    uint64_t blobBytes = 0;
};

struct CommitSynchronizerInfo {
    bool needTransmit = false;
    CommitSynchronizerInfoTransmit fetch;
    CommitSynchronizerInfoTransmit push;
};

class CommitSynchronizer {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr uint64_t defaultSizeOfPackedBlobs = 25000000;

    // CommitErrors 40 for a pack size below 1, which would never move a byte.
    static std::shared_ptr<CommitSynchronizer> make(std::shared_ptr<CommitDatabasing> source,
                                                    std::shared_ptr<CommitDatabasing> target,
                                                    CommitSynchronizerMode mode, uint64_t sizeOfPackedBlobs);

    CommitSynchronizerInfo sync(const std::shared_ptr<Logging>& logging);

    const std::shared_ptr<CommitDatabasing>& source() const { return source_; }
    const std::shared_ptr<CommitDatabasing>& target() const { return target_; }
    CommitSynchronizerMode mode() const { return mode_; }
    uint64_t sizeOfPackedBlobs() const { return sizeOfPackedBlobs_; }

    // Through make() only.
    CommitSynchronizer(Private, std::shared_ptr<CommitDatabasing> source, std::shared_ptr<CommitDatabasing> target,
                       CommitSynchronizerMode mode, uint64_t sizeOfPackedBlobs);

private:
    struct Direction;
    // The commits to move each way, in their order, and the codec of the source's data.
    struct Exchange {
        CommitIdSet fetchIds;
        CommitIdSet pushIds;
        CommitDatas fetchOrder;
        CommitDatas pushOrder;
        std::shared_ptr<const CommitSyncData> syncData;
        std::shared_ptr<StreamCodecInstancing> codec;
    };
    // No sync data when a side cannot tell what the other holds from its heads.
    Exchange shared(const char* location, bool pushing);
    Exchange whole(const char* location);
    void copyCommits(const Direction& direction, const CommitDatas& order, const CommitIdSet& ids,
                     const std::shared_ptr<const Definitions>& definitions,
                     const std::shared_ptr<StreamCodecInstancing>& codec);
    void transferBlobs(const Direction& direction, const BlobIdSet& blobIds);
    void transferAlone(const Direction& direction, const BlobInfo& info);
    void transferPack(const Direction& direction, const BlobIdSet& group);

    const std::shared_ptr<CommitDatabasing> source_;
    const std::shared_ptr<CommitDatabasing> target_;
    const CommitSynchronizerMode mode_;
    const uint64_t sizeOfPackedBlobs_;
    int64_t lastSourceDataVersion_ = 0;
    int64_t lastTargetDataVersion_ = 0;
};

}  // namespace Oktra
