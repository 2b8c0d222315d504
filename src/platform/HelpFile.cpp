/*
 * Reads a compiled help file into memory and answers lookups of its pages, titles and context ids.
 * Open has a forked child unpack the file with chmlib, so a crash or an endless loop there ends
 * the child and not the program; the parent receives the objects through a pipe as records with
 * their lengths. Load must fill the object map first, because the contents, the index, the default
 * topic and the context ids are then resolved against it. The map's keys are normalised paths in
 * lower case, so lookups ignore ASCII case.
 */
#include "platform/HelpFile.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#if LEXORIN_HAVE_CHM
#include <chm_lib.h>
#endif

// Under a sanitizer (the fuzz build) the child must not run the fuzzer's
// crash handling: its death is the parent's "damaged file".
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace lexorin {

namespace {

// Only ASCII letters change, whatever the locale; bytes above 0x7F pass through as they are.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The first place of `needle` in `hay` from `from` on, ignoring ASCII case.
std::size_t FindNoCase(std::string_view hay, std::string_view needle, std::size_t from = 0) {
    if (needle.empty() || hay.size() < needle.size()) return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= hay.size(); ++i)
        if (EqualNoCase(hay.substr(i, needle.size()), needle)) return i;
    return std::string_view::npos;
}

// Puts the bytes together one by one, so neither alignment nor the machine's byte order matters:
// 01 02 00 00 gives 513. The caller must make sure that four bytes lie at `at`.
std::uint32_t Le32(std::string_view s, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(std::string_view s, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// A zero-terminated text inside a block; the block's end ends it too.
std::string CString(std::string_view block, std::size_t at) {
    if (at >= block.size()) return {};
    std::string_view rest = block.substr(at);
    return std::string(rest.substr(0, rest.find('\0')));
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    // Zero, surrogates and numbers beyond Unicode become U+FFFD, so what is added is valid UTF-8
    // without a zero byte.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+2014 becomes E2 80 94.
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Where a page path's anchor starts ("/list.htm#record"), or its end. A "#"
// right after a slash belongs to the name: the file's own objects are named
// "/#SYSTEM", "/#IVB" and so on.
std::size_t FragmentStart(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i] == '#' && (i == 0 || path[i - 1] != '/')) return i;
    return path.size();
}

std::string_view WithoutFragment(std::string_view path) {
    return path.substr(0, FragmentStart(path));
}

// A page's name is at most this long, and only this many of its tails are
// looked for: a hostile file's names must not make the lookups slow.
constexpr std::size_t kMaxPathBytes = 1024;
constexpr int kMaxTails = 32;
// At most this many context pairs are read from a file; kMaxEntries limits each sitemap in the
// same way.
constexpr std::size_t kMaxContexts = 4096;
constexpr std::size_t kMaxEntries = 10000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string CollapseBlanks(std::string_view s) {
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (IsBlank(c)) {
            // A run of blanks is only noted here and written as one space before the next other
            // character, so blanks at both ends vanish: "  a \n b " gives "a b".
            blank = !out.empty();
        } else {
            if (blank) out += ' ';
            blank = false;
            out += c;
        }
    }
    return out;
}

// The end of a tag that starts at `from` ('<'): the '>' outside quotes.
std::size_t TagEnd(std::string_view html, std::size_t from) {
    char quote = 0;
    for (std::size_t i = from + 1; i < html.size(); ++i) {
        char c = html[i];
        if (quote) {
            // Only the kind of quote that opened the value closes it, so the apostrophe in "it's"
            // does not end a value in double quotes.
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    // A quote that is not closed hides every later '>', and ParseSitemap then stops at this tag.
    return std::string_view::npos;
}

// The value of an attribute inside a tag's text ("param name=Local value=..."),
// entities decoded; empty when the tag lacks it.
std::string Attribute(std::string_view tag, std::string_view attr) {
    std::size_t i = 0;
    // Skip the tag's own name.
    while (i < tag.size() && !IsBlank(tag[i])) ++i;
    while (i < tag.size()) {
        while (i < tag.size() && (IsBlank(tag[i]) || tag[i] == '/')) ++i;
        std::size_t keyStart = i;
        while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=' && tag[i] != '/') ++i;
        std::string_view key = tag.substr(keyStart, i - keyStart);
        while (i < tag.size() && IsBlank(tag[i])) ++i;
        std::string_view value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && IsBlank(tag[i])) ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                char q = tag[i++];
                std::size_t end = tag.find(q, i);
                if (end == std::string_view::npos) end = tag.size();
                value = tag.substr(i, end - i);
                // When the closing quote is missing, i lands one past the tag's end; the tests of
                // i against the size then end the loop.
                i = end + 1;
            } else {
                std::size_t start = i;
                while (i < tag.size() && !IsBlank(tag[i])) ++i;
                value = tag.substr(start, i - start);
            }
        }
        if (key.empty()) {
            // A value without a key, as in a stray "=x", is passed over together with the
            // character after it.
            if (i < tag.size()) ++i;
            continue;
        }
        // The first attribute of that name counts; a later duplicate is not reached.
        if (EqualNoCase(key, attr)) return help::DecodeEntities(value);
    }
    return {};
}

