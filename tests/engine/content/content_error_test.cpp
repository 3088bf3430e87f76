// Faults in content files: each one stops the load with a ContentError that
// names the file, the JSON-pointer place inside it and what was expected
// there, and never with a crash or a silent default.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content_fixture.h"
#include "engine/content/content_error.h"

namespace content_test {
namespace {

using engine::ContentError;

// One file that a case puts on disk before the load. The text may be broken JSON on purpose, so
// nothing parses it before the loader does.
struct File {
  std::string path;  // under the content root
  std::string text;
};

// One row of the table: the files to write and the error they must cause. Rows are filled by
// position, and four of the members are plain strings, so swapping two of them here or in a row
// still compiles and only shows as failing tests. placeInFile comes last so that a row can leave
// it out and get true.
struct BadContent {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores; GoogleTest refuses other names.
  std::string name;
  // More than one where the fault lies between files, such as a template name used twice, or where
  // the order of two faults matters.
  std::vector<File> files;
  std::string file;   // the one the error names
  // Compared whole, in escaped form: "/" inside a key is written ~1 and "~" is written ~0, so the
  // key a/b~c ends the pointer as a~1b~0c. For a syntax error it is a line and column instead, as
  // there is no parsed value to point at.
  std::string place;  // JSON pointer into it
  // Searched for as a substring, so the rest of the message can be reworded without touching the
  // row.
  std::string words;  // part of what was expected
  // False where the place names what is missing, so it is not in the file.
  bool placeInFile = true;
};

// Cases print as their names.
void PrintTo(const BadContent& c, std::ostream* out) { *out << c.name; }

// The test body builds the scene called "Main", so the two names must change together; otherwise
// faults that show only while building would be missed.
const char* const kScene = "scenes/Main.json";
// Layer 8 is the only one named, which makes "Ground" good and "Lava" unknown. The mask "Ground,
// Lava" relies on both: the error has to pick out the second name.
const char* const kLayers = R"({"layers": {"8": "Ground"}})";
// A faultless file that takes the name "Coin" first, so that the second file to use the name is
// the one at fault.
const char* const kCoin = R"({"templates": {"Coin": {"components": [{"type": "Gauge"}]}}})";

// A scene whose first object has one Gauge with the given fields, beside an
// object "B" that has no components. Places of its fields start with kAt.
BadContent gauge(std::string name, std::string fields, std::string field, std::string words) {
  // The fields are pasted in as raw JSON members without braces: "amount": 1.5 yields {"type":
  // "Gauge", "amount": 1.5}. They must not be empty, since the comma before them would then make
  // the text a syntax error. The object names matter too: reference cases look up "A/Nowhere", "B"
  // and the absent "C".
  std::string text =
      R"({"objects": [{"name": "A", "components": [{"type": "Gauge", )" + fields + R"(}]}, {"name": "B"}]})";
  // The field may reach deeper than one key: "steps/1" gives /objects/0/components/0/steps/1, the
  // second element of the array. placeInFile stays true, so the faulty value has to be present in
  // the pasted fields.
  return {std::move(name), {{kScene, std::move(text)}}, kScene, "/objects/0/components/0/" + field, std::move(words)};
}

// Takes the whole scene text, for faults that gauge() cannot express because they lie in an
// object's own keys, in the component list or in another component. inFile is false when the place
// names an absent key: {"object": []} is reported at /objects, which that text does not have.
BadContent scene(std::string name, std::string text, std::string place, std::string words, bool inFile = true) {
  return {std::move(name), {{kScene, std::move(text)}}, kScene, std::move(place), std::move(words), inFile};
}

// A case with a single template file and no scene. With no "Main" to build, the error has to come
// from the load itself, even for a template that nothing places.
BadContent templates(std::string name, std::string text, std::string place, std::string words, bool inFile = true) {
  return {std::move(name),    {{"templates/t.json", std::move(text)}},
          "templates/t.json", std::move(place),
          std::move(words),   inFile};
}

// The given text takes the place of the default layers.json, which the test body writes first.
// There is no scene here either, so the load alone must find the fault.
BadContent layers(std::string name, std::string text, std::string place, std::string words, bool inFile = true) {
  return {std::move(name), {{"layers.json", std::move(text)}}, "layers.json", std::move(place), std::move(words),
          inFile};
}

// Several numbers sit just past a limit. 2147483648 and -2147483649 are one step outside a 32-bit
// int, and 4294967304 would turn into the valid layer 8 if cut to 32 bits. 18446744073709551616 is
// 2^64, one more than an unsigned 64-bit integer holds, so the JSON library reads it as a
// floating-point number. 1e39 is a fine double but exceeds the largest float, about 3.4e38.
// Misspellings such as "postion" and "amout" are the faults under test: spelt right, those rows
// would load and fail.
std::vector<BadContent> cases() {
  // The two FirstFile rows hold the same pair of faults in swapped order, a wrong shape and a
  // syntax error. Together they show that file order decides which is reported, not the kind of
  // fault: a loader that parsed all files before looking at their shape would fail the first row.
  // In the second, the text of a.json ends after 22 characters, so the error is placed at column
  // 23, just past the end.
  return {
      // Objects.
      scene("UnknownObjectKey", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", "/objects/0/postion",
            "unknown key \"postion\""),
      scene("KeyWithSlashAndTilde", R"({"objects": [{"name": "A", "a/b~c": 1}]})", "/objects/0/a~1b~0c",
            "unknown key \"a/b~c\""),
      scene("ObjectNotAnObject", R"({"objects": [{"name": "A"}, 7]})", "/objects/1", "expected an object"),
      scene("ObjectWithoutName", R"({"objects": [{"tag": "Player"}]})", "/objects/0", "expected a \"name\""),
      scene("NameNotText", R"({"objects": [{"name": 5}]})", "/objects/0/name", "expected a string"),
      scene("TagNotText", R"({"objects": [{"name": "A", "tag": ["Player"]}]})", "/objects/0/tag", "expected a string"),
      scene("ActiveNotBool", R"({"objects": [{"name": "A", "active": 1}]})", "/objects/0/active",
            "expected true or false"),
      scene("PositionNotArray", R"({"objects": [{"name": "A", "position": "1, 2, 3"}]})", "/objects/0/position",
            "expected an array of numbers"),
      scene("PositionTwoNumbers", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position",
            "expected 3 numbers"),
      scene("RotationElementNotNumber", R"({"objects": [{"name": "A", "rotation": [0, "90", 0]}]})",
            "/objects/0/rotation/1", "expected a number"),
      scene("ScaleBeyondFloat", R"({"objects": [{"name": "A", "scale": [1, 1e39, 1]}]})", "/objects/0/scale/1",
            "fits a float"),
      scene("UnknownLayerName", R"({"objects": [{"name": "A", "layer": "Lava"}]})", "/objects/0/layer",
            "expected a layer name from layers.json or a number 0 to 31"),
      scene("LayerNumberTooBig", R"({"objects": [{"name": "A", "layer": 32}]})", "/objects/0/layer",
            "a number 0 to 31"),
      scene("LayerNumberNegative", R"({"objects": [{"name": "A", "layer": -1}]})", "/objects/0/layer",
            "a number 0 to 31"),
      // 2^32 + 8 is not layer 8.
      scene("LayerNumberPast32Bits", R"({"objects": [{"name": "A", "layer": 4294967304}]})", "/objects/0/layer",
            "a number 0 to 31"),
      scene("LayerNotNameOrNumber", R"({"objects": [{"name": "A", "layer": 8.5}]})", "/objects/0/layer",
            "a number 0 to 31"),
      scene("ComponentsNotArray", R"({"objects": [{"name": "A", "components": {"type": "Gauge"}}]})",
            "/objects/0/components", "expected an array of components"),
      scene("ChildrenNotArray", R"({"objects": [{"name": "A", "children": {"name": "B"}}]})", "/objects/0/children",
            "expected an array of objects"),
      scene("DeepChildFault",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"nam": "C"}]}]}]})",
            "/objects/0/children/0/children/0/nam", "unknown key \"nam\""),
      scene("SceneWithoutObjects", R"({"object": []})", "/objects", "expected {\"objects\": [OBJECT, ...]}", false),

      // Components and the type of each kind of field.
      scene("ComponentNotObject", R"({"objects": [{"name": "A", "components": ["Gauge"]}]})", "/objects/0/components/0",
            "expected a component object"),
      scene("ComponentWithoutType", R"({"objects": [{"name": "A", "components": [{"amount": 1}]}]})",
            "/objects/0/components/0", "expected \"type\""),
      scene("ComponentTypeIsARecord", R"({"objects": [{"name": "A", "components": [{"type": "Spawn"}]}]})",
            "/objects/0/components/0/type", "no component class named \"Spawn\""),
      gauge("UnknownField", R"("amout": 1)", "amout", "Gauge has no field \"amout\""),
      gauge("EnabledNotBool", R"("enabled": "yes")", "enabled", "expected true or false"),
      gauge("BoolGivenText", R"("flag": "true")", "flag", "expected true or false"),
      gauge("BoolGivenNumber", R"("flag": 1)", "flag", "expected true or false"),
      gauge("IntGivenFraction", R"("amount": 1.5)", "amount", "expected a whole number"),
      gauge("IntGivenText", R"("amount": "3")", "amount", "expected a whole number"),
      gauge("IntAboveRange", R"("amount": 2147483648)", "amount", "from -2147483648 to 2147483647"),
      gauge("IntBelowRange", R"("amount": -2147483649)", "amount", "from -2147483648 to 2147483647"),
      gauge("IntFarAboveRange", R"("amount": 18446744073709551616)", "amount", "expected a whole number"),
      gauge("FloatGivenText", R"("speed": "fast")", "speed", "expected a number"),
      gauge("FloatGivenNull", R"("speed": null)", "speed", "expected a number"),
      gauge("FloatBeyondFloat", R"("speed": 1e39)", "speed", "fits a float"),
      gauge("TextGivenNumber", R"("label": 5)", "label", "expected a string"),
      gauge("Vec3GivenObject", R"("offset": {"x": 1})", "offset", "expected an array of numbers"),
      gauge("Vec3FourNumbers", R"("offset": [1, 2, 3, 4])", "offset", "expected 3 numbers"),
      gauge("EnumUnknownName", R"("lane": "Center")", "lane",
            "\"Center\" is not a value of Lane (Left, Middle, Right)"),
      gauge("EnumGivenBool", R"("lane": true)", "lane", "expected a name"),
      gauge("MaskUnknownLayer", R"("mask": "Ground, Lava")", "mask", "no layer named \"Lava\""),
      gauge("MaskGivenList", R"("mask": ["Ground"])", "mask", "expected a string"),
      gauge("VectorGivenObject", R"("steps": {"0": 1})", "steps", "expected an array"),
      gauge("VectorElementWrongType", R"("steps": [1, "two"])", "steps/1", "expected a whole number"),
      gauge("VectorElementOutOfRange", R"("steps": [1, 2, 3000000000])", "steps/2", "expected a whole number"),
      gauge("FixedArrayTooShort", R"("slots": [1, 2])", "slots", "expected 3 elements, found 2"),
      gauge("FixedArrayTooLong", R"("slots": [1, 2, 3, 4])", "slots", "expected 3 elements, found 4"),
      gauge("FixedArrayGivenNumber", R"("slots": 3)", "slots", "expected an array"),
      gauge("RecordGivenArray", R"("spawn": [4])", "spawn", "expected an object of fields"),
      gauge("RecordUnknownField", R"("spawn": {"cout": 4})", "spawn/cout", "Spawn has no field \"cout\""),
      gauge("RecordFieldWrongType", R"("spawn": {"delay": "soon"})", "spawn/delay", "expected a number"),
      gauge("ObjectRefGivenNumber", R"("target": 5)", "target", "expected the path of an object, or null"),
      gauge("ComponentRefGivenObject", R"("partner": {})", "partner", "expected the path of an object, or null"),
      gauge("TemplateRefGivenNumber", R"("prefab": 1)", "prefab", "expected the name of a template, or null"),

      // References and templates by name.
      gauge("ReferenceToNothing", R"("target": "A/Nowhere")", "target", "no object at \"A/Nowhere\" in the scene"),
      gauge("ReferenceInRecordToNothing", R"("spawn": {"anchor": "C"})", "spawn/anchor", "no object at \"C\""),
      gauge("ReferenceToEmptyPath", R"("target": "")", "target", "no object at \"\""),
      gauge("ComponentRefToObjectWithout", R"("partner": "B")", "partner", "the object \"B\" has no Gauge"),
      gauge("UnknownTemplateField", R"("prefab": "Koin")", "prefab", "no template named \"Koin\""),
      // "fields" holds fields whose names the component's own keys take; its faults are named inside it.
      gauge("UnknownFieldInFields", R"("fields": {"bogus": 1})", "fields/bogus", "Gauge has no field \"bogus\""),
      gauge("FieldsNotAnObject", R"("fields": [1])", "fields", "expected {FIELD: value, ...}"),
      gauge("FieldFaultInFields", R"("fields": {"amount": true})", "fields/amount", "expected a whole number"),
      scene("PlacedUnknownTemplate", R"({"objects": [{"template": "Koin"}]})", "/objects/0/template",
            "no template named \"Koin\""),
      scene("PlacedTemplateNotText", R"({"objects": [{"template": ["Coin"]}]})", "/objects/0/template",
            "expected the name of a template"),
      // A reference that the loader would have to keep into a value that is
      // only a copy (a getter's result) cannot be set: it would point at freed memory.
      scene("ReferenceThroughAGetter",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "spawn": {"anchor": "A"}}]}]})",
            "/objects/0/components/0/spawn", "cannot hold a reference"),

      // Template files: faults show at load, in the template's own file.
      templates("TemplateFileNotTemplates", R"({"Coin": {}})", "/templates", "expected {\"templates\": {NAME: OBJECT",
                false),
      templates("TemplateFileTemplatesArray", R"({"templates": [{"name": "Coin"}]})", "/templates",
                "expected {\"templates\": {NAME: OBJECT"),
      templates("TemplateFileIsAnArray", R"([{"templates": {}}])", "/templates", "expected {\"templates\"", false),
      templates("TemplateNotObject", R"({"templates": {"Coin": "round"}})", "/templates/Coin", "expected an object"),
      templates("TemplateFieldFault", R"({"templates": {"Coin": {"components": [{"type": "Gauge", "amount": true}]}}})",
                "/templates/Coin/components/0/amount", "expected a whole number"),
      templates("TemplateNameWithSlash",
                R"({"templates": {"coins/big": {"components": [{"type": "Gauge", "amount": true}]}}})",
                "/templates/coins~1big/components/0/amount", "expected a whole number"),
      templates("TemplateReferenceLeavesTheTemplate",
                R"({"templates": {"Coin": {"components": [{"type": "Gauge", "target": "Elsewhere"}]}}})",
                "/templates/Coin/components/0/target", "no object at \"Elsewhere\" inside the template"),
      templates("TemplateReferenceToItsOwnName",
                R"({"templates": {"Coin": {"components": [{"type": "Gauge", "target": "Coin"}]}}})",
                "/templates/Coin/components/0/target", "inside the template"),
      templates("TemplatePlacesUnknownTemplate", R"({"templates": {"Row": {"children": [{"template": "Koin"}]}}})",
                "/templates/Row/children/0/template", "no template named \"Koin\""),
      {"DuplicateTemplateAcrossFiles",
       {{"templates/a.json", kCoin}, {"templates/sub/b.json", R"({"templates": {"Gem": {}, "Coin": {}}})"}},
       "templates/sub/b.json",
       "/templates/Coin",
       "the template name \"Coin\" is already used in"},

      // Of several faulty template files, the first in file order is the one reported.
      {"FirstFileFaultBeforeALaterSyntaxError",
       {{"templates/a.json", R"({"templates": [1]})"}, {"templates/b.json", R"({"templates": {"Gem": )"}},
       "templates/a.json",
       "/templates",
       "expected {\"templates\": {NAME: OBJECT"},
      {"FirstFileSyntaxErrorBeforeALaterFault",
       {{"templates/a.json", R"({"templates": {"Gem": )"}, {"templates/b.json", R"({"templates": [1]})"}},
       "templates/a.json",
       "line 1, column 23",
       "not valid JSON",
       false},

      // layers.json.
      layers("LayersNotAnObject", R"({"layers": ["Ground"]})", "/layers", "expected an object of layer numbers"),
      layers("LayersMissing", R"({"layer": {"8": "Ground"}})", "/layers", "expected an object of layer numbers", false),
      layers("LayersFileIsAnArray", R"([8, "Ground"])", "/layers", "expected an object of layer numbers", false),
      layers("LayerNumberOutOfRange", R"({"layers": {"8": "Ground", "32": "Sky"}})", "/layers/32",
             "expected a layer number 0 to 31"),
      layers("LayerKeyNotNumber", R"({"layers": {"eight": "Ground"}})", "/layers/eight",
             "expected a layer number 0 to 31"),
      layers("LayerKeyPartlyNumber", R"({"layers": {"8a": "Ground"}})", "/layers/8a", "expected a layer number"),
      layers("LayerNameNotText", R"({"layers": {"8": 8}})", "/layers/8", "expected the layer's name"),
      layers("LayerNameEmpty", R"({"layers": {"8": ""}})", "/layers/8", "expected the layer's name"),
  };
}

