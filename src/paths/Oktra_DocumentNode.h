#pragma once
// One node of the tree that shows a document (the value stored for one attachment and one key)
// to a user: the portion of the document at the node's path, an id made from that path, six
// display texts and the two flags that tell whether a user interface may edit it. Trees are
// built by DocumentBuilder and are snapshots: texts and flags are computed once. A node owns its
// children; a child refers to its parent weakly, so a child held after its root was released
// reports no parent. Built and read by one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_UUId.h"

namespace Oktra {

class Attachment;
class AttachmentGetting;
class Path;
class Value;
class ValueKey;

// The numbers are the Python layer's and the display names' (documentNodeTypeName).
enum class DocumentNodeKind : int32_t {
    Primitive = 0,
    Vec = 1,
    Mat = 2,
    Tuple = 3,
    Optional = 4,
    Vector = 5,
    Set = 6,
    Map = 7,
    MapEntry = 8,
    XArray = 9,
    Any = 10,
    Variant = 11,
    Enumeration = 12,
    Structure = 13,
    Key = 14,
};

class DocumentNode {
    struct Private {
        explicit Private() = default;
    };

public:
    using Children = std::vector<std::shared_ptr<DocumentNode>>;

    // The node of the portion at `path`, with the default texts ("-", the path's text, the
    // value's type) and both flags set. The errors of Path::at pass through.
    static std::shared_ptr<DocumentNode> make(DocumentNodeKind kind, std::shared_ptr<ValueKey> key,
                                              std::shared_ptr<const Attachment> attachment,
                                              std::shared_ptr<Value> document, std::shared_ptr<const Path> path);
    // The id of the node at `path`: the MD5 digest of the path's "StreamBinary" form, read as a
    // UUId. Equal paths give equal ids in every document; every root has the same id.
    static UUId makeUUId(const Path& path);
    // One tree per document held for the key, or for the same instance seen as one of its
    // ancestor concepts: the key's own concept first, then its parent's and so on, each
    // concept's attachments in ascending order of their identifiers.
    static std::vector<std::shared_ptr<DocumentNode>> createDocuments(
        const std::shared_ptr<ValueKey>& key, const std::shared_ptr<AttachmentGetting>& attachmentGetting);

    DocumentNodeKind kind() const { return kind_; }
    const std::shared_ptr<ValueKey>& key() const { return key_; }
    const std::shared_ptr<const Attachment>& attachment() const { return attachment_; }
    const std::shared_ptr<Value>& document() const { return document_; }
    const std::shared_ptr<const Path>& path() const { return path_; }
    const std::shared_ptr<Value>& value() const { return value_; }
    const UUId& uuid() const { return uuid_; }
    const std::string& stringComponent() const { return stringComponent_; }
    const std::string& stringComponentTooltip() const { return stringComponentTooltip_; }
    const std::string& stringValue() const { return stringValue_; }
    const std::string& stringValueTooltip() const { return stringValueTooltip_; }
    const std::string& stringPath() const { return stringPath_; }
    const std::string& stringType() const { return stringType_; }
    // Empty for a root, and once the parent is gone.
    std::shared_ptr<DocumentNode> parent() const { return parent_.lock(); }
    const Children& children() const { return children_; }

    // What the builder completes.
    void setStringComponent(std::string text) { stringComponent_ = std::move(text); }
    void setStringComponentTooltip(std::string text) { stringComponentTooltip_ = std::move(text); }
    void setStringValue(std::string text) { stringValue_ = std::move(text); }
    void setStringValueTooltip(std::string text) { stringValueTooltip_ = std::move(text); }
    void setContainer(bool container) { container_ = container; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setParent(const std::shared_ptr<DocumentNode>& parent) { parent_ = parent; }
    void appendChild(std::shared_ptr<DocumentNode> child) { children_.push_back(std::move(child)); }

    bool isPrimitive() const { return kind_ == DocumentNodeKind::Primitive; }
    bool isEnumeration() const { return kind_ == DocumentNodeKind::Enumeration; }
    bool isKey() const { return kind_ == DocumentNodeKind::Key; }
    // Optional, vector, set, map, xarray and any; not a map entry.
    bool isCollection() const;
    bool isContainer() const { return container_; }
    bool isReadOnly() const { return readOnly_; }
    bool isEditable() const { return !container_ && !readOnly_; }
    bool isExpandable() const { return !children_.empty(); }
    // Of the value's type code, asked at every call.
    bool isBoolean() const;
    bool isNumeric() const;
    bool isInteger() const;
    bool isReal() const;
    bool isUInt8() const;
    bool isUInt16() const;
    bool isUInt32() const;
    bool isUInt64() const;
    bool isInt8() const;
    bool isInt16() const;
    bool isInt32() const;
    bool isInt64() const;
    bool isFloat() const;
    bool isDouble() const;
    bool isBlobId() const;
    bool isUUId() const;
    bool isString() const;

    DocumentNode(Private, DocumentNodeKind kind, std::shared_ptr<ValueKey> key,
                 std::shared_ptr<const Attachment> attachment, std::shared_ptr<Value> document,
                 std::shared_ptr<const Path> path, std::shared_ptr<Value> value, const UUId& uuid);
    DocumentNode(const DocumentNode&) = delete;
    DocumentNode& operator=(const DocumentNode&) = delete;

private:
    uint8_t valueTypeCode() const;

    const DocumentNodeKind kind_;
    const std::shared_ptr<ValueKey> key_;
    const std::shared_ptr<const Attachment> attachment_;
    const std::shared_ptr<Value> document_;
    const std::shared_ptr<const Path> path_;
    const std::shared_ptr<Value> value_;
    const UUId uuid_;
    std::string stringComponent_;
    std::string stringComponentTooltip_;
    std::string stringValue_;
    std::string stringValueTooltip_;
    std::string stringPath_;
    std::string stringType_;
    bool container_ = true;
    bool readOnly_ = true;
    std::weak_ptr<DocumentNode> parent_;
    Children children_;
};

}  // namespace Oktra