#if LEXORIN_HAVE_CHM

constexpr char kRecordObject = 'O';
constexpr char kRecordEnd = 'E';

// A pipe may take only part of the data, so the rest is offered again until nothing is left; a
// call interrupted by a signal is repeated.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int CollectUnit(chmFile*, chmUnitInfo* ui, void* context) {
    auto* units = static_cast<std::vector<chmUnitInfo>*>(context);
    std::size_t len = strnlen(ui->path, sizeof ui->path);
    // Folders, the storage streams ("::DataSpace/...") and names chmlib did
    // not terminate are not pages.
    if (len == 0 || len >= sizeof ui->path || ui->path[0] != '/' || ui->path[len - 1] == '/')
        return CHM_ENUMERATOR_CONTINUE;
    // The failure makes chm_enumerate return zero, so a file with too many objects is refused
    // whole and not cut short.
    if (units->size() >= help::kMaxObjects) return CHM_ENUMERATOR_FAILURE;
    // The unit is copied, because chmlib's own is good only during this call.
    units->push_back(*ui);
    return CHM_ENUMERATOR_CONTINUE;
}

// The child: reads every object with chmlib and writes it to the pipe. Its
// exit code says how far it came; only 0 is a whole file.
[[noreturn]] void ReadInChild(const char* path, int fd) {
    // The fork copies the parent's signal handlers. With the default actions restored, a crash in
    // chmlib simply ends the child, and the parent learns of it from the exit status.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM}) ::signal(sig, SIG_DFL);
    ::signal(SIGPIPE, SIG_IGN);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    // A file that sends chmlib into a loop ends here at the latest.
    ::alarm(help::kReadTimeoutMs / 1000 + 5);

    chmFile* h = chm_open(path);
    // _exit skips the exit handlers and the stream flushing that the child has inherited from the
    // parent and must not run a second time.
    if (!h) ::_exit(2);
    std::vector<chmUnitInfo> units;
    if (!chm_enumerate(h, CHM_ENUMERATE_ALL, CollectUnit, &units)) ::_exit(3);
    std::vector<unsigned char> buffer;
    std::size_t total = 0;
    for (chmUnitInfo& ui : units) {
        // The length is tested before it is added or given to the buffer, so a false one can
        // neither overflow the total nor ask for huge memory.
        if (ui.length > help::kMaxObjectBytes) ::_exit(4);
        total += static_cast<std::size_t>(ui.length);
        if (total > help::kMaxTotalBytes) ::_exit(4);
        buffer.resize(static_cast<std::size_t>(ui.length));
        LONGINT64 got = 0;
        if (ui.length > 0)
            got = chm_retrieve_object(h, &ui, buffer.data(), 0, static_cast<LONGINT64>(ui.length));
        if (got != static_cast<LONGINT64>(ui.length)) ::_exit(5);
        auto pathLen = static_cast<std::uint32_t>(strnlen(ui.path, sizeof ui.path));
        auto dataLen = static_cast<std::uint64_t>(ui.length);
        // A record is the kind byte, a 32-bit path length, the path, a 64-bit data length and the
        // data; DecodeRecords must read the same order and widths. Numbers go in the machine's
        // byte order, as both ends run on the same machine. A page "/a" of 5 bytes takes 1 + 4 + 2
        // + 8 + 5 = 20 bytes.
        if (!WriteAll(fd, &kRecordObject, 1) || !WriteAll(fd, &pathLen, sizeof pathLen) ||
            !WriteAll(fd, ui.path, pathLen) || !WriteAll(fd, &dataLen, sizeof dataLen) ||
            !WriteAll(fd, buffer.data(), buffer.size()))
            ::_exit(6);
    }
    // The end mark tells a complete stream from one that broke off between two records.
    if (!WriteAll(fd, &kRecordEnd, 1)) ::_exit(6);
    chm_close(h);
    ::_exit(0);
}

