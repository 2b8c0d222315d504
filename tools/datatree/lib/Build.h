// Building the whole data tree from the source folder.
#pragma once

#include <string>

namespace datatree {

struct Content;

// Writes every data file of the tree under `treeDir` from the sources in
// `srcDir`; false with a message naming the file and line of the first fault.
// The content read from the sources goes to `content` when given, for the
// media steps that follow; what became of the content files to `stats`.
struct ContentFileStats;
bool BuildTree(const std::string& srcDir, const std::string& treeDir, std::string& error,
               Content* content = nullptr, ContentFileStats* stats = nullptr);

}  // namespace datatree
