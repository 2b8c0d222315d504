// The help file: a compiled HTML help file (.chm) read into memory, with its
// map of context ids to topics, its contents, its index and its pages.
//
// The file is read with chmlib in a child process: chmlib trusts the sizes
// and offsets it finds in the file, and a damaged or hostile file can make it
// divide by zero or read out of bounds. The child hands every object of the
// file over a pipe; whatever it does to itself, the program only sees a
// damaged file. Everything after that is parsed here, each length checked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexorin {

// One line of the contents or of the index: its text, the page it opens
// (a path inside the file, perhaps with "#anchor"; empty for a heading) and
// its depth below the top level.
struct HelpEntry {
    std::string name;
    std::string local;
    int level = 0;
};

enum class HelpFileState {
    Closed,    // nothing opened yet
    Open,      // read whole
    Missing,   // no file at the path
    Damaged,   // not a help file, or one that cannot be read whole
    NoReader,  // built without chmlib
};

class CHelpFile {
public:
    // Reads the whole file; any earlier file is forgotten first.
    HelpFileState Open(const std::string& path);
    void Close();

    HelpFileState State() const { return m_state; }
    bool IsOpen() const { return m_state == HelpFileState::Open; }

    // The page of a context id, through the file's own map: a path inside the
    // file ("/search.htm", perhaps with "#anchor"), or empty when the file
    // maps no page to the id or the mapped page is not in the file.
    std::string TopicOfContext(std::uint32_t context) const;
    // The context ids the file maps, in ascending order.
    std::vector<std::uint32_t> Contexts() const;

    // An object by its path inside the file; CHM paths ignore letter case.
    // Null when the file has no such object.
    const std::string* Find(std::string_view path) const;
    // The object's path as the file spells it, or empty when it has none.
    std::string CanonicalPath(std::string_view path) const;

    const std::string& Title() const { return m_title; }
    // The page the file opens with, as a path inside the file.
    const std::string& DefaultTopic() const { return m_defaultTopic; }
    const std::vector<HelpEntry>& Contents() const { return m_contents; }
    const std::vector<HelpEntry>& Index() const { return m_index; }
    // The title of a page: its <title>, else its line in the contents.
    std::string TopicTitle(std::string_view path) const;

    // Takes the objects as read from a file (path inside the file, bytes) and
    // builds the map, the contents and the index from them. Open uses it; the
    // fuzz target feeds it directly.
    void Load(std::vector<std::pair<std::string, std::string>> objects);

private:
    std::string ObjectPath(std::string_view mapped) const;

    HelpFileState m_state = HelpFileState::Closed;
    // Lower-case path -> (path as spelled, bytes).
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> m_objects;
    std::map<std::uint32_t, std::string> m_contexts;
    std::string m_title;
    std::string m_defaultTopic;
    std::vector<HelpEntry> m_contents;
    std::vector<HelpEntry> m_index;
};

namespace help {

// The limits of what is read from a help file; anything beyond them makes
// the file count as damaged.
inline constexpr std::size_t kMaxObjects = 20000;
inline constexpr std::size_t kMaxObjectBytes = 16u << 20;
inline constexpr std::size_t kMaxTotalBytes = 64u << 20;
// A help file reads in milliseconds; a file that keeps the reader busy longer
// is given up rather than left to freeze the program.
inline constexpr int kReadTimeoutMs = 5000;

// Reads every object of a CHM file with chmlib, in a child process. False
// when the file cannot be opened or read whole, or the reader failed.
bool ReadObjects(const std::string& path, std::vector<std::pair<std::string, std::string>>& objects);

// The pairs of the file's map: /#IVB holds a byte count and then pairs of a
// context id and an offset into /#STRINGS, where the page's name starts.
std::vector<std::pair<std::uint32_t, std::string>> ParseContextMap(std::string_view ivb,
                                                                   std::string_view strings);

// The settings that /#SYSTEM holds: title, first page, contents and index.
struct SystemInfo {
    std::string title;
    std::string defaultTopic;
    std::string contents;
    std::string index;
};
SystemInfo ParseSystem(std::string_view system);

// The entries of a sitemap page (the contents or the index).
std::vector<HelpEntry> ParseSitemap(std::string_view html);

// The text of a page's <title>, entities decoded, blanks collapsed.
std::string ParseTitle(std::string_view html);

// HTML character references (&amp;, &#233;, &#xE9;) as UTF-8.
std::string DecodeEntities(std::string_view text);

// A page name as a map or a sitemap gives it, as a path inside the file:
// backslashes become slashes, a leading "./" or the part up to "::" goes, and
// the path starts with "/". The anchor ("#...") stays.
std::string NormalisePath(std::string_view name);

}  // namespace help

}  // namespace lexorin