// Everything the child writes, until it closes the pipe; false on a timeout
// or when it writes more than any whole file gives.
bool ReadPipe(int fd, std::string& out) {
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole transfer, so a child that sends a few bytes at a time cannot
    // stretch it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(help::kReadTimeoutMs);
    // The 13 bytes are a record's kind (1), path length (4) and data length (8); the final 1 is
    // the end mark.
    const std::size_t cap = help::kMaxTotalBytes + help::kMaxObjects * (kMaxPathBytes + 13) + 1;
    char chunk[65536];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // The read gives 0 only when no write end is open any more, which is why ReadObjects
        // closes the parent's copy before it calls this.
        if (n == 0) return true;
        if (out.size() + static_cast<std::size_t>(n) > cap) return false;
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

bool DecodeRecords(std::string_view data, std::vector<std::pair<std::string, std::string>>& objects) {
    std::size_t pos = 0;
    while (pos < data.size()) {
        char kind = data[pos++];
        // The end mark must be the very last byte; anything after it makes the data invalid.
        if (kind == kRecordEnd) return pos == data.size();
        if (kind != kRecordObject || objects.size() >= help::kMaxObjects) return false;
        std::uint32_t pathLen = 0;
        // Since pos does not pass the size, the subtraction cannot wrap. Each length is compared
        // with what is left, because a sum of pos and a large length could overflow.
        if (data.size() - pos < sizeof pathLen) return false;
        std::memcpy(&pathLen, data.data() + pos, sizeof pathLen);
        pos += sizeof pathLen;
        if (pathLen == 0 || pathLen > kMaxPathBytes || data.size() - pos < pathLen) return false;
        std::string path(data.substr(pos, pathLen));
        pos += pathLen;
        std::uint64_t dataLen = 0;
        if (data.size() - pos < sizeof dataLen) return false;
        std::memcpy(&dataLen, data.data() + pos, sizeof dataLen);
        pos += sizeof dataLen;
        if (dataLen > help::kMaxObjectBytes || data.size() - pos < dataLen) return false;
        objects.emplace_back(std::move(path),
                             std::string(data.substr(pos, static_cast<std::size_t>(dataLen))));
        pos += static_cast<std::size_t>(dataLen);
    }
    // The data ran out without an end mark, so they are incomplete even if the last record is
    // whole.
    return false;
}

#endif  // LEXORIN_HAVE_CHM

}  // namespace

namespace help {

// Waits until the child has ended or been killed. True means the complete set of objects; after
// any failure `objects` is empty.
bool ReadObjects(const std::string& path, std::vector<std::pair<std::string, std::string>>& objects) {
    objects.clear();
#if LEXORIN_HAVE_CHM
    int fds[2];
    // O_CLOEXEC keeps the pipe out of programs that other threads may start meanwhile; a write end
    // held there would delay the end of the data.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // This call does not return, so the child cannot run on into the parent's code below.
        ReadInChild(path.c_str(), fds[1]);
    }
    ::close(fds[1]);
    std::string data;
    bool whole = ReadPipe(fds[0], data);
    ::close(fds[0]);
    // A child that took too long or sent too much may still be at work, and the wait below would
    // last until it ended by itself.
    if (!whole) ::kill(pid, SIGKILL);
    int status = 0;
    // The child is collected after a failure too, or it would remain as a zombie process.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The end of the pipe alone proves nothing, since a crash closes it as well; only the exit
    // code 0 stands for a whole file.
    if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    if (!DecodeRecords(data, objects)) {
        objects.clear();
        return false;
    }
    return true;
#else
    (void)path;
    return false;
#endif
}

