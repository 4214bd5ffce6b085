#pragma once
// Test helpers: the strict JSON that a JSON5 text reads as, or "error K at L".
#include "platform/json5/json5.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string readAsJson(std::string_view text) {
    json5::Document document;
    const json5::Error error = json5::fromString(text, document);
    if (!error.ok()) {
        return "error " + std::to_string(error.kind) + " at " + std::to_string(error.line);
    }
    return json5::toJson(document);
}

struct ReadCase {
    std::string json5;
    std::string expected; // strict JSON, or "error K at L"
};

inline void expectReads(std::initializer_list<ReadCase> cases) {
    for (const ReadCase& c : cases) {
        EXPECT_EQ(readAsJson(c.json5), c.expected) << "input: " << c.json5;
    }
}
