// Building the whole data tree from the source folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/AppCfg.h"
#include "lib/Content.h"
#include "lib/TextSets.h"

namespace datatree {

struct ContentFileStats;

// Everything a tree is made of, read and checked.
struct Sources {
    Content content;
    std::map<std::int32_t, TextSet> texts;  // every text set, by language id
    CAppCfg cfg;                            // the configuration of a new installation
};

// Reads and checks every source for a tree whose native language has the
// code `nativeCode`: the languages, the themes, every native language's
// grammar notes and UI texts, the fonts and the configuration. False with a
// message naming the file and line of the first fault.
bool ReadSources(const std::string& srcDir, const std::string& nativeCode, Sources& out, std::string& error);

// Writes every data file of the tree under `treeDir` from the sources in
// `srcDir`, for speakers of the language with code `nativeCode`: its UI
// texts, and the languages it learns. Every source is read and checked
// before anything is written. The content read from the sources goes to
// `content` when given, for the media steps that follow; what became of the
// content files to `stats`.
bool BuildTree(const std::string& srcDir, const std::string& treeDir, const std::string& nativeCode,
               std::string& error, Content* content = nullptr, ContentFileStats* stats = nullptr);

}  // namespace datatree