// `ivb` starts with a 32-bit byte count, followed by pairs of 32-bit numbers: a context id and the
// offset of the page's name in `strings`.
std::vector<std::pair<std::uint32_t, std::string>> ParseContextMap(std::string_view ivb,
                                                                   std::string_view strings) {
    std::vector<std::pair<std::uint32_t, std::string>> out;
    if (ivb.size() < 4) return out;
    std::size_t declared = Le32(ivb, 0);
    // The smaller of the declared and the real size counts, and an incomplete pair is dropped:
    // with 20 bytes declared but 12 present, 12 / 8 gives 1 pair.
    std::size_t pairs = std::min(declared, ivb.size() - 4) / 8;
    pairs = std::min(pairs, kMaxContexts);
    for (std::size_t i = 0; i < pairs; ++i) {
        std::uint32_t id = Le32(ivb, 4 + 8 * i);
        std::uint32_t offset = Le32(ivb, 8 + 8 * i);
        // A name longer than any page's is no page's; it is not even copied.
        std::string_view rest = offset < strings.size() ? strings.substr(offset) : std::string_view();
        // One byte more than the limit is let through here, so that the next line can tell a name
        // that is too long from one that just fits.
        std::string_view name = rest.substr(0, std::min(rest.find('\0'), kMaxPathBytes + 1));
        if (!name.empty() && name.size() <= kMaxPathBytes) out.emplace_back(id, std::string(name));
    }
    return out;
}

SystemInfo ParseSystem(std::string_view system) {
    SystemInfo info;
    // A version word, then entries of a 16-bit code, a 16-bit length and data.
    std::size_t pos = 4;
    while (system.size() >= pos + 4) {
        std::uint16_t code = Le16(system, pos);
        std::uint16_t len = Le16(system, pos + 2);
        pos += 4;
        // An entry that claims more than is left ends the reading; what was found before it is
        // kept.
        if (len > system.size() - pos) break;
        std::string_view data = system.substr(pos, len);
        std::string text = CString(data, 0);
        // A repeated code replaces the earlier text; unknown codes are stepped over by their
        // length.
        switch (code) {
            case 0:
                info.contents = text;
                break;
            case 1:
                info.index = text;
                break;
            case 2:
                info.defaultTopic = text;
                break;
            case 3:
                info.title = text;
                break;
            default:
                break;
        }
        pos += len;
    }
    return info;
}

