#pragma once
// The names the parser's headers share without needing their definitions: the builder whose
// parts locate every token, the report every stage records in, the parse model with its
// inspector, and the runtime's token. A header that only passes these around includes this
// instead of the headers that define them (which bring the generated parser or the model).

namespace antlr4 {
class Token;
}  // namespace antlr4

namespace Oktra {
class KTLBuilder;
class KTLBuilderPart;
class KTLParseReport;
}  // namespace Oktra

namespace Oktra::KTLP {
class DefinitionsInspector;
class Node;
struct Definitions;
}  // namespace Oktra::KTLP
