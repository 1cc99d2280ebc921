#pragma once
// Shared by the database tests: a temporary folder per test, a small model of concepts and
// attachments, the Error a call raises, and a plain connection of the SQLite library that looks
// at (and spoils) the files the runtime writes, beside the runtime's own connection.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "Oktra_Attachment.h"
#include "Oktra_Blob.h"
#include "Oktra_BlobId.h"
#include "Oktra_BlobLayout.h"
#include "Oktra_Definitions.h"
#include "Oktra_Error.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"
#include "support/SQLitePeer.h"
#include "support/TestFiles.h"

namespace DatabaseTest {

using OktraTest::raised;
using OktraTest::readFile;
using OktraTest::writeFile;

class TempDir : public OktraTest::TempDir {
public:
    TempDir() : OktraTest::TempDir("oktra-database") {}
};

// The same with a part of the message only (texts that carry the library's own words).
#define EXPECT_OKTRA_ERROR_HAS(statement, expectedDomain, expectedCode, messagePart)                    \
    do {                                                                                                \
        const ::Oktra::Error oktraError_ = ::DatabaseTest::raised([&] { statement; });                  \
        EXPECT_EQ(oktraError_.domain(), expectedDomain);                                                \
        EXPECT_EQ(oktraError_.code(), expectedCode);                                                    \
        EXPECT_NE(oktraError_.message().find(messagePart), std::string::npos) << oktraError_.message(); \
    } while (0)

using Peer = OktraTest::SQLitePeer;

// `size` bytes that differ with `seed`.
inline Oktra::Blob bytes(size_t size, uint8_t seed = 1) {
    Oktra::Blob blob(size);
    for (size_t i = 0; i < size; ++i) blob[i] = static_cast<uint8_t>(seed + i * 7);
    return blob;
}

inline std::string text(const Oktra::Blob& blob) {
    return std::string(blob.begin(), blob.end());
}

inline const Oktra::BlobLayout& uchar1() {
    static const Oktra::BlobLayout layout(Oktra::BlobLayout::UChar, 1);
    return layout;
}

inline Oktra::BlobId idOf(const Oktra::Blob& blob, const Oktra::BlobLayout& layout = uchar1()) {
    return Oktra::BlobId::fromData(layout, blob.data(), blob.size());
}

inline const Oktra::NameSpace& shop() {
    static const Oktra::NameSpace ns(Oktra::UUId("5d1f6a0e-2b3c-4d5e-8f70-8192a3b4c5d6"), "Shop");
    return ns;
}

// Users (with admins among them) and cars, and what is attached to them: a profile text, a
// photo (a blob id), an album (blob ids) and a plate number.
struct Model {
    std::shared_ptr<Oktra::Definitions> definitions = Oktra::Definitions::make();
    std::shared_ptr<const Oktra::TypeConcept> user = definitions->createConcept(shop(), "User", nullptr, "");
    std::shared_ptr<const Oktra::TypeConcept> admin = definitions->createConcept(shop(), "Admin", user, "");
    std::shared_ptr<const Oktra::TypeConcept> car = definitions->createConcept(shop(), "Car", nullptr, "");
    std::shared_ptr<const Oktra::TypeVector> blobIds = Oktra::TypeVector::make(Oktra::TypeBlobId::instance());
    std::shared_ptr<const Oktra::Attachment> profile =
        definitions->createAttachment(shop(), "profile", user, Oktra::TypeString::instance(), "");
    std::shared_ptr<const Oktra::Attachment> photo =
        definitions->createAttachment(shop(), "photo", user, Oktra::TypeBlobId::instance(), "");
    std::shared_ptr<const Oktra::Attachment> album = definitions->createAttachment(shop(), "album", user, blobIds, "");
    std::shared_ptr<const Oktra::Attachment> plate =
        definitions->createAttachment(shop(), "plate", car, Oktra::TypeInt32::instance(), "");

    // A key of a user seen as key<User>.
    std::shared_ptr<Oktra::ValueKey> userKey(const Oktra::UUId& id = Oktra::UUId::create()) const {
        return profile->createKey(id);
    }
    // An admin seen as key<User>: the concept stored beside the id is Admin's.
    std::shared_ptr<Oktra::ValueKey> adminAsUser(const Oktra::UUId& id) const {
        return Oktra::ValueKey::make(profile->typeKey(), admin, id);
    }
    std::shared_ptr<Oktra::ValueKey> carKey(const Oktra::UUId& id = Oktra::UUId::create()) const {
        return plate->createKey(id);
    }
    std::shared_ptr<Oktra::Value> albumOf(const std::vector<Oktra::BlobId>& ids) const {
        auto vector = Oktra::ValueVector::make(blobIds, false, nullptr);
        for (const auto& id : ids) vector->append(Oktra::ValueBlobId::make(id));
        return vector;
    }
};

}  // namespace DatabaseTest
