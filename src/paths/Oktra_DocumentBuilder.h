#pragma once
// Turns a document into a tree of DocumentNodes: the node of one portion and, kind by kind, the
// nodes of its parts down to the primitives, with their display texts and flags. Only primitive
// and enumeration nodes can be editable; every other node is a container, and a key is always
// read-only. A set element and a map entry's key whose type holds a set or a map are read-only
// with everything below them: changing them would re-sort their container.

#include <memory>

namespace Oktra {

class Attachment;
class DocumentNode;
class Path;
class Value;
class ValueKey;

namespace DocumentBuilder {

// The node of the value at `path` in `document`, with its whole subtree. The errors of Path::at
// and of the value casts pass through; nothing is caught.
std::shared_ptr<DocumentNode> buildNode(const std::shared_ptr<ValueKey>& key,
                                        const std::shared_ptr<const Attachment>& attachment,
                                        const std::shared_ptr<Value>& document, const std::shared_ptr<const Path>& path,
                                        bool readOnly);

}  // namespace DocumentBuilder
}  // namespace Oktra
