// The media steps of the builder: pictures rendered from emoji with Qt, and
// pronunciations synthesized with eSpeak NG in worker processes (the
// synthesizer keeps global state and is not thread-safe). Jobs whose inputs
// are unchanged since the last build are skipped.
#pragma once

#include <string>

namespace datatree {

struct Content;

struct MediaStats {
    int pictures = 0, picturesMade = 0;
    int sounds = 0, soundsMade = 0;
    int removed = 0;
};

// Makes the pictures and sounds of the content below treeDir. Call it before
// any thread or Qt application object exists: the workers are forked.
bool BuildMedia(const Content& content, const std::string& treeDir, MediaStats& stats, std::string& error);

}  // namespace datatree
