/*
 * Creates the nodes of document trees with their ids and assembles the trees that belong to one
 * key. createDocuments selects the attachments and passes each stored document to DocumentBuilder,
 * which comes back to make for every node. make fills the fixed parts and the default texts; the
 * builder then finishes the texts and flags through the setters. The type questions at the end go
 * through valueTypeCode and so depend on the value held, not on the node's kind.
 */
#include "Oktra_DocumentNode.h"

#include <algorithm>
#include <utility>

#include "Oktra_Attachment.h"
#include "Oktra_AttachmentGetting.h"
#include "Oktra_Constants.h"
#include "Oktra_ContainerErrors.h"
#include "Oktra_Definitions.h"
#include "Oktra_DocumentBuilder.h"
#include "Oktra_HashMD5.h"
#include "Oktra_Path.h"
#include "Oktra_StreamBinaryCodec.h"
#include "Oktra_Text.h"
#include "Oktra_Type.h"
#include "Oktra_TypeCodes.h"
#include "Oktra_TypeKey.h"
#include "Oktra_Value.h"
#include "Oktra_ValueKey.h"
#include "Oktra_ValueOptional.h"

namespace Oktra {

namespace {
constexpr const char* createDocumentsLocation = "Oktra::DocumentNode::createDocuments";
constexpr const char* makeLocation = "Oktra::DocumentNode::make";
}  // namespace

// Public so that std::make_shared can reach it, while the Private tag, which outside code cannot
// name, keeps creation inside the class. It does not test that value and uuid belong to path; make
// sees to that.
DocumentNode::DocumentNode(Private, DocumentNodeKind kind, std::shared_ptr<ValueKey> key,
                           std::shared_ptr<const Attachment> attachment, std::shared_ptr<Value> document,
                           std::shared_ptr<const Path> path, std::shared_ptr<Value> value, const UUId& uuid)
    : kind_(kind),
      key_(std::move(key)),
      attachment_(std::move(attachment)),
      document_(std::move(document)),
      path_(std::move(path)),
      value_(std::move(value)),
      uuid_(uuid) {}

std::shared_ptr<DocumentNode> DocumentNode::make(DocumentNodeKind kind, std::shared_ptr<ValueKey> key,
                                                 std::shared_ptr<const Attachment> attachment,
                                                 std::shared_ptr<Value> document, std::shared_ptr<const Path> path) {
    if (!path) throw ContainerErrors::unexpectedNullValue(Components::DocumentBuilder, makeLocation);
    // The value and the id are computed before the pointers are moved into the constructor. After
    // that call path and document are empty, which is why the texts below read from the node's
    // members.
    auto value = path->at(document);
    const UUId uuid = makeUUId(*path);
    auto node = std::make_shared<DocumentNode>(Private{}, kind, std::move(key), std::move(attachment),
                                               std::move(document), std::move(path), std::move(value), uuid);
    node->stringComponent_ = "-";
    node->stringValue_ = "-";
    node->stringPath_ = node->path_->representation();
    node->stringType_ = node->value_->type()->representation();
    node->stringComponentTooltip_ = node->stringType_;
    node->stringValueTooltip_ = node->stringPath_;
    // A node that no builder completes is therefore not editable: isEditable needs both flags to
    // be off.
    node->container_ = true;
    node->readOnly_ = true;
    return node;
}

// The id rests on the bytes that Path::write produces, so a change to that layout or to the
// numbers of PathComponentKind changes the ids too.
UUId DocumentNode::makeUUId(const Path& path) {
    const Blob encoded = path.encode(StreamBinaryCodec::instance());
    return UUId(uuidTextFromHexDigest(HashMD5::hash(encoded.data(), encoded.size())));
}

std::vector<std::shared_ptr<DocumentNode>> DocumentNode::createDocuments(
    const std::shared_ptr<ValueKey>& key, const std::shared_ptr<AttachmentGetting>& attachmentGetting) {
    if (!key || !attachmentGetting)
        throw ContainerErrors::unexpectedNullValue(Components::DocumentBuilder, createDocumentsLocation);
    // ValueKey::keys runs from the root ancestor down to the key; the key's own documents come first.
    auto keys = ValueKey::keys(key);
    // For a concept C with parent B and grandparent A, the list A, B, C becomes C, B, A.
    std::reverse(keys.begin(), keys.end());
    const auto attachments = attachmentGetting->definitions()->attachments();

    std::vector<std::shared_ptr<DocumentNode>> roots;
    for (const auto& viewKey : keys) {
        // Only attachments keyed exactly on this view's concept; identifiers compare bytewise.
        std::vector<std::pair<std::string, std::shared_ptr<const Attachment>>> kept;
        for (const auto& attachment : attachments) {
            // An exact type match keeps an attachment from being listed under several views: one
            // keyed on B is taken for the view as B and passed over for the view as C.
            if (!Type::equal(*attachment->typeKey(), *viewKey->typeKey())) continue;
            if (!attachmentGetting->has(attachment, viewKey)) continue;
            kept.emplace_back(attachment->identifier(), attachment);
        }
        // Sorting happens separately for each view, so the order of the concepts outranks the
        // order of the identifiers.
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [identifier, attachment] : kept) {
            const auto document = attachmentGetting->get(attachment, viewKey);
            // get answers with an optional, which must be tested before it is unwrapped.
            if (document->isNil()) continue;
            // The empty path stands for the whole document, and false lets the leaves be editable
            // unless a builder below restricts them. The nodes carry viewKey, the key as seen from
            // this concept, and not the key that was passed in.
            auto root = DocumentBuilder::buildNode(viewKey, attachment, document->unwrap(), Path::make(), false);
            // The root has no parent to name it and would otherwise show "-".
            root->setStringComponent(identifier);
            roots.push_back(std::move(root));
        }
    }
    return roots;
}

