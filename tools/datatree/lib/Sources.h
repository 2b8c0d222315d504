// The readable sources of the data tree: UTF-8 text files of "key = value"
// lines. '#' starts a comment line; "\n" in a value is a line break.
#pragma once

#include <string>
#include <vector>

namespace datatree {

struct SourceLine {
    int line = 0;
    std::string key;
    std::string value;
};

struct SourceFile {
    std::string path;
    std::vector<SourceLine> lines;

    // The value of the first line with this key, or the fallback.
    std::string Get(const std::string& key, const std::string& fallback = "") const;
};

// The text without its leading and trailing blanks, tabs and carriage returns.
std::string Trim(const std::string& s);

// Reads and splits a source file; false with a message "file:line: ..." on error.
bool ReadSource(const std::string& path, SourceFile& out, std::string& error);

}  // namespace datatree
