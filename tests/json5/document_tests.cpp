// The document model, and a realistic manifest through reader, writer and nlohmann::json.
#include "platform/json5/json5.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Reads JSON5 text into a Document and checks what can be got out of it. The manifest goes through
// fromString and toJson, and nlohmann::json then parses the result, so a second, strict parser
// judges the writer. The other tests read short texts and query the tree through find, getString
// and the accessors of Value. Each test owns its Document, and a read must succeed before any
// lookup, hence the ASSERT around fromString.
constexpr std::string_view manifest = R"(// A mod manifest as authors write it.
{
  id: 'example.library',
  name: "Example \"Library\"",
  author: 'J\u00f6rg & M\xe4rta',
  description: 'Shared helpers.\nSecond line, \
continued.',
  version: '1.2.0',
  gameVersion: '0.2.1.4',
  modDLL: 'bin/mod.dll',
  externalDLLs: [
    'util.dll', /* first */
    'lib/extra.dll',
  ],
  dependencies: {
    'example.core': 'before >= 1.0', // must load first
    zeta: '?',
    alpha: '! after',
  },
  priority: 0x10,
  weight: +.5,
})";

TEST(Json5Document, ManifestRoundTripsThroughStrictJson) {
    json5::Document document;
    ASSERT_TRUE(json5::fromString(manifest, document).ok());
    // parse throws on anything but strict JSON, so a comment, single quote or trailing comma left
    // in the output fails the test here.
    const nlohmann::json json = nlohmann::json::parse(json5::toJson(document));

    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.at("id"), "example.library");
    EXPECT_EQ(json.at("name"), "Example \"Library\"");
    EXPECT_EQ(json.at("author"), "J\xC3\xB6rg & M\xC3\xA4rta");
    EXPECT_EQ(json.at("description"), "Shared helpers.\nSecond line, continued.");
    EXPECT_EQ(json.at("modDLL"), "bin/mod.dll");
    EXPECT_EQ(json.at("externalDLLs"), nlohmann::json::array({"util.dll", "lib/extra.dll"}));
    // nlohmann's default object sorts its keys, so this comparison cannot notice a changed order.
    EXPECT_EQ(
        json.at("dependencies"),
        nlohmann::json::object({{"example.core", "before >= 1.0"}, {"zeta", "?"}, {"alpha", "! after"}}));
    EXPECT_EQ(json.at("priority"), 16);
    EXPECT_EQ(json.at("weight"), 0.5);

    // The document itself keeps the members in the order written.
    const json5::Object& dependencies = document.find("dependencies")->asObject();
    ASSERT_EQ(dependencies.size(), 3u);
    EXPECT_EQ(dependencies[0].first, "example.core");
    // Sorted keys would put zeta last, so finding alpha here proves the written order.
    EXPECT_EQ(dependencies[2].first, "alpha");
    EXPECT_EQ(document.getString("description"), json.at("description").get<std::string>());
}

// An empty result does not tell a missing member from one of another type; find does. Keys are
// case-sensitive, so ID misses id.
TEST(Json5Document, GetStringGivesEmptyTextUnlessTheMemberIsAString) {
    json5::Document document;
    ASSERT_TRUE(
        json5::fromString("{id: 'x', n: 5, nul: null, list: ['a'], obj: {id: 'inner'}}", document).ok());
    EXPECT_EQ(document.getString("id"), "x");
    for (std::string_view key : {"missing", "n", "nul", "list", "obj", "ID"}) {
        EXPECT_EQ(document.getString(key), "") << key;
    }
    // With an array as root there are no members to find, neither the element 'id' nor the key of
    // the nested object.
    ASSERT_TRUE(json5::fromString("['id', {id: 'x'}]", document).ok());
    EXPECT_EQ(document.getString("id"), "");
    EXPECT_EQ(document.find("id"), nullptr);
}

TEST(Json5Document, TypeTestsAndAccessors) {
    json5::Document document;
    ASSERT_TRUE(json5::fromString("{s: 's', i: -3, d: 2.5, b: true, z: null, a: [1], o: {}}", document).ok());
    ASSERT_TRUE(document.root.isObject());
    const json5::Value& s = *document.find("s");
    const json5::Value& i = *document.find("i");
    const json5::Value& d = *document.find("d");
    const json5::Value& b = *document.find("b");
    EXPECT_EQ(s.type(), json5::Value::Type::String);
    EXPECT_TRUE(i.isInteger() && i.isNumber() && !i.isDouble());
    EXPECT_EQ(i.asInteger(), -3);
    // asDouble also converts an integer, so callers need not test which kind of number they hold.
    EXPECT_EQ(i.asDouble(), -3.0);
    EXPECT_TRUE(d.isDouble() && d.isNumber());
    EXPECT_EQ(d.asDouble(), 2.5);
    EXPECT_TRUE(b.isBool() && b.asBool());
    EXPECT_TRUE(document.find("z")->isNull());
    EXPECT_EQ(document.find("a")->asArray(), json5::Array{1});
    EXPECT_TRUE(document.find("o")->isObject());
    // Accessors of another type give empty values.
    EXPECT_EQ(s.asInteger(), 0);
    EXPECT_FALSE(s.asBool());
    EXPECT_EQ(i.asString(), "");
    EXPECT_TRUE(s.asArray().empty());
    EXPECT_TRUE(s.asObject().empty());
    EXPECT_EQ(s.find("x"), nullptr);
}

} // namespace