// Not the same question as isContainer: Vec, Mat, Tuple, Variant and Structure nodes are built as
// containers but answer false here.
bool DocumentNode::isCollection() const {
    switch (kind_) {
        case DocumentNodeKind::Optional:
        case DocumentNodeKind::Vector:
        case DocumentNodeKind::Set:
        case DocumentNodeKind::Map:
        case DocumentNodeKind::XArray:
        case DocumentNodeKind::Any:
            return true;
        default:
            return false;
    }
}

// For a MapEntry node this is the code of the key and value tuple, not that of the mapped value.
uint8_t DocumentNode::valueTypeCode() const {
    return value_->typeCode();
}

bool DocumentNode::isBoolean() const {
    return valueTypeCode() == TypeCode::Bool;
}
bool DocumentNode::isNumeric() const {
    return isNumericTypeCode(valueTypeCode());
}
bool DocumentNode::isInteger() const {
    return isIntegerTypeCode(valueTypeCode());
}
bool DocumentNode::isReal() const {
    return isRealTypeCode(valueTypeCode());
}
bool DocumentNode::isUInt8() const {
    return valueTypeCode() == TypeCode::UInt8;
}
bool DocumentNode::isUInt16() const {
    return valueTypeCode() == TypeCode::UInt16;
}
bool DocumentNode::isUInt32() const {
    return valueTypeCode() == TypeCode::UInt32;
}
bool DocumentNode::isUInt64() const {
    return valueTypeCode() == TypeCode::UInt64;
}
bool DocumentNode::isInt8() const {
    return valueTypeCode() == TypeCode::Int8;
}
bool DocumentNode::isInt16() const {
    return valueTypeCode() == TypeCode::Int16;
}
bool DocumentNode::isInt32() const {
    return valueTypeCode() == TypeCode::Int32;
}
bool DocumentNode::isInt64() const {
    return valueTypeCode() == TypeCode::Int64;
}
bool DocumentNode::isFloat() const {
    return valueTypeCode() == TypeCode::Float;
}
bool DocumentNode::isDouble() const {
    return valueTypeCode() == TypeCode::Double;
}
bool DocumentNode::isBlobId() const {
    return valueTypeCode() == TypeCode::BlobId;
}
bool DocumentNode::isUUId() const {
    return valueTypeCode() == TypeCode::UUId;
}
bool DocumentNode::isString() const {
    return valueTypeCode() == TypeCode::String;
}

}  // namespace Oktra
