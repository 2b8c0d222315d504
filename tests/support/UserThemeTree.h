// User-created themes for the tests' trees: a theme of the pair with
// generated sentences, as the program and its editor would have left it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/UserThemeFiles.h"
#include "support/TreeBuilder.h"

namespace testsupport {

// Theme `id` of native and learned with `sentences` pairs (ids 1..n, texts as
// TreeBuilder::ItemText) and the learned recordings of the given ids.
inline datatree::UserThemeSpec UserTheme(std::uint32_t id, std::int32_t native, std::int32_t learned,
                                         std::uint32_t sentences,
                                         std::vector<std::uint32_t> recordings = {}) {
    datatree::UserThemeSpec spec;
    spec.themeId = id;
    spec.nativeId = native;
    spec.learnedId = learned;
    spec.nativeName = "Own " + std::to_string(id);
    spec.learnedName = "Mine " + std::to_string(id);
    spec.nativeSentences = TreeBuilder::MakeItems(1, sentences, native);
    spec.learnedSentences = TreeBuilder::MakeItems(1, sentences, learned);
    spec.recordings = std::move(recordings);
    return spec;
}

}  // namespace testsupport
