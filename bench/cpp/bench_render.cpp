// Rendering in three sizes, to show it linear: KTL definitions of about 1 000, 10 000 and
// 100 000 source lines as KTL text and as HTML, and vectors of 10^3, 10^4 and 10^5 elements as
// HTML values (one line, description, pretty). Prints one line per case: the size, the best
// time in milliseconds and the time per line or element.
// Arguments: --reps N (runs per case, the best is printed), --tiny (the smallest size only).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Oktra_HtmlValueRenderer.h"
#include "Oktra_HtmlValueRendererPretty.h"
#include "Oktra_KTLDefinitions.h"
#include "Oktra_KTLDefinitionsRenderer.h"
#include "Oktra_KTLDefinitionsRendererHtml.h"
#include "Oktra_KTLDefinitionsRendererText.h"
#include "Oktra_KTLTypeReference.h"
#include "Oktra_Types.h"
#include "Oktra_Values.h"

using namespace Oktra;

namespace {

// Runs the work `reps` times and keeps the fastest, the run least disturbed by the rest of the
// machine. It needs at least one repetition, which main ensures: with none it would return the
// starting 1e300.
double best(int reps, const std::function<void()>& work) {
    double fastest = 1e300;
    for (int i = 0; i < reps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        fastest = std::min(fastest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return fastest;
}

// A model of about `lines` KTL source lines: namespaces of 20 lines, each with a concept and
// its child, a club with a membership, an enumeration, two structures (one using the other and a
// type of the previous namespace) and two attachments. About the size its KTL text would have.
KTLDefinitionsPtr model(int lines) {
    auto definitions = KTLDefinitions::make();
    // Names a type declared in the model, with the domain that tells whether it is a concept,
    // club, enumeration or structure. Built-in types go through KTLTypeReference::byName instead.
    const auto ref = [](const TypeName& name, KTLTypeReferenceDomain domain) {
        return KTLTypeReference::make(name, domain);
    };
    // A field without a default value; the null stands where x of Point below passes its literal
    // 1.5.
    const auto field = [](const std::string& name, KTLTypePtr type) {
        return KTLStructureField::make(name, std::move(type), nullptr, "");
    };
    NameSpace previous;
    // Counts namespaces, not lines, and rounds up: 1000 lines give 50 namespaces, 1010 would give
    // 51.
    for (int n = 0; n * 20 < lines; ++n) {
        // The text form of a UUID is 36 characters, 37 with the terminator, so 40 bytes hold it.
        char uuid[40];
        // The namespace number fills the first eight hex digits, so every namespace gets its own
        // id: n = 0 gives 00000001, n = 15 gives 00000010.
        std::snprintf(uuid, sizeof uuid, "%08x-0000-4000-8000-000000000000", n + 1);
        const NameSpace ns(UUId(uuid), "N" + std::to_string(n));
        const TypeName base(ns, "Base"), item(ns, "Item"), group(ns, "Group"), color(ns, "Color"), point(ns, "Point"),
            shape(ns, "Shape");
        definitions->concepts.push_back(KTLConcept::make(base, nullptr, "The root.", UUId()));
        definitions->concepts.push_back(KTLConcept::make(item, ref(base, KTLTypeReferenceDomain::Concept), "", UUId()));
        definitions->clubs.push_back(KTLClub::make(group, {ref(item, KTLTypeReferenceDomain::Concept)}, "", UUId()));
        definitions->enumerations.push_back(
            KTLEnumeration::make(color,
                                 {KTLEnumerationCase::make("Red", "warm"), KTLEnumerationCase::make("Green", ""),
                                  KTLEnumerationCase::make("Blue", "")},
                                 "", UUId()));
        definitions->structures.push_back(
            KTLStructure::make(point,
                               {KTLStructureField::make("x", KTLTypeReference::byName("float"),
                                                        KTLLiteralValue::make(KTLLiteralDomain::Float, "1.5"), ""),
                                field("y", KTLTypeReference::byName("double"))},
                               "", UUId()));
        // Covers a plain reference, a vector, a map and a key, so that nested type names are
        // rendered as well as simple ones.
        std::vector<std::shared_ptr<const KTLStructureField>> fields{
            field("origin", ref(point, KTLTypeReferenceDomain::Structure)),
            field("points", KTLTypeVector::make(ref(point, KTLTypeReferenceDomain::Structure))),
            field("colors", KTLTypeMap::make(KTLTypeReference::byName("string"),
                                             ref(color, KTLTypeReferenceDomain::Enumeration))),
            field("owner", KTLTypeKey::make(ref(group, KTLTypeReferenceDomain::Club)))};
        // The first namespace has none before it and `previous` is still default-constructed
        // there, so its Shape has four fields and each later one has five.
        if (n > 0)
            fields.push_back(field("before", ref(TypeName(previous, "Point"), KTLTypeReferenceDomain::Structure)));
        // The fields are moved out here, so any further field has to be added above this line.
        definitions->structures.push_back(KTLStructure::make(shape, std::move(fields), "A shape.", UUId()));
        definitions->attachments.push_back(
            KTLAttachment::make(TypeName(ns, "shapes"), ref(item, KTLTypeReferenceDomain::Concept),
                                ref(shape, KTLTypeReferenceDomain::Structure), "", UUId()));
        definitions->attachments.push_back(
            KTLAttachment::make(TypeName(ns, "points"), ref(base, KTLTypeReferenceDomain::Concept),
                                ref(point, KTLTypeReferenceDomain::Structure), "", UUId()));
        // Set last, since the `before` field above must still see the namespace of the preceding
        // round.
        previous = ns;
    }
    return definitions;
}

// Builds the configuration and the rendering anew on each call, so their cost is part of the
// measured time. The same configuration goes to both the rendering and the walk over the
// definitions.
std::string render(const KTLDefinitionsPtr& definitions, bool html) {
    const auto configuration = KTLDefinitionsRenderConfiguration::make(true, true);
    // Both branches of the conditional need a common type, so the two make functions must return
    // pointers that convert to one another or are the same.
    const auto rendering =
        html ? KTLDefinitionsRendererHtml::make(configuration) : KTLDefinitionsRendererText::make(configuration);
    return renderKTLDefinitions(definitions, configuration, rendering, {});
}

std::shared_ptr<Value> vectorOf(int count) {
    auto vector = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    // The elements are 0 to count - 1, so larger vectors hold longer numbers: up to three digits
    // for 1000 elements, up to five for 100000. Time per element can rise a little for that reason
    // alone.
    for (int i = 0; i < count; ++i) vector->append(ValueInt32::make(i));
    return vector;
}

}  // namespace

int main(int argc, char** argv) {
    int reps = 5;
    bool tiny = false;
    // Unknown arguments are ignored, as is a --reps with no value after it. A value that is not a
    // number reads as 0 and is raised to 1. Here --tiny cuts the sizes only and leaves the
    // repetitions as they are.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--tiny"))
            tiny = true;
        else if (!std::strcmp(argv[i], "--reps") && i + 1 < argc)
            reps = std::max(1, std::atoi(argv[++i]));
    }
    // The same sizes serve as line counts for the models and as element counts for the vectors.
    const std::vector<int> sizes = tiny ? std::vector<int>{1000} : std::vector<int>{1000, 10000, 100000};

    for (const bool html : {false, true}) {
        for (const int lines : sizes) {
            // Built before the clock starts, so only rendering is timed.
            const auto definitions = model(lines);
            // Declared outside the lambda so that the output of the last repetition remains to be
            // measured below.
            std::string text;
            const double ms = best(reps, [&] { text = render(definitions, html); });
            const size_t outputLines = std::count(text.begin(), text.end(), '\n');
            // Milliseconds times 1e6 are nanoseconds, divided here by the model lines asked for
            // and not by the output lines: 2 ms for 1000 lines prints as 2000 ns/line. A linear
            // renderer keeps this figure about level from one size to the next.
            std::printf("render %s: %d model lines (%zu output lines, %zu bytes): %.2f ms, %.0f ns/line\n",
                        html ? "ktl html" : "ktl text", lines, outputLines, text.size(), ms, ms * 1e6 / lines);
        }
    }
    for (const int elements : sizes) {
        const auto vector = vectorOf(elements);
        std::string text;
        // The three renderers below take the same vector in turn, and each call of `best` starts
        // its own minimum, so `ms` and `text` can be reused.
        double ms = best(reps, [&] { text = HtmlValueRenderer::representation(vector); });
        std::printf("render html value: vector<int32> of %d: %.2f ms, %.0f ns/element (%zu bytes)\n", elements, ms,
                    ms * 1e6 / elements, text.size());
        ms = best(reps, [&] { text = HtmlValueRenderer::description(vector); });
        std::printf("render html value description: vector<int32> of %d: %.2f ms, %.0f ns/element\n", elements, ms,
                    ms * 1e6 / elements);
        ms = best(reps, [&] { text = HtmlValueRendererPretty::render(vector, true); });
        std::printf("render html value pretty with types: vector<int32> of %d: %.2f ms, %.0f ns/element\n", elements,
                    ms, ms * 1e6 / elements);
    }
    return EXIT_SUCCESS;
}