// Returns the file's bytes as they are; binary mode keeps line ends from being translated. A file
// that cannot be opened gives an empty string, which the JSON parser then rejects with an
// exception.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Joins the shared content fixture with a table row as parameter. WithParamInterface is used
// because the fixture is already a GoogleTest test class. A new fixture object is made for each
// row.
class ContentErrors : public ContentTest, public ::testing::WithParamInterface<BadContent> {};

// Runs one row: writes its files, loads them, builds the scene if there is one, and compares the
// parts of the error caught. An exception of another type is not caught here and fails the test
// through GoogleTest.
TEST_P(ContentErrors, NameTheFileAndThePlace) {
  const BadContent& c = GetParam();
  // Must come before the row's own files, so that a row about layers replaces this text and not
  // the other way round. The other rows need it for the name "Ground".
  write("layers.json", kLayers);  // unless the case brings its own
  for (const File& f : c.files) write(f.path, f.text);
  try {
    load();
    // Inside the same try as the load, so a scene's fault counts whichever of the two steps throws
    // it. Template and layer rows bring no scene and skip this.
    if (library_->hasScene("Main")) build("Main");
    // Reached only when neither step threw. It leaves the test body at once, so a row whose
    // content is accepted cannot pass.
    FAIL() << "no ContentError";
  } catch (const ContentError& e) {
    // The error must carry this very text, the content root joined with the row's path, and not
    // just another spelling that leads to the same file.
    const std::string file = (folder_.path() / c.file).string();
    EXPECT_EQ(e.file(), file);
    EXPECT_EQ(e.place(), c.place);
    EXPECT_NE(e.expected().find(c.words), std::string::npos) << e.expected();
    // Checks that the full message puts the parts together, as in "<root>/scenes/Main.json at
    // /objects/0/layer: ". Searching rather than comparing leaves room for words before and after.
    EXPECT_NE(std::string(e.what()).find(file + " at " + c.place + ": "), std::string::npos) << e.what();
    if (c.placeInFile) {
      // The place is a JSON pointer that leads to the faulty value itself.
      const nlohmann::json doc = nlohmann::json::parse(readFile(file));
      // Tests the row's place against the row's own text, so a mistyped pointer shows up even if
      // the loader made the same mistake. The pointer class undoes ~1 and ~0 and reads numbers as
      // array indexes where it meets an array; contains gives false for a missing step.
      EXPECT_TRUE(doc.contains(nlohmann::json::json_pointer(c.place))) << c.place;
    }
  }
}

// Without this the parameterized test would have no rows to run. ValuesIn copies the rows, so the
// vector from cases() may go away afterwards. The lambda names tests after rows, for instance
// Table/ContentErrors.NameTheFileAndThePlace/IntGivenText, which lets a filter pick out one of
// them; the default would be a bare index that shifts when rows are added.
INSTANTIATE_TEST_SUITE_P(Table, ContentErrors, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadContent>& info) { return info.param.name; });

}  // namespace
}  // namespace content_test