// Walks the tags in order and ignores the text between them. The open lists give the depth, the
// param tags fill the current entry, and the closing object tag stores it.
std::vector<HelpEntry> ParseSitemap(std::string_view html) {
    constexpr int kMaxDepth = 64;
    std::vector<HelpEntry> out;
    int depth = 0;
    bool inObject = false;
    bool isEntry = false;
    HelpEntry entry;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos && out.size() < kMaxEntries) {
        // Comments are skipped whole, or the tags inside them would change the depth and add
        // entries.
        if (html.substr(i, 4) == "<!--") {
            std::size_t end = html.find("-->", i + 4);
            if (end == std::string_view::npos) break;
            i = end + 3;
            continue;
        }
        std::size_t end = TagEnd(html, i);
        if (end == std::string_view::npos) break;
        std::string_view tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && !IsBlank(tag[nameEnd]) && tag[nameEnd] != '/') ++nameEnd;
        std::string_view name = tag.substr(0, nameEnd);
        if (EqualNoCase(name, "ul")) {
            // The depth stays from 0 to 64: surplus closing tags cannot make it negative, and
            // deeper nesting is counted as 64.
            depth = closing ? std::max(depth - 1, 0) : std::min(depth + 1, kMaxDepth);
        } else if (EqualNoCase(name, "object")) {
            if (!closing) {
                inObject = true;
                isEntry = EqualNoCase(Attribute(tag, "type"), "text/sitemap");
                // Starting afresh drops what an object without a closing tag has left behind.
                entry = HelpEntry{};
            } else {
                // An entry needs a name but no page: one without a page is kept with an empty
                // `local`.
                if (inObject && isEntry && !entry.name.empty()) {
                    // The outermost list has depth 1 and gives level 0, as does an object outside
                    // any list.
                    entry.level = std::max(depth - 1, 0);
                    out.push_back(std::move(entry));
                }
                inObject = false;
                entry = HelpEntry{};
            }
        } else if (EqualNoCase(name, "param") && inObject) {
            std::string key = Attribute(tag, "name");
            // The first name and the first local that are not empty count; later ones in the same
            // object are ignored.
            if (EqualNoCase(key, "name") && entry.name.empty()) {
                entry.name = CollapseBlanks(Attribute(tag, "value"));
            } else if (EqualNoCase(key, "local") && entry.local.empty()) {
                entry.local = Attribute(tag, "value");
            }
        }
    }
    return out;
}

std::string ParseTitle(std::string_view html) {
    constexpr std::size_t kMaxTitle = 1000;
    std::size_t open = FindNoCase(html, "<title");
    if (open == std::string_view::npos) return {};
    std::size_t start = html.find('>', open);
    if (start == std::string_view::npos) return {};
    ++start;
    std::size_t close = FindNoCase(html, "</title", start);
    if (close == std::string_view::npos) return {};
    // Entities and runs of blanks can take more bytes here than in the result, so up to 4000 raw
    // bytes are read for a title of at most 1000.
    std::string_view raw = html.substr(start, std::min(close - start, kMaxTitle * 4));
    std::string title = CollapseBlanks(DecodeEntities(raw));
    if (title.size() > kMaxTitle) title.resize(kMaxTitle);
    return title;
}

// Makes a single pass and does not look again at what it has decoded, so "&amp;lt;" gives "&lt;".
// An unknown or malformed reference stays as it was written.
std::string DecodeEntities(std::string_view text) {
    static const std::pair<std::string_view, std::uint32_t> kNamed[] = {
        {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},      {"apos", '\''},
        {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"hellip", 0x2026}, {"ndash", 0x2013},
        {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},  {"rdquo", 0x201D},
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '&') {
            out += c;
            ++i;
            continue;
        }
        std::size_t semi = text.find(';', i + 1);
        // At most 11 characters may stand between '&' and ';'; otherwise the '&' is ordinary text.
        if (semi == std::string_view::npos || semi - i > 12) {
            out += c;
            ++i;
            continue;
        }
        std::string_view ref = text.substr(i + 1, semi - i - 1);
        bool done = false;
        if (ref.size() >= 2 && ref[0] == '#') {
            // Both forms give the letter A: "&#x41;" leaves the hexadecimal digits "41", and
            // "&#65;" the decimal "65".
            bool hex = ref[1] == 'x' || ref[1] == 'X';
            std::string_view digits = ref.substr(hex ? 2 : 1);
            std::uint32_t cp = 0;
            bool valid = !digits.empty();
            for (char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9')
                    v = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    v = d - 'A' + 10;
                if (v < 0) {
                    valid = false;
                    break;
                }
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                if (cp > 0x10FFFF) cp = 0x110000;  // stays out of range, never wraps
            }
            if (valid) {
                AppendUtf8(out, cp);
                done = true;
            }
        } else {
            for (const auto& [name, cp] : kNamed) {
                if (ref == name) {
                    AppendUtf8(out, cp);
                    done = true;
                    break;
                }
            }
        }
        if (done) {
            i = semi + 1;
        } else {
            // Only the '&' is copied and reading resumes right after it, since a real reference
            // may follow before the semicolon: "&x&lt;" gives "&x<".
            out += c;
            ++i;
        }
    }
    return out;
}

