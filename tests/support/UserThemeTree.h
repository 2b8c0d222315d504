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
inline datatree::UserThemeRecord UserTheme(std::uint32_t id, std::int32_t native, std::int32_t learned,
                                           std::uint32_t sentences,
                                           std::vector<std::uint32_t> recordings = {}) {
    datatree::UserThemeRecord record;
    record.themeId = id;
    record.nativeId = native;
    record.learnedId = learned;
    record.nativeName = "Own " + std::to_string(id);
    record.learnedName = "Mine " + std::to_string(id);
    record.nativeSentences = TreeBuilder::MakeItems(1, sentences, native);
    record.learnedSentences = TreeBuilder::MakeItems(1, sentences, learned);
    record.recordings = std::move(recordings);
    return record;
}

}  // namespace testsupport