// Brings the different spellings of a page's path to one form with a leading slash:
// "ms-its:help.chm::\pages\list.htm" becomes "/pages/list.htm". The letters keep their case here.
std::string NormalisePath(std::string_view name) {
    std::string s(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    if (std::size_t sep = s.rfind("::"); sep != std::string::npos) s.erase(0, sep + 2);
    while (!s.empty() && IsBlank(s.front())) s.erase(s.begin());
    while (!s.empty() && IsBlank(s.back())) s.pop_back();
    while (s.rfind("./", 0) == 0) s.erase(0, 2);
    // A bare anchor gets no slash, which would turn it into a page's name; Load and ObjectPath
    // refuse it for want of one.
    if (s.empty() || s[0] == '#') return s;
    if (s[0] != '/') s.insert(s.begin(), '/');
    return s;
}

}  // namespace help

// Closes the former file first, so after a failure the object is empty and its state gives the
// reason.
HelpFileState CHelpFile::Open(const std::string& path) {
    Close();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only a path that does not exist counts as missing; one that cannot be examined for
        // another reason, such as lack of permission, is reported as damaged.
        m_state = (errno == ENOENT || errno == ENOTDIR) ? HelpFileState::Missing : HelpFileState::Damaged;
        return m_state;
    }
    // Folders, devices and named pipes are turned away before chmlib opens them; opening a named
    // pipe could block.
    if (!S_ISREG(st.st_mode)) {
        m_state = HelpFileState::Damaged;
        return m_state;
    }
#if LEXORIN_HAVE_CHM
    std::vector<std::pair<std::string, std::string>> objects;
    if (!help::ReadObjects(path, objects)) {
        m_state = HelpFileState::Damaged;
        return m_state;
    }
    Load(std::move(objects));
    m_state = HelpFileState::Open;
#else
    m_state = HelpFileState::NoReader;
#endif
    return m_state;
}

void CHelpFile::Close() {
    m_state = HelpFileState::Closed;
    m_objects.clear();
    m_contexts.clear();
    m_title.clear();
    m_defaultTopic.clear();
    m_contents.clear();
    m_index.clear();
}

// Only adds to what is held, so the maps must be empty beforehand, as Open ensures by calling
// Close.
void CHelpFile::Load(std::vector<std::pair<std::string, std::string>> objects) {
    for (auto& [path, bytes] : objects) {
        std::string normal = help::NormalisePath(path);
        if (normal.empty() || normal[0] != '/') continue;
        std::string key = LowerCopy(normal);
        // Of two names that differ only in case the first is kept. The value holds the name in the
        // file's own spelling beside the bytes.
        m_objects.try_emplace(std::move(key), std::move(normal), std::move(bytes));
    }

    // An absent object reads as empty text, from which the parsers make empty results. The views
    // point into m_objects, which therefore must not change from here on.
    auto object = [this](std::string_view p) -> std::string_view {
        const std::string* o = Find(p);
        return o ? std::string_view(*o) : std::string_view();
    };

    help::SystemInfo sys = help::ParseSystem(object("/#SYSTEM"));
    m_title = CollapseBlanks(help::DecodeEntities(sys.title));

    // The contents and the index: as /#SYSTEM names them, else the first
    // sitemap of each kind in the file.
    auto sitemap = [this](const std::string& named, std::string_view ext) {
        std::string p = ObjectPath(named);
        if (!p.empty()) return p;
        for (const auto& [key, value] : m_objects)
            if (key.size() > ext.size() && key.compare(key.size() - ext.size(), ext.size(), ext) == 0)
                return value.first;
        return std::string();
    };
    auto entries = [this, &object](const std::string& p) {
        std::vector<HelpEntry> list = p.empty() ? std::vector<HelpEntry>() : help::ParseSitemap(object(p));
        for (HelpEntry& e : list) {
            if (e.local.empty()) continue;
            std::string resolved = ObjectPath(e.local);
            // A target that ObjectPath cannot place stays in the entry in its normalised form.
            e.local = resolved.empty() ? help::NormalisePath(e.local) : resolved;
        }
        return list;
    };
    m_contents = entries(sitemap(sys.contents, ".hhc"));
    m_index = entries(sitemap(sys.index, ".hhk"));

    m_defaultTopic = ObjectPath(sys.defaultTopic);
    // When no default topic is named, or its page is not in the file, the first contents entry
    // whose page exists takes its place.
    if (m_defaultTopic.empty()) {
        for (const HelpEntry& e : m_contents) {
            if (!e.local.empty() && Find(e.local)) {
                m_defaultTopic = e.local;
                break;
            }
        }
    }

    for (auto& [id, name] : help::ParseContextMap(object("/#IVB"), object("/#STRINGS"))) {
        std::string topic = ObjectPath(name);
        // The first pair for an id wins. An id whose page is not in the file is left out, so
        // TopicOfContext gives an empty text for it.
        if (!topic.empty()) m_contexts.try_emplace(id, std::move(topic));
    }
}

// Gives the page's name as the file spells it, with the anchor put back, or an empty text when no
// tail of the path is in the file.
std::string CHelpFile::ObjectPath(std::string_view mapped) const {
    if (mapped.size() > kMaxPathBytes) return {};
    std::string normal = help::NormalisePath(mapped);
    std::size_t hash = FragmentStart(normal);
    std::string fragment = normal.substr(hash);
    normal.erase(hash);
    if (normal.empty() || normal[0] != '/') return {};
    // Some compilers write the page's name as the full path of the folder it
    // was compiled in; the page is then the longest tail of that path that
    // the file holds.
    const std::string lower = LowerCopy(normal);
    std::string_view tail(lower);
    for (int tries = 0; !tail.empty() && tries < kMaxTails; ++tries) {
        auto it = m_objects.find(tail);
        if (it != m_objects.end()) return it->second.first + fragment;
        // The search starts at 1 to pass the tail's own leading slash. "/c:/work/help/list.htm" is
        // followed by "/work/help/list.htm", "/help/list.htm" and "/list.htm".
        std::size_t next = tail.find('/', 1);
        if (next == std::string_view::npos) break;
        tail.remove_prefix(next);
    }
    return {};
}

std::string CHelpFile::TopicOfContext(std::uint32_t context) const {
    auto it = m_contexts.find(context);
    return it == m_contexts.end() ? std::string() : it->second;
}

std::vector<std::uint32_t> CHelpFile::Contexts() const {
    std::vector<std::uint32_t> ids;
    ids.reserve(m_contexts.size());
    for (const auto& [id, topic] : m_contexts) ids.push_back(id);
    return ids;
}

// Looks up the exact path, without trying its tails as ObjectPath does. The pointer leads to the
// bytes in the map and is good until Close or the next Open.
const std::string* CHelpFile::Find(std::string_view path) const {
    auto it = m_objects.find(LowerCopy(WithoutFragment(path)));
    return it == m_objects.end() ? nullptr : &it->second.second;
}

// Unlike ObjectPath, this drops the anchor from its result.
std::string CHelpFile::CanonicalPath(std::string_view path) const {
    auto it = m_objects.find(LowerCopy(WithoutFragment(path)));
    return it == m_objects.end() ? std::string() : it->second.first;
}

std::string CHelpFile::TopicTitle(std::string_view path) const {
    std::string_view page = WithoutFragment(path);
    if (const std::string* html = Find(page)) {
        std::string title = help::ParseTitle(*html);
        if (!title.empty()) return title;
    }
    // A page without a title of its own takes the name of the first contents entry that leads to
    // it. Anchors are dropped on both sides, so an entry for "/list.htm#record" also names
    // "/list.htm".
    for (const HelpEntry& e : m_contents) {
        std::string_view local(e.local);
        if (EqualNoCase(WithoutFragment(local), page)) return e.name;
    }
    return {};
}

}  // namespace lexorin
